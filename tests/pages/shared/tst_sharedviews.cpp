#include "core/utils/Translation.h"
#include "DevServerProcess.h"
#include "TestEnvironment.h"
#include "core/constatns/Constans.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "core/widgets/shared/AppFonts.h"
#include "core/widgets/shared/EngineSetup.h"

#include <QDesktopServices>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include "QuickItems.h"

#include <QtTest>

// Only the see-all list is known here; the other links name routes that fail harmlessly.
PEXA_ROUTES(RouteDef{QStringLiteral("/SeeAll"), QUrl(QStringLiteral("qrc:/none.qml")), {}, {}})

// The shared views in a real window, in the language of PEXA_TEST_LANG.
class TestSharedViews : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void captureUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase()
    {
        m_lang = qEnvironmentVariable("PEXA_TEST_LANG", QStringLiteral("ar"));
        QVERIFY(m_server.start());
        m_tileUrl = QStringLiteral("http://127.0.0.1:%1/tiles/{z}/{x}/{y}.png").arg(m_server.port());
        qputenv("PEXA_TILE_URL", m_tileUrl.toUtf8());
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(m_lang);
        Constans::instance().setIsLargeScreen(true);
        m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        installSharedViews(m_view.engine());
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.resize(1280, 860);
        m_view.setSource(QUrl::fromLocalFile(QStringLiteral(PEXA_GALLERY)));
        for (const auto &e : m_view.errors())
            qWarning().noquote() << e.toString();
        QCOMPARE(m_view.status(), QQuickView::Ready);
        m_view.rootObject()->setProperty("tileUrl", QStringLiteral("http://127.0.0.1:%1/tiles/10/648/424.png").arg(m_server.port()));
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
    }
    void cleanupTestCase() { m_env.reset(); }

    void fontFamiliesAreMapped()
    {
        QCOMPARE(fontSubstitutes(QStringLiteral("Al-Jazeera")).first(), QStringLiteral("Noto Kufi Arabic"));
        // The installed font that answers for each family name.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Al-Jazeera"))).family(), QStringLiteral("Noto Kufi Arabic"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Nunito"))).family(), QStringLiteral("Noto Sans"));
    }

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
        QQuickItem *bar = make(QStringLiteral("CusAppbar { title: \"%1\" }").arg(QString(length, QLatin1Char('t'))));
        QCOMPARE(find(bar, "titleCrumb")->property("text").toString(), QStringLiteral(" ") + QString(shown, QLatin1Char('t')));
        delete bar;
    }

    void longCrumbsAreHeldToTheirWidths()
    {
        const QString ten(10, QLatin1Char('W')), eleven(40, QLatin1Char('W'));
        QQuickItem *shortBar = make(QStringLiteral("CusAppbar { title: \"T\"; prePage: \"%1\" }").arg(ten));
        QQuickItem *longBar = make(QStringLiteral("CusAppbar { title: \"T\"; prePage: \"%1\"; pre2Page: \"%1\" }").arg(eleven));
        const double w = m_view.width();
        QCOMPARE(find(shortBar, "preCrumb")->width(), find(shortBar, "preCrumb")->implicitWidth());
        QVERIFY(find(longBar, "preCrumb")->width() <= w / 5 + 0.01);
        QVERIFY(find(longBar, "pre2Crumb")->width() <= w / 5.5 + 0.01);
        QVERIFY(find(longBar, "pre2Crumb")->implicitWidth() > w / 5.5);
        delete shortBar;
        delete longBar;
    }

    void anEmptyParentShowsNoCrumb()
    {
        QQuickItem *unset = make(QStringLiteral("CusAppbar { title: \"T\" }"));
        QQuickItem *empty = make(QStringLiteral("CusAppbar { title: \"T\"; prePage: \"\" }"));
        QVERIFY(!find(unset, "preCrumb")->isVisible());
        QVERIFY(!find(empty, "preCrumb")->isVisible());
        delete unset;
        delete empty;
    }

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
        Constans::instance().setCartCount(appCount);
        QQuickItem *bar = make(QStringLiteral("CusAppbar { title: \"T\"; cartCount: %1 }").arg(pageCount));
        QCOMPARE(find(bar, "cartAction")->isVisible(), action);
        QCOMPARE(find(bar, "cartBadge")->isVisible(), badge);
        delete bar;
        Constans::instance().setCartCount(0);
    }

    void backArrowIsMirroredRightToLeft()
    {
        QQuickItem *arrow = find(m_view.rootObject(), "backArrow");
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
        QTest::addColumn<QString>("qml");
        QTest::addColumn<double>("insetDivisor");
        QTest::addColumn<QString>("crumb");
        QTest::newRow("MyCusAppbar") << R"(MyCusAppbar { title: "T"; targets: ["/A", "/B"]; labels: ["Level", "Course"] })"
                                     << 64.0 << "crumb0";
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
        QQuickItem *bar = make(qml);
        QVERIFY(bar);
        const bool rtl = m_lang == QLatin1String("ar");
        const double inset = m_view.width() / insetDivisor;
        const auto box = [bar](QQuickItem *item) { return item->mapRectToItem(bar, QRectF(0, 0, item->width(), item->height())); };
        QQuickItem *row = find(bar, "crumbs");
        QQuickItem *home = findItem(row, QStringLiteral("homeIcon"));
        QQuickItem *first = findItem(row, crumb);
        QVERIFY(row && home && first);
        QVERIFY(first->isVisible());
        QCOMPARE(bar->width(), double(m_view.width()));
        QCOMPARE(box(row).left(), inset);
        QCOMPARE(box(row).right(), bar->width() - inset);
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
        const QStringList nameless = namelessControls(&m_view);
        QVERIFY2(nameless.isEmpty(), qPrintable(QStringLiteral("without a name: ") + nameless.join(QStringLiteral("; "))));
        // The dropdown's menu is a popup of its own.
        click(find(find(m_view.rootObject(), "dropdown"), "dropdownField"));
        QTRY_VERIFY(find(m_view.rootObject(), "dropdown")->property("opened").toBool());
        const QStringList inMenu = namelessControls(&m_view);
        QMetaObject::invokeMethod(findObject(find(m_view.rootObject(), "dropdown"), "dropdownMenu"), "close");
        QTRY_VERIFY(!find(m_view.rootObject(), "dropdown")->property("opened").toBool());
        QVERIFY2(inMenu.isEmpty(), qPrintable(QStringLiteral("without a name: ") + inMenu.join(QStringLiteral("; "))));
    }

    // The crumb bars alone, over the gallery, for looking at the crumbs' side.
    void crumbBarsScreenshot()
    {
        const QString dir = qEnvironmentVariable("PEXA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("PEXA_SCREENSHOT_DIR not set");
        QQuickItem *bars = make(QStringLiteral(R"(Rectangle {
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
        QTest::qWait(300);
        const QImage image = m_view.grabWindow().copy(0, 0, m_view.width(), int(bars->height()));
        delete bars;
        QVERIFY(image.save(dir + QStringLiteral("/crumb-bars-%1.png").arg(m_lang)));
    }

    void chatBubbleShowsZero()
    {
        QQuickItem *bubble = find(m_view.rootObject(), "chatBubble");
        QVERIFY(bubble->isVisible());
        QQuickItem *bell = find(find(m_view.rootObject(), "myAppbar"), "bellBadge");
        QVERIFY(!bell->isVisible());
    }

    void titleRowLinksAndHelp()
    {
        QQuickItem *home = find(m_view.rootObject(), "titleHome");
        QCOMPARE(find(home, "link")->property("text").toString(), translate(QStringLiteral("See All")));
        QVERIFY(find(home, "homeHelp")->isVisible());
        QQuickItem *teacher = find(m_view.rootObject(), "titleTeacher");
        QCOMPARE(find(teacher, "link")->property("text").toString(), QStringLiteral("+ ") + translate(QStringLiteral("New active class")));
        QVERIFY(!find(teacher, "homeHelp")->isVisible());
        QVERIFY(find(teacher, "addButton")->isVisible());
        QQuickItem *cart = find(m_view.rootObject(), "titleCart");
        QVERIFY(!find(cart, "link")->isVisible());
        QVERIFY(find(cart, "descriptionHelp")->isVisible());

        QQuickItem *hidden = make(QStringLiteral("TitleWidget { title: \"Courses\"; fromHome: true; description: \"\" }"));
        QVERIFY(!find(hidden, "homeHelp")->isVisible());
        delete hidden;
    }

    void placeholderRowIgnoresTapsButTheAddButton()
    {
        QSignalSpy failed(&Router::instance(), &Router::failed);
        QQuickItem *row = make(QStringLiteral(
            "TitleWidget { title: \"Active Class\"; teacher: true; isCourseActive: true; isLoading: true; y: 600 }"));
        QTRY_VERIFY(row->height() > 0);
        click(find(row, "link"));
        QCOMPARE(failed.size(), 0);
        click(find(row, "addButton"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("/NewActiveCourse"));
        delete row;
    }

    void seeAllRunsTheCallbackWhenItsPageCloses()
    {
        auto &router = Router::instance();
        router.setHome(QUrl(QStringLiteral("qrc:/none.qml")));
        QQuickItem *row = make(QStringLiteral(
            "TitleWidget { property int closed: 0; title: \"Courses\"; isCourse: true; y: 600; setState: function () { closed++ } }"));
        QTRY_VERIFY(row->height() > 0);
        click(find(row, "link"));
        QCOMPARE(router.current(), QStringLiteral("/SeeAll"));
        QCOMPARE(row->property("closed").toInt(), 0);
        router.back();
        QCOMPARE(row->property("closed").toInt(), 1);
        delete row;
    }

    void dropdownSearches()
    {
        QQuickItem *dropdown = find(m_view.rootObject(), "dropdown");
        QSignalSpy changed(dropdown, SIGNAL(changed(QVariant)));
        click(find(dropdown, "dropdownField"));
        QTRY_VERIFY(dropdown->property("opened").toBool());
        QObject *search = findObject(dropdown, "dropdownSearch");
        QVERIFY(search);
        search->setProperty("text", QStringLiteral("SAL"));
        QCOMPARE(dropdown->property("shownIndexes").toList(), (QVariantList{0, 3}));
        search->setProperty("text", QString::fromUtf8("حو"));
        QCOMPARE(dropdown->property("shownIndexes").toList(), QVariantList{4});
        search->setProperty("text", QString());
        QCOMPARE(dropdown->property("shownIndexes").toList().size(), 5);
        QMetaObject::invokeMethod(findObject(dropdown, "dropdownMenu"), "close");
        QTRY_VERIFY(!dropdown->property("opened").toBool());
    }

    void dropdownBorderShowsValidity()
    {
        QQuickItem *bad = make(QStringLiteral("CustomDropdown { valid: false; items: []; selectedItem: \"x\" }"));
        QObject *border = find(bad, "dropdownField")->property("border").value<QObject *>();
        QCOMPARE(border->property("color").value<QColor>(), QColor(0xB0, 0x00, 0x20));
        delete bad;
    }

    void buttonWithoutWidthSpansTheWindow()
    {
        QQuickItem *button = make(QStringLiteral("AppButton { height: 30; label: \"x\" }"));
        QCOMPARE(button->width(), double(m_view.width()));
        delete button;
        QQuickItem *empty = make(QStringLiteral("NoItemsWidget { image: \"assets/images/cart.svg\"; title: \"t\"; message: \"m\"; hideButton: true }"));
        QVERIFY(!find(empty, "noItemsButton")->isVisible());
        delete empty;
    }

    void brokenImageShowsTheErrorPicture()
    {
        QQuickItem *broken = find(m_view.rootObject(), "imageBroken");
        QTRY_VERIFY(find(broken, "errorImage")->isVisible());
    }

    void standInServesTiles()
    {
        // The gallery's image is a tile of the stand-in, read through the image cache.
        QQuickItem *ok = find(m_view.rootObject(), "imageOk");
        QTRY_COMPARE(ok->property("status").toInt(), 1); // Image.Ready
        QQuickItem *tileImage = make(QStringLiteral("Image { source: \"%1\" }")
                                         .arg(QStringLiteral("http://127.0.0.1:%1/tiles/2/4/0.png").arg(m_server.port())));
        QTRY_COMPARE(tileImage->property("status").toInt(), 3); // outside the grid: Image.Error
        delete tileImage;
    }

    void mapCentresThePinAndOpensTheRecordsPoint()
    {
        QQuickItem *map = find(m_view.rootObject(), "map");
        QQuickItem *frame = find(map, "mapFrame");
        QQuickItem *pin = find(map, "pin");
        QCOMPARE(pin->x() + pin->width() / 2, frame->width() / 2);
        QCOMPARE(pin->y() + pin->height() / 2, frame->height() / 2);
        QCOMPARE(frame->width(), m_view.width() / 3.63);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "captureUrl");
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, frame->mapToScene(QPointF(10, 10)).toPoint());
        QTRY_COMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().toString().contains(QStringLiteral("mlat=29.375900&mlon=47.977400")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void screenshot()
    {
        const QString dir = qEnvironmentVariable("PEXA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("PEXA_SCREENSHOT_DIR not set");
        QQuickItem *ok = find(m_view.rootObject(), "imageOk");
        QTRY_COMPARE(ok->property("status").toInt(), 1); // Image.Ready
        QTest::qWait(1500); // let the tiles arrive
        const QImage image = m_view.grabWindow();
        QVERIFY(image.save(dir + QStringLiteral("/shared-views-%1.png").arg(m_lang)));
    }

private:
    QQuickItem *make(const QString &qml)
    {
        QQmlComponent c(m_view.engine());
        c.setData(("import QtQuick\nimport QtQuick.Controls\nimport Pexa\n" + qml).toUtf8(), QUrl(QStringLiteral("file:///inline.qml")));
        QObject *o = c.create();
        if (!o)
            qWarning().noquote() << c.errorString();
        auto *item = qobject_cast<QQuickItem *>(o);
        if (item)
            item->setParentItem(m_view.rootObject());
        return item;
    }
    static QObject *findObject(QObject *root, const char *name)
    {
        return root->findChild<QObject *>(QString::fromLatin1(name));
    }
    static QQuickItem *find(QQuickItem *item, const char *name) { return findItem(item, QString::fromLatin1(name)); }
    void click(QQuickItem *item)
    {
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    DevServerProcess m_server;
    std::unique_ptr<TestEnvironment> m_env;
    QQuickView m_view;
    QString m_lang;
    QString m_tileUrl;
    QList<QUrl> m_opened;
};

QTEST_MAIN(TestSharedViews)
#include "tst_sharedviews.moc"
