#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "models/HomeModels.h"
#include "student/catalogue/CardRoles.h"
#include "student/home/HomeController.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QQuickItem>
#include <QtTest>

namespace {
// Text that is not a JSON object gives an empty map and no error, so a typing slip in a test's
// changes shows up as a card with default values.
QVariantMap map(const QByteArray &json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

// Builds a course for sale, not bought, not in the cart and not locked; a test names only what
// differs. The changes go in last and so win over the defaults, the id and the name.
QVariantMap course(int id, const QByteArray &changes)
{
    QVariantMap c = map(R"({"for_sale":1,"is_purchased":0,"in_cart":0,"price":"12.500","price_after_discount":"12.500",
        "discount_percentage":"0","is_locked":0,"is_blocked":0,"add_ons":[],"is_favorite":0,
        "teacher_image":"/demo/images/teacher-201.png","teacher_first_name":"Omar","teacher_last_name":"Saleh",
        "media":[{"id":1,"url":"/demo/images/package-401.png"}],
        "second_category_name":{"en":"College of Engineering","ar":"كلية الهندسة"}})");
    c.insert("id", id);
    static const QStringList names{"Linear Algebra", "Intro to Programming", "Statics", "Thermodynamics", "Dynamics"};
    static const QStringList arabic{"الجبر الخطي", "مقدمة في البرمجة", "الاستاتيكا", "الديناميكا الحرارية",
                                    "الديناميكا"};
    // The id picks the name by its remainder, so a given id has the same name in each run: 305 % 5
    // is 0, "Linear Algebra", and 308 % 5 is 3, "Thermodynamics". Both lists need five entries in
    // the same order, and the id must not be negative.
    c.insert("name", QVariantMap{{"en", names[id % 5]}, {"ar", arabic[id % 5]}});
    const QVariantMap more = map(changes);
    // Keys are replaced at the top level only: a changed "media" or name replaces the whole
    // default value and is not merged into it.
    for (auto it = more.begin(); it != more.end(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

// The same scheme as course(), for a discounted package that is neither bought nor in the cart.
QVariantMap package(int id, const QByteArray &changes)
{
    QVariantMap p = map(R"({"price":"20.000","old_price":"30.000","discount_percentage":"33","is_purchased":0,
        "in_cart":0,"expired_at":"2026-12-20 10:00:00","image":"/demo/images/package-401.png","images":[],
        "description":{"en":"<p>Three courses of the <b>first term</b>.</p>","ar":"<p>ثلاثة كورسات <b>للفصل الأول</b>.</p>"},
        "second_category_name":{"en":"College of Engineering","ar":"كلية الهندسة"}})");
    p.insert("id", id);
    // Odd and even ids take different names: 401 is the first term bundle and 404 the final
    // review.
    p.insert("name", QVariantMap{{"en", id % 2 ? "First term bundle" : "Final review bundle"},
                                 {"ar", id % 2 ? "حزمة الفصل الأول" : "حزمة المراجعة النهائية"}});
    const QVariantMap more = map(changes);
    for (auto it = more.begin(); it != more.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

// Records read from maps as a reply brings them.
template <class T>
QList<T> recordsOf(const QVariantList &maps)
{
    // The maps are wrapped under "data" and turned back into bytes, so they pass through the same
    // reading and type conversion as a server reply.
    const QJsonObject wrapped{{"data", QJsonArray::fromVariantList(maps)}};
    auto read = models::readData<QList<T>>(QJsonDocument(wrapped).toJson());
    // A failed read gives an empty list, which a test notices only as cards that never appear.
    return read.ok() ? *read.value : QList<T>();
}

// Reads the sheet's address out of one overlay dialog entry. A missing level gives an empty map,
// so the result is then an empty string.
QString childSource(const QVariant &dialog)
{
    return dialog.toMap().value("properties").toMap().value("childSource").toString();
}
} // namespace

// The catalogue cards, the teacher profile, the locked and subscription
// sheets and the placeholders in a real window, against the stand-in.
class TestCardsPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Registered anew by init() for each test; kept here so that tests can watch its signals.
    HomeController *home = nullptr;
    // The cards' lists, with the roles the pages' lists carry.
    std::unique_ptr<RecordList<models::home::Course>> m_courses;
    // Owned here because QML gets plain QObject pointers to the lists and does not keep them
    // alive.
    std::unique_ptr<RecordList<models::home::Package>> m_packages;

    // Wraps a piece of QML in the setting the cards need: reading direction and font from
    // AppShell, the page ground, and two list properties that stay null until showCards() fills
    // them. OverlayHost comes after the body, so dialogs lie above it.
    void host(const QByteArray &body, QSize size = QSize(1280, 800))
    {
        const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nimport Pexa\nimport Pexa.Student.Home\n"
                               "import Pexa.Student.Favorites\nimport Pexa.Student.Subscriptions\n"
                               "Control {\n"
                               "    id: host\n"
                               "    property var courses: null\n"
                               "    property var packages: null\n"
                               "    LayoutMirroring.enabled: AppShell.rightToLeft\n"
                               "    LayoutMirroring.childrenInherit: true\n"
                               "    font.family: AppShell.fontFamily\n"
                               "    contentItem: Rectangle {\n"
                               "        color: Theme.pageGround\n"
                               + body + "\n        OverlayHost {}\n    }\n}\n";
        QVERIFY(m_page.showQml(QStringLiteral("Host.qml"), qml, size));
    }
    // Shows the page first with null lists, then builds the lists and hands them over. "seconds"
    // gives the remaining time of each package by position; a negative or missing entry leaves the
    // record as it was read.
    void showCards(const QVariantList &courses, const QVariantList &packages = {}, const QVariantList &seconds = {})
    {
        // With a null model the repeaters make nothing; the cards are made once the host's
        // properties are set at the end. Their names come from the position, so "course0" is the
        // first course passed in.
        host(R"(
        Flow {
            x: 24; y: 24; width: parent.width - 48; spacing: 24
            Repeater {
                model: host.courses
                delegate: CourseRow {
                    objectName: "course" + index
                    rows: host.courses
                }
            }
            Repeater {
                model: host.packages
                delegate: PackageRow {
                    objectName: "package" + index
                    rows: host.packages
                }
            }
        })");
        // The stand-in's generated pictures.
        const QString pictures = f.server.restRoot() + "pictures/";
        QVariantList withCourses, withPackages;
        for (QVariant c : courses) {
            QVariantMap m = c.toMap();
            m.insert("media", QVariantList{QVariantMap{
                                  {"id", 1}, {"url", pictures + "course/" + m.value("id").toString() + ".png"}}});
            withCourses << m;
        }
        for (QVariant p : packages) {
            QVariantMap m = p.toMap();
            m.insert("image", pictures + "course/" + m.value("id").toString() + ".png");
            withPackages << m;
        }
        m_courses = std::make_unique<RecordList<models::home::Course>>();
        // The card roles are added before the records are set, so the rows have them from the
        // first time they are read.
        cardroles::addCourseRoles(*m_courses);
        m_courses->setRecords(recordsOf<models::home::Course>(withCourses));
        m_packages = std::make_unique<RecordList<models::home::Package>>();
        // Adds one more role to the usual ones and the function that fills it; -1 stands for a
        // package without a remaining time.
        cardroles::addPackageRoles(
            *m_packages, {"remainingTime"}, [](const models::home::Package &p, QVariantMap &row) {
                row.insert("remainingTime", p.remainingTime ? qint64(p.remainingTime->count()) : qint64(-1));
            });
        QList<models::home::Package> list = recordsOf<models::home::Package>(withPackages);
        // Stops at the shorter of the two lists, so fewer times than packages is fine. The time is
        // set on the record itself because it is counted in seconds left, not as a date that would
        // depend on the day of the run.
        for (qsizetype i = 0; i < list.size() && i < seconds.size(); ++i)
            if (seconds.at(i).toInt() >= 0)
                list[i].remainingTime = std::chrono::seconds(seconds.at(i).toInt());
        m_packages->setRecords(list);
        // Handing over the finished lists is what creates the cards, and it happens last so that
        // they never see a half-filled list.
        m_page.root()->setProperty("courses", QVariant::fromValue<QObject *>(m_courses.get()));
        m_page.root()->setProperty("packages", QVariant::fromValue<QObject *>(m_packages.get()));
    }
    // Looks inside one card only, since all cards use the same names for their parts. Gives null
    // when the card does not exist.
    QQuickItem *in(const QString &card, const char *name) const
    {
        QQuickItem *c = m_page.item(card);
        return c ? PageHarness::item(c, QLatin1String(name)) : nullptr;
    }
    // Opacity counts too, because a part can keep its place in the layout while being fully
    // transparent; isVisible() alone would call it shown.
    bool shownIn(const QString &card, const char *name) const
    {
        QQuickItem *i = in(card, name);
        return i && i->isVisible() && i->opacity() > 0;
    }
    QString textIn(const QString &card, const char *name) const
    {
        QQuickItem *i = in(card, name);
        // A missing part reads as empty text, so a comparison fails with a message instead of
        // crashing on null.
        return i ? i->property("text").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        // Registered before any page is built, so the cards and the follow button find it.
        home = ControllerRegistry::instance().put(new HomeController);
    }
    void cleanup()
    {
        // The page must go before the lists, as its repeaters still point to them; the fixture is
        // cleaned up last.
        m_page.reset();
        m_courses.reset();
        m_packages.reset();
        f.cleanup();
    }

    void courseCards()
    {
        f.signIn();
        // By position: 0 is locked, 1 is free, 2 is discounted, 3 is in the cart and a favourite
        // with a long teacher name, 4 is not for sale and has a short one.
        showCards(
            {course(305, R"({"is_locked":1})"), course(308, R"({"price":"0","price_after_discount":"0"})"),
             course(310, R"({"price":"15.000","price_after_discount":"12.000","discount_percentage":"20"})"),
             course(
                 309,
                 R"({"in_cart":1,"is_favorite":1,"teacher_first_name":"Abdulrahma","teacher_last_name":"Alkandar"})"),
             course(311, R"({"for_sale":0,"teacher_first_name":"Al","teacher_last_name":"Ba"})")});
        // Waits for the last card, so that the plain checks below find the earlier ones as well.
        QTRY_VERIFY(m_page.item("course4"));
        QVERIFY(shownIn("course0", "lockMark"));
        QVERIFY(!shownIn("course1", "lockMark"));
        QCOMPARE(textIn("course1", "chipText"), translate(QStringLiteral("Free")));
        QVERIFY(!shownIn("course1", "cartButton"));
        QVERIFY(shownIn("course2", "listDiscount"));
        QCOMPARE(textIn("course2", "chipText"), "12.00 KD");
        // From 15.000 down to 12.000 is 3 of 15, the 20 per cent given in the record.
        QCOMPARE(textIn("course2", "discountPercent"), "(-20%)");
        QVERIFY(shownIn("course3", "cartButton"));
        // The icon tells the cart state: filled for the course already in the cart, plain for one
        // that is not.
        QCOMPARE(in("course3", "cartButton")->property("asset").toString(), "assets/images/subcourse_cart_fill.svg");
        QCOMPARE(in("course2", "cartButton")->property("asset").toString(), "assets/images/cart_icon.svg");
        // Not for sale: no cart, the chip keeps its place unseen.
        QVERIFY(!shownIn("course4", "cartButton"));
        QVERIFY(in("course4", "priceChip")->isVisible());
        QCOMPARE(in("course4", "priceChip")->opacity(), 0.0);
        // 10 + 8 characters take the fixed chip; 2 + 2 fit their text.
        QCOMPARE(in("course3", "teacherChip")->width(), 1280 / 9.4);
        QVERIFY(in("course4", "teacherChip")->width() < 1280 / 9.4);
        m_page.verifyNamedControls();
        m_page.shot("cards-courses");
    }

    void aVisitorsHeartGoesToLogin()
    {
        // No signIn() before this, so the heart has to lead to the login page.
        showCards({course(308, "{}")});
        QTRY_VERIFY(in("course0", "favoriteHeart"));
        m_page.click(in("course0", "favoriteHeart"));
        QCOMPARE(Router::instance().current(), QString(routes::login));
        // Gives a request sent by mistake the time to reach the server; counting at once would
        // find none either way.
        QTest::qWait(50);
        QCOMPARE(f.requestsTo("favorites").size(), 0);
    }

    void aLockedCardsButtonsDoNothing()
    {
        f.signIn();
        // One blank add-on is put in beforehand, so that the cart button's emptying of the choice
        // can be seen.
        constans().setAddonsListAddToCart({models::home::AddOn{}});
        showCards({course(305, R"({"is_locked":1,"in_cart":1})")});
        QTRY_VERIFY(in("course0", "favoriteHeart"));
        m_page.click(in("course0", "favoriteHeart"));
        m_page.click(in("course0", "cartButtonIcon"));
        // This also shows that the click did reach the button, which makes the zero request counts
        // below meaningful.
        QTRY_VERIFY(constans().addonsListAddToCart().isEmpty()); // the cart button still empties the choice
        QCOMPARE(f.requestsTo("favorites").size(), 0);
        QCOMPARE(f.requestsTo("cart/remove").size(), 0);
        m_page.click(in("course0", "openCourse"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 1);
        // Opening a locked course must bring up the locked sheet and not the course page, so the
        // dialog is recognised by the end of its source.
        QVERIFY(childSource(Overlay::instance().dialogs().last()).endsWith("CouseLockedBottomSheet"));
        QTRY_VERIFY(m_page.item("lockedCoursesSheet"));
        QTRY_COMPARE(m_page.item("lockedCourses")->property("count").toInt(), 2);
        m_page.shot("cards-locked-sheet");
        m_page.click(m_page.item("completePayment"));
        // The sheet's payment button leads on to the confirmation page and passes the amount as a
        // route argument.
        QCOMPARE(Router::instance().current(), QString(routes::confirmation));
        QCOMPARE(Router::instance().arguments().value("amount").toString(), "12");
    }

    void packageCards()
    {
        f.signIn();
        // By position: 0 has time left, 1 has no expiry, 2 has an old price of zero, 3 is already
        // bought. The last list gives their seconds.
        showCards({},
                  {package(401, "{}"), package(403, R"({"expired_at":null})"),
                   package(404, R"({"old_price":"0","discount_percentage":"0"})"),
                   package(405, R"({"is_purchased":1})")},
                  {93839, -1, 600, -1});
        QTRY_VERIFY(m_page.item("package3"));
        QVERIFY(shownIn("package0", "packageDuration"));
        QStringList numbers;
        // The badge's numbers and separators are sibling items, so the text is put together from
        // the children that have a text property, in their order.
        for (QQuickItem *c : in("package0", "badgeNumbers")->childItems())
            if (c->property("text").isValid())
                numbers << c->property("text").toString();
        // 93839 s is 1 day, 2 hours, 3 minutes and 59 s, shown as days, hours and minutes. The 59
        // spare seconds let a running countdown tick for a while before the minutes change.
        QCOMPARE(numbers.join(""), "01:02:03");
        QVERIFY(!shownIn("package1", "packageDuration"));
        // Only the old price and the discount were changed here and price is still 20.000, so
        // "Free" does not follow from price alone.
        QCOMPARE(textIn("package2", "chipText"), translate(QStringLiteral("Free")));
        QVERIFY(!shownIn("package2", "packageCart"));
        QVERIFY(!shownIn("package2", "listDiscount"));
        QCOMPARE(textIn("package3", "chipText"), translate(QStringLiteral("Subscribed")));
        QVERIFY(!shownIn("package3", "packageCart"));
        QVERIFY(!shownIn("package3", "listDiscount"));
        QVERIFY(shownIn("package0", "packageCart"));
        m_page.verifyNamedControls();
        m_page.shot("cards-packages");
    }

    void theDetailsDialogClosesOnARefusedRemoval()
    {
        f.signIn();
        showCards({}, {package(401, R"({"in_cart":1})")});
        QTRY_VERIFY(in("package0", "openPackage"));
        m_page.click(in("package0", "openPackage"));
        QTRY_VERIFY(m_page.item("noteDetailsDialog"));
        // The record is already in the cart, so the button offers removal.
        QCOMPARE(m_page.item("detailsCart")->property("label").toString(), translate(QStringLiteral("removeFromCart")));
        m_page.shot("cards-package-details");
        // Scripted just before the click, so that it is the removal that gets the refusal.
        QVERIFY(f.script(
            "cart/remove",
            QJsonObject{{"success", false}, {"message", "Not now"}, {"data", QJsonObject{{"cart_count", 2}}}}));
        m_page.click(m_page.item("detailsCart"));
        // The dialog closes on a refusal as well, and the count below shows that the removal was
        // not sent again.
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(f.requestsTo("cart/remove").size(), 1);
    }

    void teacherProfile_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("large") << 1280;
        QTest::newRow("small") << 480;
    }
    void teacherProfile()
    {
        QFETCH(int, width);
        f.signIn();
        // The page is routed to before it is built, so that the teacher's id is there when it
        // starts to load.
        QVERIFY(Router::instance().toNamed(routes::teacherDetails,
                                           {{"id", 205}, {"name", "Huda Al-Mutairi"}, {"prePage", ""}}));
        host("TeacherDetails { anchors.fill: parent }", QSize(width, 900));
        QTRY_VERIFY(m_page.item("teacherProfile") && m_page.item("teacherProfile")->isVisible());
        QTRY_VERIFY(m_page.item("followButton"));
        // One of the two name blocks is visible at a time: beside the picture above 500, below it
        // at 500 or less.
        QCOMPARE(m_page.item("headerNameBlock")->isVisible(), width > 500);
        QCOMPARE(m_page.item("belowNameBlock")->isVisible(), width <= 500);
        const QString bio = m_page.item("teacherBio")->property("text").toString();
        // The biography is shown as rich text: simple marks such as bold stay, while scripts and
        // pictures must be gone.
        QVERIFY(bio.contains("<b>statics</b>"));
        QVERIFY(!bio.contains("script") && !bio.contains("<img"));
        QCOMPARE(m_page.item("teacherCourses")->childItems().size() - 1, 5); // the cards and their repeater
        QVERIFY(m_page.item("coursesHeading")->isVisible());
        const QString followers = m_page.item("countFollowers")->property("text").toString();
        QVERIFY(followers.startsWith("340"));
        QCOMPARE(m_page.item("followButton")->property("label").toString(), translate(QStringLiteral("Follow")));
        m_page.verifyNamedControls();
        m_page.shot(width > 500 ? "cards-teacher-large" : "cards-teacher-small");

        m_page.click(m_page.item("followButton"));
        QTRY_COMPARE(m_page.item("followButton")->property("label").toString(), translate(QStringLiteral("UnFollow")));
        QCOMPARE(f.requestsTo("teachers/follow/205").size(), 1);
        // Following changes the label but not the follower count on the page, which is compared
        // with the text read before the click.
        QCOMPARE(m_page.item("countFollowers")->property("text").toString(), followers);

        // A refusal leaves the label.
        QVERIFY(f.script("teachers/follow/205",
                         QJsonObject{{"success", false}, {"message", "Not now"}, {"data", QJsonValue::Null}}));
        // Watches for the end of the second request. Without the wait, the label would be compared
        // before the refusal arrived and the check would pass whatever came after it.
        QSignalSpy done(home, &HomeController::followFinished);
        m_page.click(m_page.item("followButton"));
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(m_page.item("followButton")->property("label").toString(), translate(QStringLiteral("UnFollow")));
    }

    // The teacher row of the search results and the favourites: the follow button
    // follows the server's answer, the rest of the row opens the teacher's page.
    void theSearchTeacherRow()
    {
        f.signIn();
        // The row gets its teacher through plain properties, so no list or record is needed.
        host("SearchTeacher { objectName: \"teacherRow\"; width: 600; teacherId: 201; firstName: \"Ali\"; "
             "lastName: \"Salem\"; isFollowing: false }");
        QTRY_VERIFY(m_page.item("followButton"));
        QCOMPARE(m_page.item("followButton")->property("label").toString(), translate(QStringLiteral("Follow")));
        m_page.verifyNamedControls();
        m_page.click(m_page.item("followButton"));
        QTRY_COMPARE(m_page.item("followButton")->property("label").toString(), translate(QStringLiteral("UnFollow")));
        QCOMPARE(f.requestsTo("teachers/follow/201").size(), 1);
        // A refused follow leaves the label as it is.
        QVERIFY(f.script("teachers/follow/201",
                         QJsonObject{{"success", false}, {"message", "Not now"}, {"data", QJsonValue::Null}}));
        QSignalSpy done(home, &HomeController::changed);
        m_page.click(m_page.item("followButton"));
        QTRY_VERIFY(done.size() > 0);
        // Two in total: the accepted follow above and the refused one.
        QTRY_COMPARE(f.requestsTo("teachers/follow/201").size(), 2);
        QCOMPARE(m_page.item("followButton")->property("label").toString(), translate(QStringLiteral("UnFollow")));

        QQuickItem *row = m_page.item("teacherRow");
        // The middle of the 600 wide row is turned into window coordinates for the click.
        m_page.click(row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint()); // beside the button
        QTRY_COMPARE(Router::instance().current(), QString(routes::teacherDetails));
        QCOMPARE(Router::instance().arguments().value("id").toLongLong(), 201);
        // The route gets the first and last name joined by a space.
        QCOMPARE(Router::instance().arguments().value("name").toString(), QString("Ali Salem"));
    }

    void aVisitorCannotFollow()
    {
        // Routed to without signIn(), so the profile is open to a visitor but the follow button
        // leads to login and sends nothing.
        QVERIFY(Router::instance().toNamed(routes::teacherDetails, {{"id", 205}, {"name", "Huda"}, {"prePage", ""}}));
        host("TeacherDetails { anchors.fill: parent }");
        QTRY_VERIFY(m_page.item("followButton") && m_page.item("followButton")->isVisible());
        m_page.click(m_page.item("followButton"));
        QCOMPARE(Router::instance().current(), QString(routes::login));
        QCOMPARE(f.requestsTo("teachers/follow/205").size(), 0);
    }

    void subscriptionSheet()
    {
        f.signIn();
        // Registered before the sheet is opened, as the sheet's actions belong to this
        // controller's area and no subscriptions page is shown here to bring it in.
        ControllerRegistry::instance().put(new SubscriptionsController);
        // The body is empty; the host's own OverlayHost is what displays the sheets.
        host("Item {}");
        Overlay::instance().openDialog(
            "WindowsDialog",
            {{"childSource", "qrc:/qt/qml/Pexa/Student/Subscriptions/SubscriptionBottomSheet"},
             {"childProperties", QVariantMap{{"itemId", 31},
                                             {"itemName", m_lang == "en" ? "Calculus" : "التفاضل والتكامل"},
                                             {"type", "Course"},
                                             {"isLocked", false}}}});
        QTRY_VERIFY(m_page.item("subscriptionSheet"));
        QVERIFY(m_page.item("addServices")->isVisible());
        m_page.shot("cards-subscription-sheet");
        // Withdrawing does not act at once but opens a second sheet that asks again.
        m_page.click(m_page.item("withdraw"));
        QTRY_VERIFY(m_page.item("withdrawSureSheet"));
        m_page.shot("cards-withdraw-sure");
    }

    void placeholdersAcrossTheLargeScreenLimit_data()
    {
        // The two widths lie directly on either side of the limit: 501 is large, 500 still small.
        QTest::addColumn<int>("width");
        QTest::newRow("501") << 501;
        QTest::newRow("500") << 500;
    }
    void placeholdersAcrossTheLargeScreenLimit()
    {
        QFETCH(int, width);
        // Each placeholder gets half the window, about 250 at a width of 501, and yet the large
        // layout is expected there. The choice must therefore follow the window and not the
        // placeholder's own width.
        host(R"(
        Row {
            anchors.fill: parent
            TeacherDetailsLoading { width: parent.width / 2; height: parent.height }
            FavoritesLoading { width: parent.width / 2; height: parent.height }
        })",
             QSize(width, 900));
        QTRY_VERIFY(m_page.item("loadingHeaderNameBlock"));
        QCOMPARE(m_page.item("loadingHeaderNameBlock")->isVisible(), width > 500);
        QCOMPARE(m_page.item("loadingBelowNameBlock")->isVisible(), width <= 500);
        QCOMPARE(m_page.item("favoritesGrid")->isVisible(), width > 500);
        QCOMPARE(m_page.item("favoritesColumn")->isVisible(), width <= 500);
    }

    void placeholders()
    {
        // This case only takes a picture and checks nothing, so it is skipped when no screenshots
        // are wanted.
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        host(R"(
        Column {
            anchors.fill: parent
            spacing: 8
            StoryLoading {}
            PackageLoading {}
            HomeSubscriptionsLoading {}
            Row {
                width: parent.width
                height: 420
                TeacherDetailsLoading { width: parent.width / 2; height: parent.height }
                FavoritesLoading { width: parent.width / 2; height: parent.height }
            }
        })",
             QSize(1280, 1000));
        m_page.shot("cards-placeholders");
    }
};

QTEST_MAIN(TestCardsPages)
#include "tst_cardspages.moc"
