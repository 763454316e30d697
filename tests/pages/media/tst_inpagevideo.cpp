#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"
#include "student/course/pages/LectureDetailsPage.h"
#include "student/media/VideoWindowsState.h"

#include <QProcess>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

static void startWebEngine() { QtWebEngineQuick::initialize(); }
// Runs while the binary is loaded, because Qt WebEngine has to be initialized before QTEST_MAIN
// creates the application.
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// The lecture page plays its video in the page: the stand-in's player page of
// lecture 901's first video (a 3 s clip), on the X display.
class TestInPageVideo : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QTemporaryDir m_dir;
    // Set anew by init() for each test; its lecture data can be relied on after openLecture() has
    // returned without a failure.
    CourseController *course = nullptr;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    // Gives null while the page is not loaded or its property holds no such object, so callers can
    // poll it with QTRY_VERIFY.
    LectureDetailsFlow *flow() const
    {
        QQuickItem *page = m_page.loaded("pageLoader");
        return page ? qobject_cast<LectureDetailsFlow *>(page->property("flow").value<QObject *>()) : nullptr;
    }
    // Looks the player up again on each call, which lets a test see both its first appearance and
    // its replacement by another one.
    VideoWindowsState *player() const
    {
        QQuickItem *view = item("videoWebViewWidget");
        return view ? qobject_cast<VideoWindowsState *>(view->property("playerState").value<QObject *>()) : nullptr;
    }
    QJsonObject lastWatchReport() { return f.lastBody("video/change_watch_percentage"); }
    void openLecture()
    {
        // The lecture id and the route are in place before the page loads. The waits then go from
        // the flow object to the controller's two loads, so the tests start with the videos and
        // comments settled.
        constans().setCurrentLectureId(901);
        Router::instance().toNamed(routes::lectureDetails);
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Course/pages/LectureDetails.qml"))));
        QTRY_VERIFY(flow());
        QTRY_VERIFY_WITH_TIMEOUT(!course->isLoading() && !course->commentsLoading(), 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        // A skip in initTestCase() skips the other tests too, since they depend on the clip.
        if (ffmpeg.isEmpty())
            QSKIP("ffmpeg is not installed");
        QProcess p;
        // The file is named after video 9011, the id the watch reports are checked for. VP8 in
        // WebM also plays in Qt WebEngine builds without the proprietary codecs.
        p.start(ffmpeg, {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x180:rate=25", "-t", "3", "-c:v",
                         "libvpx", "-b:v", "300k", "-y", m_dir.filePath("9011.webm")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // Set before startServer(), so the directory is already in the environment when the server
        // comes up.
        qputenv("PEXA_SAMPLE_DIR", m_dir.path().toUtf8());
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-');
    }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        Constans &c = Constans::instance();
        c.setReplayButtonJs(QStringLiteral(
            "(function(){var r=document.getElementById('replay');return !!r && r.style.display==='block';})()"));
        c.setProgressBarJs(QStringLiteral("document.getElementById('progress').textContent"));
        c.setProgressBarAlterJs(QStringLiteral("null"));
        c.setHidePipButton(QStringLiteral("true"));
        course = ControllerRegistry::instance().put(new CourseController);
        f.signIn();
    }
    void cleanup()
    {
        // The page goes first, while what the fixture provides is still there.
        m_page.reset();
        f.cleanup();
    }

    // A bought video plays inside the player area with its loading first; played to
    // its end, the page reports it watched and opens no video page.
    void playsInThePageAndReportsTheEnd()
    {
        openLecture();
        PEXA_AWAIT(flow()->openVideoByIndex(0));
        QTRY_VERIFY(shown(item("videoWebViewWidget")));
        QVERIFY(player());
        QCOMPARE(Router::instance().current(), QString(routes::lectureDetails)); // no full-window page
        QTRY_VERIFY_WITH_TIMEOUT(player()->ready(), 20000);
        QVERIFY(!shown(item("startSpinner")));
        QVERIFY(shown(item("lectureBackArrow")));
        m_page.shot("lecture-page-in-page-video");
        // The page must load and the 3 s clip must run to its end before a report is due, hence
        // the long limit.
        QTRY_VERIFY_WITH_TIMEOUT(!f.requestsTo("video/change_watch_percentage").isEmpty(), 30000);
        const QJsonObject report = lastWatchReport();
        QCOMPARE(report.value("video_id").toInt(), 9011);
        QVERIFY(course->videoCompleted());
        QCOMPARE(Router::instance().current(), QString(routes::lectureDetails));
    }

    // Another video made current: the player closes with its latest reading, a new one starts.
    void anotherVideoReportsTheReading()
    {
        openLecture();
        PEXA_AWAIT(flow()->openVideoByIndex(0));
        // Waits for a first reading, so that the player has something to report when it is
        // replaced.
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->latestResult().has_value(), 20000);
        VideoWindowsState *first = player();
        PEXA_AWAIT(flow()->openVideoByIndex(1));
        // The old pointer is only compared, not followed, as its object may be gone by now.
        QTRY_VERIFY(player() && player() != first);
        QTRY_VERIFY(!f.requestsTo("video/change_watch_percentage").isEmpty());
        // The report names the video being left, 9011, and not the one just opened at index 1.
        QCOMPARE(lastWatchReport().value("video_id").toInt(), 9011);
    }

    // A player page that does not load: the failure with a retry inside the player area.
    void aPlayerThatDoesNotLoad()
    {
        openLecture();
        // Changes a copy of the list and hands the complete lecture data back through the setter,
        // so the controller takes the new address the usual way.
        auto videos = course->lectureData().videos;
        QVERIFY(!videos.isEmpty());
        // Normally nothing listens on port 1 of the loopback address, so the connection is refused
        // without leaving the machine.
        videos[0].url = QStringLiteral("http://127.0.0.1:1/nothing");
        auto data = course->lectureData();
        data.videos = videos;
        course->setLectureData(data);
        PEXA_AWAIT(flow()->openVideoByIndex(0));
        QTRY_VERIFY_WITH_TIMEOUT(shown(item("videoFailure")), 20000);
        QVERIFY(shown(item("videoRetry")));
        QVERIFY(shown(item("lectureBackArrow")));
        m_page.shot("lecture-page-video-failure");
    }
};

QTEST_MAIN(TestInPageVideo)
#include "tst_inpagevideo.moc"
