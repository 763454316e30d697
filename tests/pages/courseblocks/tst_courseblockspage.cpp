/*
 * Loads course data through the controllers, shows one part of a test host page for it and checks
 * what the rows display, hide or keep room for. The usual path is load(), which waits for the
 * reply, then show(), which builds the view and picks the part. Rows are found by numbered names
 * such as subCourseRow0 or lecture0_4 and read with in(), text() and seen(). Some tests follow a
 * click on to the router, the URL launcher or the overlay, which are shared, so init() and
 * cleanup() enclose every test.
 */
#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "student/course/CourseController.h"
#include "student/course/blocks/CourseDialogs.h"
#include "student/home/HomeController.h"

#include <QQuickItem>
#include <QtTest>

// The course contents blocks on the test host page, over the stand-in's
// course 301 (every kind of row) and 302 (bought, with attendance).
class TestCourseBlocksPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Set anew by init() before each test. The registry is handed the object, and this pointer is
    // a shortcut to it.
    CourseController *course = nullptr;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    // Rows repeat the same names for their parts, so a part is looked up inside its own row. A
    // missing row gives null, which text() and seen() both accept.
    QQuickItem *in(const QString &parent, const char *name) const
    {
        QQuickItem *p = item(parent);
        return p ? PageHarness::item(p, QLatin1String(name)) : nullptr;
    }
    static QString text(QQuickItem *i) { return i ? i->property("text").toString() : QStringLiteral("<none>"); }
    // An item with opacity 0 keeps its room in the layout but counts as unseen. A missing item is
    // unseen too, so !seen() alone does not prove that the item exists.
    static bool seen(QQuickItem *i) { return i && i->isVisible() && i->opacity() > 0; }
    void show(const char *part = "contents")
    {
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_COURSEBLOCKS_HOST)), QSize(1280, 1500)));
        // The part is a property of the host's root, so it can be set only after the page is
        // loaded. The short wait gives its blocks time to be built.
        m_page.root()->setProperty("part", QLatin1String(part));
        QTest::qWait(100);
    }
    void load(int id) { QVERIFY(PEXA_AWAIT(course->getCourseDetails(id))); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        ControllerRegistry::instance().put(new HomeController);
        course = ControllerRegistry::instance().put(new CourseController);
        f.signIn();
    }
    void cleanup()
    {
        m_page.reset();
        // descriptionAndAttendanceCard() installs an opener that refers to a local list, so it
        // must not stay in place after that test.
        UrlLauncher::instance().setOpener({});
        f.cleanup();
    }

    void subCourseRows()
    {
        load(301);
        show();
        // 3101: discounted, open on its lectures.
        QCOMPARE(text(in("subCourseRow0", "pillText")), QString("\u200E8.00 KD"));
        // The invisible mark U+200E in front keeps the number and the currency in left-to-right
        // order inside Arabic text. It is part of the string and has to be in the expected value.
        QCOMPARE(text(in("subCourseRow0", "oldPriceText")), QString("\u200E10.00 KD"));
        // From 10.00 down to 8.00 is 2.00 off, which is 20 percent of the old price.
        QCOMPARE(text(in("subCourseRow0", "discountText")), QString("\u200E(-20.00%)"));
        QVERIFY(seen(in("subCourseRow0", "cartButton")));
        // 3102: a percentage of "0" shows the price only.
        QCOMPARE(text(in("subCourseRow1", "pillText")), QString("\u200E6.00 KD"));
        QVERIFY(!seen(in("subCourseRow1", "oldPriceText")));
        // 3103 free, 3104 not for sale, 3105 locked, 3106 bought.
        QCOMPARE(text(in("subCourseRow2", "pillText")), translate("Free"));
        QVERIFY(!seen(in("subCourseRow2", "cartButton")));
        QVERIFY(!seen(in("subCourseRow3", "pricePill")));
        // The pill is unseen but still takes up height, so the row keeps its shape. This also
        // proves that the pill exists, which the line before does not.
        QVERIFY(in("subCourseRow3", "pricePill")->height() > 0);
        QVERIFY(!seen(in("subCourseRow3", "cartButton")));
        QVERIFY(seen(in("subCourseRow4", "lockIcon")));
        QCOMPARE(text(in("subCourseRow5", "pillText")), translate("Subscribed"));
        QVERIFY(!seen(in("subCourseRow5", "cartButton")));
        QVERIFY(!seen(in("subCourseRow3", "lectureCount")));
        QVERIFY(seen(in("subCourseRow0", "lectureCount")));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("course-blocks-contents");
    }

    void lectureRows()
    {
        load(301);
        show();
        // The names count from 0 and the numbers shown count from 1, with a space after them.
        QCOMPARE(text(in("lecture0_0", "lectureNumber")), QString("1 "));
        QCOMPARE(text(in("lecture0_1", "lectureNumber")), QString("2 "));
        QVERIFY(seen(in("lecture0_1", "goldenBackground")));
        QVERIFY(!seen(in("lecture0_0", "goldenBackground")));
        QCOMPARE(text(in("lecture0_2", "pillText")), translate("Free"));
        // A free lecture keeps its cart button, unlike the free sub-course in subCourseRow2.
        QVERIFY(seen(in("lecture0_2", "lectureCart")));
        QVERIFY(!seen(in("lecture0_3", "statusPill")));
        QVERIFY(!seen(in("lecture0_3", "lectureCart")));
        QCOMPARE(text(in("lecture0_4", "pillText")), translate("Subscribed"));
        QVERIFY(!seen(in("lecture0_4", "lectureCart")));
        QVERIFY(seen(in("lecture0_0", "lectureDivider")));
        QVERIFY(!seen(in("lecture0_4", "lectureDivider")));
        // The last lecture has no divider and ends with a gap 2 high.
        QCOMPARE(in("lecture0_4", "lastGap")->height(), 2.0);
        // The arrow after the number is mirrored in Arabic.
        QQuickItem *arrow = in("lecture0_0", "lectureArrow");
        QVERIFY(arrow);
        // A mirrored item has its own left edge on the right in the scene. Mapping x = 0 and x =
        // width shows this: the first lands further right only when the arrow is flipped.
        const QPointF left = arrow->mapToScene(QPointF(0, 0));
        const QPointF right = arrow->mapToScene(QPointF(arrow->width(), 0));
        QCOMPARE(left.x() > right.x(), m_lang == QLatin1String("ar"));
        // The sub-course in the cart: its lectures show no cart button.
        auto details = course->courseDetails();
        // The details are a copy, so the change reaches the view only through setCourseDetails()
        // below.
        details.subCourses[0].inCart = 1;
        course->setCourseDetails(details);
        QTRY_VERIFY(!seen(in("lecture0_0", "lectureCart")));
    }

    void servicesAndNotes()
    {
        load(301);
        m_page.root();
        show();
        // These properties belong to the host's root, so they are set after show() has built it,
        // followed by a short wait for the rows to change.
        m_page.root()->setProperty("openSubCourse", -1);
        m_page.root()->setProperty("openService", 2);
        QTest::qWait(50);
        // 3201: free though not for sale; no lectures: no count, the arrow keeps its place unseen.
        QCOMPARE(text(in("serviceRow1", "pillText")), translate("Free"));
        QVERIFY(!seen(in("serviceRow1", "lectureCount")));
        QVERIFY(!seen(in("serviceRow1", "arrow")));
        // Width is checked apart from visibility: the unseen arrow still has to hold its place, so
        // that this row lines up with the others.
        QVERIFY(in("serviceRow1", "arrow")->width() > 0);
        // 3202: discounted before buying the course.
        QCOMPARE(text(in("serviceRow2", "pillText")), QString("\u200E5.00 KD"));
        // Despite its name, this item holds the price together with the course, 4.00, which is
        // lower than the 5.00 in the pill.
        QCOMPARE(text(in("serviceRow2", "oldPriceText")), QString("\u200E(4.00 KD)"));
        QCOMPARE(text(in("serviceRow2", "discountText")), translate("With Course"));
        // 3203: priced, not for sale: nothing seen, no button.
        QVERIFY(!seen(in("serviceRow3", "pricePill")));
        QVERIFY(!seen(in("serviceRow3", "cartButton")));
        // Paper notes: three, the count shown, and the rows.
        QVERIFY(seen(in("notesHeader", "notesCount")));
        QCOMPARE(text(in("notesHeader", "notesTotal")), QString("\u200E16.50 KD"));
        // A note's price has its currency translated, while the total in the header reads KD in
        // both languages.
        QCOMPARE(text(in("noteRow0", "pillText")), "\u200E12.50 " + translate("KD"));
        QCOMPARE(text(in("noteRow1", "pillText")), translate("Free"));
        QCOMPARE(text(in("noteRow2", "pillText")), translate("Subscribed"));
        QVERIFY(!seen(in("noteRow2", "noteCartButton")));
        QCOMPARE(text(in("noteRow0", "noteName")),
                 m_lang == "en" ? QString("Summary of motion") : QString("ملخص الحركة"));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("course-blocks-services-notes");
    }

    void boughtCourseAttendance()
    {
        load(302);
        show();
        QVERIFY(seen(item("attendanceSessions")));
        QVERIFY(seen(item("subCourseServices0")));
        // The attendance price has one decimal, 5.0, where the course prices above have two.
        QCOMPARE(text(in("subCourseServices0", "pillText")), QString("\u200E5.0 KD"));
        // One note: no count, the arrow unseen.
        QVERIFY(!seen(in("notesHeader", "notesCount")));
        QVERIFY(!seen(in("notesHeader", "arrow")));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("course-blocks-attendance");
    }

    void descriptionAndAttendanceCard()
    {
        QList<QUrl> opened;
        // Catches the addresses in a local list, so that no link leaves the test. Returning true
        // reports the address as opened.
        UrlLauncher::instance().setOpener([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        load(301);
        // The side part shows a sub-course as well, so its details are loaded before the view is
        // built.
        PEXA_AWAIT(course->getSubCourseDetails(3101));
        show("side");
        QQuickItem *body = item("descriptionText");
        QVERIFY(body);
        // The description keeps its paragraph tags as rich text, while scripts and pictures must
        // be gone from it.
        QVERIFY(text(body).contains("<p>"));
        QVERIFY(!text(body).contains("script"));
        QVERIFY(!text(body).contains("<img"));
        QCOMPARE(body->property("font").value<QFont>().family(),
                 m_lang == "ar" ? QString("Al-Jazeera") : QString("Nunito"));
        QCOMPARE(text(in("attendanceCardView", "pillText")), QString("\u200E12.5 KD"));
        QVERIFY(text(in("description", "teacherName")).contains("Hala Nasser"));
        // Links go through the launcher; a file address is not opened.
        QTest::ignoreMessage(QtWarningMsg, "Could not launch file:///etc/hosts");
        // The signal is emitted directly, as a click on a link would do. The warning has to be
        // announced before this, and the test fails if it does not come.
        QMetaObject::invokeMethod(body, "linkActivated", Q_ARG(QString, QStringLiteral("file:///etc/hosts")));
        QVERIFY(opened.isEmpty());
        QMetaObject::invokeMethod(body, "linkActivated", Q_ARG(QString, QStringLiteral("https://example.com/physics")));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("course-blocks-description");
    }

    void favouriteLectures()
    {
        PEXA_AWAIT(ControllerRegistry::instance().find<HomeController>()->getFavorites(true));
        show("favorites");
        // Waits for the second row, so that both favourites can be read below.
        QTRY_VERIFY(item("favoriteLecture1"));
        QCOMPARE(text(in("favoriteLecture0", "pillText")), QString("\u200E1.50 KD"));
        QVERIFY(seen(in("favoriteLecture0", "favoriteLectureCart")));
        QCOMPARE(text(in("favoriteLecture1", "pillText")), translate("Subscribed"));
        QVERIFY(!seen(in("favoriteLecture1", "favoriteLectureCart")));
        QVERIFY(!seen(in("favoriteLecture0", "lectureNumber")));
        QTRY_VERIFY(in("favoriteLecture0", "heartPicture"));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("course-blocks-favorites");
        // Set to 1 beforehand, so that the 0 found at the end proves that opening the lecture
        // resets the tab.
        constans().setLectureTabIndex(1);
        m_page.click(in("favoriteLecture0", "openLecture"));
        QTRY_COMPARE(Router::instance().current(), QString("/CourseDetails"));
        QCOMPARE(Router::instance().arguments().value("lectureId").toInt(), 31011);
        QCOMPARE(Router::instance().arguments().value("subCourseId").toInt(), 3101);
        QCOMPARE(constans().lectureTabIndex(), 0);
    }

    void subscribeDialog_data()
    {
        QTest::addColumn<bool>("visitor");
        QTest::newRow("visitor") << true;
        QTest::newRow("student") << false;
    }
    void subscribeDialog()
    {
        QFETCH(bool, visitor);
        // The token is emptied before the dialog is built, which makes the signed-in student from
        // init() a visitor.
        if (visitor)
            constans().setToken("");
        show("side");
        CourseDialogs::instance().showSubscribeDialog(31011, 301);
        QTRY_VERIFY(item("subscribeDialog"));
        QTest::qWait(100);
        QCOMPARE(text(item("subscribeText")),
                 translate(visitor ? "youAreNotLoggedIn" : "You must subscribe to watch this lecture"));
        // The login button is for visitors alone; a student gets the text about subscribing
        // without it.
        QCOMPARE(seen(item("loginButton")), visitor);
        m_page.shot(visitor ? "course-blocks-subscribe-visitor" : "course-blocks-subscribe-student");
        if (visitor) {
            m_page.click(item("loginButton"));
            QTRY_COMPARE(Router::instance().current(), QString("/Login"));
        }
    }

    void whatsappNoticeStaysOpenOnOk()
    {
        show("side");
        int confirmed = 0;
        // The callback counts its calls, so the test can tell a confirmation from a mere closing.
        CourseDialogs::instance().showWhatsappAlert([&confirmed] { ++confirmed; });
        QTRY_VERIFY(item("whatsappAlert"));
        m_page.shot("course-blocks-whatsapp");
        m_page.click(item("okButton"));
        QCOMPARE(confirmed, 1);
        QVERIFY(item("whatsappAlert"));
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // A click on the title closes the notice, and the count stays at 1: closing it does not
        // confirm a second time.
        m_page.click(item("alertTitle"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(confirmed, 1);
    }
};

QTEST_MAIN(TestCourseBlocksPage)
#include "tst_courseblockspage.moc"
