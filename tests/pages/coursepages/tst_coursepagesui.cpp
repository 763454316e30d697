/*
 * Shows the course, sub-course and lecture pages one at a time in a small host view and checks
 * which parts appear for each state of the data. init() registers a new CourseController before
 * open() pushes the route and builds the page, so the test and the page work on the same object.
 * The tests then change the state through the page's flow object or directly on the controller,
 * and look at the items afterwards. A page's arguments come from the router or from ids stored
 * beforehand, so these must be set before the page is built.
 */
#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"
#include "student/course/pages/CourseDetailsPage.h"
#include "student/course/pages/LectureDetailsPage.h"
#include "student/course/pages/SubCourseDetailsPage.h"

#include <QQuickItem>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// Qt WebEngine has to be initialised before the application object exists. QTEST_MAIN creates that
// object inside main(), so the call is hooked into static initialisation, which runs earlier.
static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// The course, sub-course and lecture pages over the stand-in's courses 501-504.
class TestCoursePagesUi : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Set again by init() before each test and each data row, from what the registry returns. This
    // class does not delete it.
    CourseController *course = nullptr;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    // isVisible() is also false when a parent is hidden. A missing item counts as not shown, so a
    // negated check passes for a misspelt name as well.
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    static QUrl page(const char *file)
    {
        return QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Course/pages/") + QLatin1String(file));
    }
    // The page as the router opens it: its route on the stack, then the page built.
    void open(QLatin1StringView route, const char *file, const QVariantMap &args)
    {
        // The host text below holds just the page's address. The arguments reach the page through
        // the router, so the route must be on the stack before the page loads.
        Router::instance().toNamed(route, args);
        // As the root view holds it: the language's direction and font around the page.
        const QByteArray host = "import QtQuick\nimport QtQuick.Controls\nimport Pexa\n"
                                "Control {\n"
                                "    font.family: AppShell.fontFamily\n"
                                "    LayoutMirroring.enabled: AppShell.rightToLeft\n"
                                "    LayoutMirroring.childrenInherit: true\n"
                                "    contentItem: Loader { objectName: \"pageLoader\"; source: \""
                                + page(file).toString().toUtf8() + "\" }\n}\n";
        QVERIFY(m_page.showQml(QStringLiteral("Host.qml"), host, QSize(1280, 768)));
        // The page must exist before its controller's read is awaited. The half second at the end
        // lets the items follow the data, because callers compare straight after open() without
        // retrying.
        QTRY_VERIFY(m_page.loaded("pageLoader"));
        QTRY_VERIFY(!course->isLoading());
        QTest::qWait(500);
    }
    // Reads the page's flow property as a plain object and casts it. The result is null when the
    // page holds another kind of flow, and the page must already be loaded, since loaded() is used
    // without a check.
    template <class Flow>
    Flow *flowOf() const
    {
        return qobject_cast<Flow *>(m_page.loaded("pageLoader")->property("flow").value<QObject *>());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        // The language is stored before the notification, so that whoever reacts to it reads the
        // new value. The host takes its font and its direction from AppShell.
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/test/home.qml"));
        course = ControllerRegistry::instance().put(new CourseController);
        f.signIn(QStringLiteral("student-token-501"));
    }
    void cleanup()
    {
        // The page goes before the fixture, so no item is left on screen while the state under it
        // is taken down.
        m_page.reset();
        f.cleanup();
    }

    void courseViewAndCover()
    {
        open(routes::courseDetails, "CourseDetails.qml", {{"id", 501}});
        auto *flow = flowOf<CourseDetailsFlow>();
        QVERIFY(flow);
        // auto_intro 1: the video page was pushed over the course page
        QCOMPARE(Router::instance().current(), QString(routes::videoWebViewWindows));
        QVERIFY(shown(item("vimeoPlayerWidget")));
        QVERIFY(shown(item("joinButton")));
        QVERIFY(shown(item("chatButton")));
        QVERIFY(shown(item("coursePriceBar")));
        course->onChaangeOpacityValue(0);
        QTest::qWait(500);
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("course-page-contents");

        // the lecture view
        flow->selectLecture(0, 0, 1);
        // The id is awaited first, because lectureLoading() is also false before the read has
        // begun. value_or(0) lets the wait poll while no lecture is there.
        QTRY_COMPARE(course->lectureData().lecture.id.value_or(0), qint64(50111));
        QTRY_VERIFY(!course->lectureLoading());
        QTest::qWait(500);
        // The route has not changed: the lecture takes the place of the contents inside the same
        // course page.
        QVERIFY(!shown(item("courseContents")));
        QVERIFY(shown(item("lectureHeartButton"))); // bought, priced: the heart only
        QVERIFY(!shown(item("coursePriceBar")));
        m_page.shot("course-page-lecture");

        // the end-of-video cover on the first and the last video
        course->setCurrentVideoIndex(0);
        course->setCurrentVideo(course->lectureData().videos.at(0));
        course->setVideoCompleted(true);
        QTest::qWait(200);
        QVERIFY(shown(item("endOfVideoCover")));
        QVERIFY(!shown(item("previousVideo")));
        QVERIFY(shown(item("nextVideo")));
        QVERIFY(shown(item("nextVideoTitle")));
        m_page.shot("course-page-cover");
        // Just the index moves while the completed flag stays set, so the cover remains and its
        // buttons swap. Index 1 is the last video, so the way back appears and the way forward
        // goes together with its title.
        course->setCurrentVideoIndex(1);
        QTest::qWait(100);
        QVERIFY(shown(item("previousVideo")));
        QVERIFY(!shown(item("nextVideo")));
        QVERIFY(!shown(item("nextVideoTitle")));
    }

    // A page shows only the course it asked for: after a failed read of another course
    // it shows the failure and its retry, never the course read before or its cart button.
    void aFailedReadShowsNoOtherCourse_data()
    {
        // One row answers with an error status and a body, the other gives no answer at all. The
        // test has no branch between them, so the page must treat both alike.
        QTest::addColumn<QJsonObject>("script");
        QTest::newRow("500") << QJsonObject{{"status", 500},
                                            {"body", QJsonObject{{"success", false}, {"message", "Server Error"}}}};
        QTest::newRow("dropped connection") << QJsonObject{{"drop", true}};
    }
    void aFailedReadShowsNoOtherCourse()
    {
        QFETCH(QJsonObject, script);
        // Course 502 is read successfully first, so that there is an earlier course which could
        // wrongly remain on the page.
        open(routes::courseDetails, "CourseDetails.qml", {{"id", 502}});
        QCOMPARE(course->courseDetails().id.value_or(0), qint64(502));
        const QString previous = item("courseTitle")->property("text").toString();
        QVERIFY(!previous.isEmpty());
        // This drops the page but not the controller, which still holds course 502 when the next
        // page opens. That leftover is what the checks below look for.
        m_page.reset();

        QVERIFY(f.failAlways("course/504", script));
        open(routes::courseDetails, "CourseDetails.qml", {{"id", 504}});
        QTRY_VERIFY(shown(item("courseFailure")));
        // The id must be empty, not merely different from 502: the controller lets go of the old
        // course instead of just hiding it.
        QVERIFY(!course->courseDetails().id.has_value());
        QVERIFY(!shown(item("coursePriceBar")));
        QVERIFY(!shown(item("courseLeftColumn")));
        QCOMPARE(item("courseTitle")->property("text").toString(), QString());
        QVERIFY(!item("courseFailure")->property("title").toString().isEmpty());
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("course-page-failed");

        // The retry reads the course asked for.
        QVERIFY(f.server.reset());
        m_page.click(item("courseFailure")->findChild<QQuickItem *>("noItemsButton"));
        QTRY_COMPARE(course->courseDetails().id.value_or(0), qint64(504));
        QTRY_VERIFY(!course->isLoading());
        QTRY_VERIFY(shown(item("courseLeftColumn")));
        QVERIFY(!shown(item("courseFailure")));
        QVERIFY(!item("courseTitle")->property("text").toString().isEmpty());
    }

    void noteInTheMediaArea()
    {
        open(routes::courseDetails, "CourseDetails.qml", {{"id", 502}});
        // The lecture is read through the controller while the page stays on course 502. Its notes
        // are needed before the first one can be taken.
        PEXA_AWAIT(course->getLectureDetails(50111, false));
        const auto note = course->lectureData().notes.at(0);
        const auto path = PEXA_AWAIT(course->createFileOfPdfUrl(note));
        QVERIFY(path);
        // The file path is set before the note, so the viewer has its document when the note
        // brings it up. The current video is emptied in between, leaving the media area to the
        // note.
        course->setNotePdfPath(*path);
        course->setCurrentVideo(std::nullopt);
        course->setCurrentNote(note);
        QTRY_VERIFY(shown(item("embeddedPdfDesktop")));
        m_page.shot("course-page-note");
    }

    // The rows separate conditions that look alike. Both 5012 and 5013 are empty and show the
    // price bar, but attendance counts as content, so noContent appears for 5012 alone. The bought
    // 5011 shows its services and no bar.
    void subCoursePage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("fromNotification");
        QTest::addColumn<bool>("noContent");
        QTest::addColumn<bool>("services");
        QTest::addColumn<bool>("bar");
        QTest::newRow("bought with attendance, from a notification") << 5011 << true << false << true << false;
        QTest::newRow("empty, no attendance") << 5012 << false << true << false << true;
        QTest::newRow("empty, attendance") << 5013 << false << false << false << true;
    }
    void subCoursePage()
    {
        QFETCH(int, id);
        QFETCH(bool, fromNotification);
        QFETCH(bool, noContent);
        QFETCH(bool, services);
        QFETCH(bool, bar);
        QVariantMap args{{"fromNotification", fromNotification}};
        // The id travels in two ways. From a notification the page finds it in constans() and gets
        // no subCourseId argument, otherwise it comes with the route.
        if (fromNotification)
            constans().setCurrentSubCourseId(id);
        else
            args.insert("subCourseId", id);
        open(routes::subCourseDetails, "SubCourseDetails.qml", args);
        QCOMPARE(shown(item("fromNotificationBar")), fromNotification);
        QCOMPARE(shown(item("fromCourseBar")), !fromNotification);
        QCOMPARE(shown(item("noContent")), noContent);
        QCOMPARE(shown(item("subCourseServicesPart")), services);
        QCOMPARE(shown(item("subCoursePriceBar")), bar);
        QCOMPARE(flowOf<SubCourseDetailsFlow>()->crumbNames().first(), QString("MATH 101"));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        // The picture's name depends on fromNotification alone, so 5013 would overwrite the
        // picture taken for 5012.
        if (id != 5013)
            m_page.shot(fromNotification ? "course-page-subcourse-notification" : "course-page-subcourse");
    }

    // Being bought is not enough for the chat button: 50112 is bought at 0.00 and gets the price
    // bar, just like 50113, which is not bought. The blocked and the locked lecture get neither.
    void lecturePage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("bar");
        QTest::newRow("bought, priced") << 50111 << true << false;
        QTest::newRow("bought, 0.00") << 50112 << false << true;
        QTest::newRow("not bought") << 50113 << false << true;
        QTest::newRow("blocked") << 50311 << false << false;
        QTest::newRow("locked") << 50411 << false << false;
    }
    void lecturePage()
    {
        QFETCH(int, id);
        QFETCH(bool, chat);
        QFETCH(bool, bar);
        // The route carries no arguments here, so the lecture's id must be stored before open().
        constans().setCurrentLectureId(id);
        open(routes::lectureDetails, "LectureDetails.qml", {});
        // The comments have a loading flag of their own, which open() does not wait for.
        QTRY_VERIFY(!course->commentsLoading());
        QCOMPARE(shown(item("lectureChatButton")), chat);
        QCOMPARE(shown(item("lecturePriceBar")), bar);
        QVERIFY(!shown(item("videoBar"))); // no current video yet
        // One lecture goes on to the video and the note. The other rows have shown what they are
        // for and end here as passed.
        if (id != 50111)
            return;
        auto *flow = flowOf<LectureDetailsFlow>();
        QVERIFY(flow);
        PEXA_AWAIT(flow->openVideoByIndex(0));
        QTRY_VERIFY(shown(item("videoWebViewWidget")));
        QVERIFY(shown(item("videoBar")));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("course-page-lecture-video");
        // Opened straight after the video, so it also proves that a note replaces the video and
        // takes the video bar away.
        PEXA_AWAIT(flow->openNoteByIndex(0));
        QTRY_VERIFY(shown(item("embeddedPdfScreen")));
        QVERIFY(!shown(item("videoBar")));
        m_page.shot("course-page-lecture-pdf");
    }
};

QTEST_MAIN(TestCoursePagesUi)
#include "tst_coursepagesui.moc"
