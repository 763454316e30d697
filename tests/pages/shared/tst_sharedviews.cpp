/*
 * Checks the shared app bars, title rows, dropdown, images and map in a gallery window that is
 * opened once and used by the whole run. Some tests look up items that the gallery already shows,
 * others build a single component over it with m_page.make and delete it at the end. A local
 * server supplies the map and image tiles, so it starts before the addresses are built and the
 * gallery is loaded. Router, Constans and the URL handler are shared by the process, and the tests
 * that change them set them back.
 */
#include "core/utils/Translation.h"
#include "DevServerProcess.h"
#include "TestEnvironment.h"
#include "core/values/Constans.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "core/widgets/shared/AppFonts.h"
#include "PageHarness.h"

#include <QDesktopServices>
#include <QFontInfo>
#include <QQuickItem>

#include <QtTest>

// Only the see-all list is known here; the other links name routes that fail harmlessly.
PEXA_ROUTES(RouteDef{QStringLiteral("/SeeAll"), QUrl(QStringLiteral("qrc:/none.qml")), {}, {}})

// The shared views in a real window, in the language of PEXA_TEST_LANG.
class TestSharedViews : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // Receives the address that the map would open. It is a public slot because Qt Test runs the
    // private slots as tests, and it must stay a slot because QDesktopServices calls it by name.
    void captureUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase()
    {
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        m_lang = PageHarness::lang();
        // The port is known once the server runs, so the start comes before the tile addresses are
        // put together.
        QVERIFY(m_server.start());
        m_tileUrl = QStringLiteral("http://127.0.0.1:%1/tiles/{z}/{x}/{y}.png").arg(m_server.port());
        // Set before the environment and the gallery are created, so that it is in place by the
        // time a map can read it.
        qputenv("PEXA_TILE_URL", m_tileUrl.toUtf8());
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(m_lang);
        Constans::instance().setIsLargeScreen(true);
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_GALLERY)), QSize(1280, 860)));
        // One fixed tile for the gallery's image, as opposed to the template with {z}, {x} and {y}
        // in the environment variable.
        m_page.root()->setProperty("tileUrl",
                                   QStringLiteral("http://127.0.0.1:%1/tiles/10/648/424.png").arg(m_server.port()));
    }
    void cleanupTestCase() { m_env.reset(); }

    void fontFamiliesAreMapped()
    {
        // The first check reads the substitution table, the next ones ask QFontInfo which font is
        // really used. QFont::family would just repeat the requested name.
        QCOMPARE(fontSubstitutes(QStringLiteral("Al-Jazeera")).first(), QStringLiteral("Noto Kufi Arabic"));
        // The installed font that answers for each family name.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Al-Jazeera"))).family(), QStringLiteral("Noto Kufi Arabic"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Nunito"))).family(), QStringLiteral("Noto Sans"));
    }

    // 20 characters are the limit: a title of 20 stays whole and one of 21 loses its last
    // character. No ellipsis is added.
    void titleCrumbKeepsTwentyCharacters_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::newRow("20") << 20 << 20;
        QTest::newRow("21") << 21 << 20;
    }
    void titleCrumbKeepsTwentyCharacters()
    {
        QFETCH(int, length);
        QFETCH(int, shown);
        QQuickItem *bar =
            m_page.make(QStringLiteral("CusAppbar { title: \"%1\" }").arg(QString(length, QLatin1Char('t'))));
        // The crumb's text starts with a space, which does not count towards the twenty
        // characters.
        QCOMPARE(PageHarness::item(bar, "titleCrumb")->property("text").toString(),
                 QStringLiteral(" ") + QString(shown, QLatin1Char('t')));
        delete bar;
    }

    // A short crumb takes its natural width. A long one is held to a fifth of the window for the
    // parent and to 1/5.5 for the grandparent, which is 256 and about 232.7 in a window 1280 wide.
    // The 0.01 allows for rounding.
    void longCrumbsAreHeldToTheirWidths()
    {
        const QString ten(10, QLatin1Char('W')), eleven(40, QLatin1Char('W'));
        QQuickItem *shortBar = m_page.make(QStringLiteral("CusAppbar { title: \"T\"; prePage: \"%1\" }").arg(ten));
        QQuickItem *longBar =
            m_page.make(QStringLiteral("CusAppbar { title: \"T\"; prePage: \"%1\"; pre2Page: \"%1\" }").arg(eleven));
        const double w = m_page.view()->width();
        QCOMPARE(PageHarness::item(shortBar, "preCrumb")->width(),
                 PageHarness::item(shortBar, "preCrumb")->implicitWidth());
        QVERIFY(PageHarness::item(longBar, "preCrumb")->width() <= w / 5 + 0.01);
        QVERIFY(PageHarness::item(longBar, "pre2Crumb")->width() <= w / 5.5 + 0.01);
        // Proves that the text really is wider than its limit; otherwise the checks above would
        // pass without anything being held back.
        QVERIFY(PageHarness::item(longBar, "pre2Crumb")->implicitWidth() > w / 5.5);
        delete shortBar;
        delete longBar;
    }

    // A parent that was never set and one set to an empty string must look the same: no crumb.
    void anEmptyParentShowsNoCrumb()
    {
        QQuickItem *unset = m_page.make(QStringLiteral("CusAppbar { title: \"T\" }"));
        QQuickItem *empty = m_page.make(QStringLiteral("CusAppbar { title: \"T\"; prePage: \"\" }"));
        QVERIFY(!PageHarness::item(unset, "preCrumb")->isVisible());
        QVERIFY(!PageHarness::item(empty, "preCrumb")->isVisible());
        delete unset;
        delete empty;
    }

    // The action needs a page count above zero, and the badge needs the app's counter as well.
    // With 0 and 5 neither shows, with 3 and 0 the action stands without a badge, and with 3 and 5
    // both show.
    void cartActionFollowsThePageBadgeTheAppCounter_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("appCount");
        QTest::addColumn<bool>("action");
        QTest::addColumn<bool>("badge");
        QTest::newRow("no page count") << 0 << 5 << false << false;
        QTest::newRow("no app count") << 3 << 0 << true << false;
        QTest::newRow("both") << 3 << 5 << true << true;
    }
    void cartActionFollowsThePageBadgeTheAppCounter()
    {
        QFETCH(int, pageCount);
        QFETCH(int, appCount);
        QFETCH(bool, action);
        QFETCH(bool, badge);
        // The app's counter is set before the bar is built and put back to 0 at the end, since
        // later tests read the same Constans object.
        Constans::instance().setCartCount(appCount);
        QQuickItem *bar = m_page.make(QStringLiteral("CusAppbar { title: \"T\"; cartCount: %1 }").arg(pageCount));
        QCOMPARE(PageHarness::item(bar, "cartAction")->isVisible(), action);
        QCOMPARE(PageHarness::item(bar, "cartBadge")->isVisible(), badge);
        delete bar;
        Constans::instance().setCartCount(0);
    }

    void backArrowIsMirroredRightToLeft()
    {
        QQuickItem *arrow = m_page.item("backArrow");
        // An empty name matches the first child item found. From there the loop follows first
        // children down to the image; it ends with null if there is none, and the check below then
        // fails.
        QQuickItem *image = arrow->findChild<QQuickItem *>(QString(), Qt::FindChildrenRecursively);
        while (image && !image->inherits("QQuickImage"))
            image = image->childItems().value(0);
        QVERIFY(image);
        QCOMPARE(image->property("mirror").toBool(), m_lang == QLatin1String("ar"));
    }

    // The crumb row spans the bar less its insets and starts on the reading
    // side: the home icon at the right in Arabic, at the left in English, with
    // the crumbs following it.
    void crumbsStartOnTheReadingSide_data()
    {
        // The divisor gives the inset at both ends of the bar: in a window 1280 wide, 64 leaves 20
        // pixels and 50 leaves 25.6. The last column names the first crumb after the home icon,
        // which differs from bar to bar.
        QTest::addColumn<QString>("qml");
        QTest::addColumn<double>("insetDivisor");
        QTest::addColumn<QString>("crumb");
        QTest::newRow("MyCusAppbar")
            << R"(MyCusAppbar { title: "T"; targets: ["/A", "/B"]; labels: ["Level", "Course"] })" << 64.0 << "crumb0";
        QTest::newRow("GlobalAppbar") << R"(GlobalAppbar { title: "T"; labels: ["My Courses"] })" << 64.0 << "crumb";
        QTest::newRow("MyCusAppbarFromSubscribtion")
            << R"(MyCusAppbarFromSubscribtion { title: "T"; targets: ["/CourseDetails", "/SubCourseDetails"]; labels: ["Course", "Part"] })"
            << 50.0 << "levelCrumb";
        QTest::newRow("CusAppbar") << R"(CusAppbar { title: "T"; prePage: "Wallet" })" << 64.0 << "preCrumb";
    }
    void crumbsStartOnTheReadingSide()
    {
        QFETCH(QString, qml);
        QFETCH(double, insetDivisor);
        QFETCH(QString, crumb);
        QQuickItem *bar = m_page.make(qml);
        QVERIFY(bar);
        const bool rtl = m_lang == QLatin1String("ar");
        const double inset = m_page.view()->width() / insetDivisor;
        // Items sit at different depths, so their rectangles are brought into the bar's
        // coordinates before their edges are compared.
        const auto box = [bar](QQuickItem *item) {
            return item->mapRectToItem(bar, QRectF(0, 0, item->width(), item->height()));
        };
        QQuickItem *row = PageHarness::item(bar, "crumbs");
        QQuickItem *home = findItem(row, QStringLiteral("homeIcon"));
        QQuickItem *first = findItem(row, crumb);
        QVERIFY(row && home && first);
        QCOMPARE(home->property("text").toString(), translate(QStringLiteral("Home"))); // its accessible name
        QVERIFY(first->isVisible());
        QCOMPARE(bar->width(), double(m_page.view()->width()));
        QCOMPARE(box(row).left(), inset);
        QCOMPARE(box(row).right(), bar->width() - inset);
        // In Arabic the home icon touches the right inset and the first crumb ends to the left of
        // it; in English the sides are swapped. Half a pixel of overlap is allowed for rounding.
        if (rtl) {
            QCOMPARE(box(home).right(), bar->width() - inset);
            QVERIFY(box(first).right() <= box(home).left() + 0.5);
        } else {
            QCOMPARE(box(home).left(), inset);
            QVERIFY(box(first).left() >= box(home).right() - 0.5);
        }
        delete bar;
    }

    void everyControlHasAName()
    {
        m_page.verifyNamedControls();
        // The dropdown's menu is a popup of its own.
        m_page.click(PageHarness::item(m_page.item("dropdown"), "dropdownField"));
        QTRY_VERIFY(m_page.item("dropdown")->property("opened").toBool());
        const QStringList inMenu = namelessControls(m_page.view());
        // The menu is closed before the result is checked. A failed check returns at once and
        // would otherwise leave the menu open over the gallery for the tests that follow.
        QMetaObject::invokeMethod(PageHarness::object(m_page.item("dropdown"), "dropdownMenu"), "close");
        QTRY_VERIFY(!m_page.item("dropdown")->property("opened").toBool());
        QVERIFY2(inMenu.isEmpty(), qPrintable(QStringLiteral("without a name: ") + inMenu.join(QStringLiteral("; "))));
    }

    // The crumb bars alone, over the gallery, for looking at the crumbs' side.
    void crumbBarsScreenshot()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        QQuickItem *bars = m_page.make(QStringLiteral(R"(Rectangle {
            z: 100; width: parent ? parent.width : 1280; height: column.height + 24; color: "#FAFAFA"
            Column {
                id: column; y: 12; width: parent.width; spacing: 12
                CusAppbar { title: Translation.t("My Coupons"); prePage: "Wallet" }
                MyCusAppbar { title: "Organic Chemistry 101"; targets: ["/SeeAllTeacher", "/DetailsCourse", "/DetailsLecture"]
                              labels: ["My Courses", "الكيمياء العضوية المتقدمة", "Lecture 3"]; fromTeacher: false; withInit: true }
                GlobalAppbar { title: Translation.t("Active Class"); labels: [Translation.t("My Courses")] }
                MyCusAppbarFromSubscribtion { title: "Organic Chemistry 101"; targets: ["/CourseDetails", "/SubCourseDetails"]
                                              labels: ["Organic Chemistry", "الوحدة الأولى"] }
            }
        })"));
        QVERIFY(bars);
        // The picture is cut to the height of the bars, so the gallery below them stays out of it.
        m_page.shot("crumb-bars", QRect(0, 0, m_page.view()->width(), int(bars->height())));
        delete bars;
    }

    void chatBubbleShowsZero()
    {
        QQuickItem *bubble = m_page.item("chatBubble");
        QVERIFY(bubble->isVisible());
        QQuickItem *bell = PageHarness::item(m_page.item("myAppbar"), "bellBadge");
        QVERIFY(!bell->isVisible());
    }

    void logoNamesTheMenuInTheLanguage()
    {
        QQuickItem *logo = PageHarness::item(m_page.item("myAppbar"), "logo");
        QVERIFY(logo);
        QCOMPARE(logo->property("text").toString(), translate(QStringLiteral("Menu")));
    }

    // The same row in three roles. At home it has a translated link and a help button, for a
    // teacher the link gains a leading plus and an add button appears, and in the cart the link is
    // gone and the description's help shows.
    void titleRowLinksAndHelp()
    {
        QQuickItem *home = m_page.item("titleHome");
        QCOMPARE(PageHarness::item(home, "link")->property("text").toString(), translate(QStringLiteral("See All")));
        QVERIFY(PageHarness::item(home, "homeHelp")->isVisible());
        QQuickItem *teacher = m_page.item("titleTeacher");
        QCOMPARE(PageHarness::item(teacher, "link")->property("text").toString(),
                 QStringLiteral("+ ") + translate(QStringLiteral("New active class")));
        QVERIFY(!PageHarness::item(teacher, "homeHelp")->isVisible());
        QVERIFY(PageHarness::item(teacher, "addButton")->isVisible());
        QQuickItem *cart = m_page.item("titleCart");
        QVERIFY(!PageHarness::item(cart, "link")->isVisible());
        QVERIFY(PageHarness::item(cart, "descriptionHelp")->isVisible());

        // A home row with an empty description has nothing to explain, so its help button stays
        // hidden.
        QQuickItem *hidden =
            m_page.make(QStringLiteral("TitleWidget { title: \"Courses\"; fromHome: true; description: \"\" }"));
        QVERIFY(!PageHarness::item(hidden, "homeHelp")->isVisible());
        delete hidden;
    }

    // While the row is loading, a tap on its link must not make the router fail, and the add
    // button must still lead to /NewActiveCourse.
    void placeholderRowIgnoresTapsButTheAddButton()
    {
        QSignalSpy failed(&Router::instance(), &Router::failed);
        QQuickItem *row = m_page.make(QStringLiteral(
            "TitleWidget { title: \"Active Class\"; teacher: true; isCourseActive: true; isLoading: true; y: 600 }"));
        // The row needs its height before the click, since the click is aimed at the place where
        // the link is laid out.
        QTRY_VERIFY(row->height() > 0);
        m_page.click(PageHarness::item(row, "link"));
        QCOMPARE(failed.size(), 0);
        m_page.click(PageHarness::item(row, "addButton"));
        QCOMPARE(failed.size(), 0);
        QCOMPARE(Router::instance().current(), QStringLiteral("/NewActiveCourse"));
        // Clears the route that the add button opened, so that the next test starts from an empty
        // router.
        Router::instance().reset();
        delete row;
    }

    // The row counts its own seeAllClosed signals. The count is still 0 while /SeeAll is open and
    // becomes 1 as soon as back() returns, so the signal tells of the closing and not of the tap.
    void seeAllSignalsWhenItsPageCloses()
    {
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/none.qml")));
        QQuickItem *row = m_page.make(QStringLiteral("TitleWidget { property int closed: 0; title: \"Courses\"; "
                                                     "isCourse: true; y: 600; onSeeAllClosed: closed++ }"));
        QTRY_VERIFY(row->height() > 0);
        m_page.click(PageHarness::item(row, "link"));
        QCOMPARE(router.current(), QStringLiteral("/SeeAll"));
        QCOMPARE(row->property("closed").toInt(), 0);
        router.back();
        QCOMPARE(row->property("closed").toInt(), 1);
        delete row;
    }

    // The indexes refer to the full list of five, not to the filtered one: "SAL" leaves 0 and 3,
    // the two Arabic letters leave 4, and an empty search brings back five. The text is first set
    // directly and then typed, which also covers focus and key handling.
    void dropdownSearches()
    {
        QQuickItem *dropdown = m_page.item("dropdown");
        QSignalSpy changed(dropdown, SIGNAL(changed(QVariant)));
        m_page.click(PageHarness::item(dropdown, "dropdownField"));
        QTRY_VERIFY(dropdown->property("opened").toBool());
        QObject *search = PageHarness::object(dropdown, "dropdownSearch");
        QVERIFY(search);
        search->setProperty("text", QStringLiteral("SAL"));
        QCOMPARE(dropdown->property("shownIndexes").toList(), (QVariantList{0, 3}));
        search->setProperty("text", QString::fromUtf8("حو"));
        QCOMPARE(dropdown->property("shownIndexes").toList(), QVariantList{4});
        search->setProperty("text", QString());
        QCOMPARE(dropdown->property("shownIndexes").toList().size(), 5);
        // Typed and erased with the keys, as a user does.
        auto *field = qobject_cast<QQuickItem *>(search);
        // Keys go to the item with focus, so the field is clicked and its focus awaited before
        // anything is typed.
        m_page.click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        m_page.type(QString::fromUtf8("حو"));
        QCOMPARE(dropdown->property("shownIndexes").toList(), QVariantList{4});
        QVERIFY(m_page.itemWithText(QString::fromUtf8("حولي")));
        QVERIFY(!m_page.itemWithText(QStringLiteral("Salmiya")));
        // Two letters were typed, so two presses empty the field.
        m_page.press(Qt::Key_Backspace);
        m_page.press(Qt::Key_Backspace);
        QCOMPARE(search->property("text").toString(), QString());
        QCOMPARE(dropdown->property("shownIndexes").toList().size(), 5);
        // The dropdown belongs to the gallery, so it is closed again for the tests that come
        // after.
        QMetaObject::invokeMethod(PageHarness::object(dropdown, "dropdownMenu"), "close");
        QTRY_VERIFY(!dropdown->property("opened").toBool());
    }

    void dropdownBorderShowsValidity()
    {
        QQuickItem *bad =
            m_page.make(QStringLiteral("CustomDropdown { valid: false; items: []; selectedItem: \"x\" }"));
        // `border` is a grouped property, an object with its own properties, so the colour is read
        // through that object.
        QObject *border = PageHarness::item(bad, "dropdownField")->property("border").value<QObject *>();
        QCOMPARE(border->property("color").value<QColor>(), QColor(0xB0, 0x00, 0x20));
        delete bad;
    }

    // A button with a height but no width becomes as wide as the window.
    void buttonWithoutWidthSpansTheWindow()
    {
        QQuickItem *button = m_page.make(QStringLiteral("AppButton { height: 30; label: \"x\" }"));
        QCOMPARE(button->width(), double(m_page.view()->width()));
        delete button;
        QQuickItem *empty = m_page.make(QStringLiteral(
            "NoItemsWidget { image: \"assets/images/cart.svg\"; title: \"t\"; message: \"m\"; hideButton: true }"));
        QVERIFY(!PageHarness::item(empty, "noItemsButton")->isVisible());
        delete empty;
    }

    void brokenImageShowsTheErrorPicture()
    {
        QQuickItem *broken = m_page.item("imageBroken");
        // A failed load is reported some time after the gallery opens, so the check waits for the
        // error picture.
        QTRY_VERIFY(PageHarness::item(broken, "errorImage")->isVisible());
    }

    void standInServesTiles()
    {
        // The gallery's image is a tile of the stand-in, read through the image cache.
        QQuickItem *ok = m_page.item("imageOk");
        QTRY_COMPARE(ok->property("status").toInt(), 1); // Image.Ready
        // Zoom level 2 has 2 * 2 = 4 columns, numbered 0 to 3, so column 4 does not exist and the
        // image must end in the error state.
        QQuickItem *tileImage =
            m_page.make(QStringLiteral("Image { source: \"%1\" }")
                            .arg(QStringLiteral("http://127.0.0.1:%1/tiles/2/4/0.png").arg(m_server.port())));
        QTRY_COMPARE(tileImage->property("status").toInt(), 3); // outside the grid: Image.Error
        delete tileImage;
    }

    // The pin's middle must lie on the middle of the frame, whose width is the window's divided by
    // 3.63, about 352.6 at 1280.
    void mapCentresThePinAndOpensTheRecordsPoint()
    {
        QQuickItem *map = m_page.item("map");
        QQuickItem *frame = PageHarness::item(map, "mapFrame");
        QQuickItem *pin = PageHarness::item(map, "pin");
        QCOMPARE(pin->x() + pin->width() / 2, frame->width() / 2);
        QCOMPARE(pin->y() + pin->height() / 2, frame->height() / 2);
        QCOMPARE(frame->width(), m_page.view()->width() / 3.63);
        // Catches https addresses in captureUrl, so no browser starts during the test. The handler
        // is process-wide and is removed at the end.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "captureUrl");
        // A point near the frame's corner, away from the pin, shows that the map itself takes the
        // tap. The address still carries the record's point with six decimals, not the point that
        // was tapped.
        m_page.click(frame->mapToScene(QPointF(10, 10)).toPoint());
        QTRY_COMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().toString().contains(QStringLiteral("mlat=29.375900&mlon=47.977400")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void screenshot()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        QQuickItem *ok = m_page.item("imageOk");
        // Waits for the tile, so that the picture does not show an image that is still loading.
        QTRY_COMPARE(ok->property("status").toInt(), 1); // Image.Ready
        m_page.shot("shared-views");
    }

private:
    // Members are destroyed in reverse order, so the page goes before the server that its images
    // load from.
    DevServerProcess m_server;
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    QString m_lang;
    QString m_tileUrl;
    QList<QUrl> m_opened;
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestSharedViews)
#include "tst_sharedviews.moc"
