/*
 * Plays a generated clip in the native player page and checks playback, the keep-awake requests,
 * the back key and the error display; the web video page is checked for its failure display only.
 * A fake keep-awake backend is registered for the entire class and its counters are cleared before
 * each test. The tests push an opener and then the video route before the host loads the QML file,
 * because the page reads its arguments from the route. The router's depth then tells whether the
 * page has closed: 2 while it is open, 1 afterwards.
 */
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "student/media/ScreenAwake.h"

#include <QProcess>
#include <QQuickItem>
#include <QStandardPaths>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// The web views need this before the application object.
static void startWebEngine() { QtWebEngineQuick::initialize(); }
// Runs while the binary is loaded, ahead of the main() in which QTEST_MAIN creates the
// application.
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// Counts the keep-awake requests instead of calling the desktop.
class FakeScreenAwake : public ScreenAwakeBackend
{
public:
    int inhibited = 0;
    int released = 0;
    // The count doubles as the handle, so the first request gets 1 and the second 2. A value is
    // returned each time, which means a request never counts as failed.
    std::optional<uint> inhibit(const QString &) override { return uint(++inhibited); }
    // Ignores which handle is given back; the tests compare only the number of calls.
    void release(uint) override { ++released; }
};

// The native player page on the X display with a clip made by ffmpeg, in the language of PEXA_TEST_LANG.
class TestViewVideo : public QObject
{
    Q_OBJECT
    QString m_lang;
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    QTemporaryDir m_dir;
    QString m_clip;
    FakeScreenAwake m_awake;

    QQuickItem *page() const { return m_page.root()->property("page").value<QQuickItem *>(); }
    // Needs a loaded page, as the result of page() is used without a check.
    QObject *player() const { return page()->property("player").value<QObject *>(); }
    void open(const QString &url)
    {
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::fullImage)); // the opener
        Router::instance().toNamed(QString(routes::viewVideo), {{"url", url}});
        m_page.root()->setProperty(
            "pageSource", RouteTable::page(QStringLiteral("Pexa.Student.Media"), QStringLiteral("ViewVideo.qml")));
        QMetaObject::invokeMethod(m_page.root(), "load");
        QVERIFY(page());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        m_lang = PageHarness::lang();
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(m_lang);
        // The backend is registered by address, so it is taken out again in cleanupTestCase(),
        // before this object and its member are destroyed.
        ScreenAwakeBackend::setInstance(&m_awake);
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            QSKIP("ffmpeg is not installed");
        m_clip = m_dir.filePath("clip.mp4");
        QProcess p;
        // Both sources are endless, so the 3 s limit ends the clip. The pixel format is set to
        // yuv420p because many H.264 decoders do not handle the fuller chroma formats an encoder
        // may otherwise choose.
        p.start(ffmpeg, {"-loglevel", "error",
                         "-f",        "lavfi",
                         "-i",        "testsrc=size=640x360:rate=25",
                         "-f",        "lavfi",
                         "-i",        "sine=frequency=440",
                         "-t",        "3",
                         "-c:v",      "libx264",
                         "-pix_fmt",  "yuv420p",
                         "-c:a",      "aac",
                         "-y",        m_clip});
        // The exit code means something only after the process has ended, so the wait is checked
        // first.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_MEDIA_HOST)), QSize(1280, 760)));
    }
    // Assigns fresh counters to the same object, so the address registered as the backend stays
    // valid.
    void init() { m_awake = {}; }
    void cleanup() { QMetaObject::invokeMethod(m_page.root(), "unload"); }
    void cleanupTestCase()
    {
        ScreenAwakeBackend::setInstance(nullptr);
        m_env.reset();
    }

    void playsAndKeepsTheDisplayAwake()
    {
        open(QUrl::fromLocalFile(m_clip).toString());
        // A position above 0 proves that the clip is really running, and by then the keep-awake
        // request must have been made, exactly once.
        QTRY_VERIFY_WITH_TIMEOUT(player()->property("position").toLongLong() > 0, 15000);
        QCOMPARE(m_awake.inhibited, 1);
        QCOMPARE(m_awake.released, 0);
        m_page.verifyNamedControls();
        if (PageHarness::screenshotsWanted()) {
            m_page.shot("view-video");
            page()->setProperty("fullScreen", true);
            m_page.shot("view-video-full");
        }
        // Every lifecycle change but hiding pauses it.
        QObject *lifecycle = m_page.object(page(), QStringLiteral("videoLifecycle"));
        QVERIFY(lifecycle);
        QMetaObject::invokeMethod(lifecycle, "report", Q_ARG(int, int(Qt::ApplicationHidden)));
        QCOMPARE(player()->property("playbackState").toInt(), 1); // playing
        QMetaObject::invokeMethod(lifecycle, "report", Q_ARG(int, int(Qt::ApplicationActive)));
        QCOMPARE(player()->property("playbackState").toInt(), 2); // paused
        // Unloads here and not only in cleanup(), because the release that comes with closing the
        // page has to be counted within the test.
        QMetaObject::invokeMethod(m_page.root(), "unload");
        QCOMPARE(m_awake.released, 1);
    }

    void backLeavesFullScreenFirstAndClosesOnce()
    {
        open(QUrl::fromLocalFile(m_clip).toString());
        page()->setProperty("fullScreen", true);
        QCOMPARE(Router::instance().depth(), 2);
        // Key presses go to the item with the focus, so the page takes it before Escape is sent.
        page()->forceActiveFocus();
        // This one press does both: it ends full screen and takes the route from depth 2 to 1.
        m_page.press(Qt::Key_Escape);
        QVERIFY(!page()->property("fullScreen").toBool());
        QCOMPARE(Router::instance().depth(), 1);
        m_page.press(Qt::Key_Escape); // the page still on screen does not close the opener
        QCOMPARE(Router::instance().depth(), 1);
    }

    void unplayableShowsTheErrorIcon()
    {
        const QString bad = m_dir.filePath("bad.mp4");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The name says mp4 but the content is plain text, so the file can be opened but not
        // played.
        f.write("not a video");
        f.close();
        open(QUrl::fromLocalFile(bad).toString());
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item("videoError")->isVisible(), 15000);
        // Back must still work from the error display and return to the opener.
        m_page.click(m_page.item("videoBackButton"));
        QCOMPARE(Router::instance().depth(), 1);
    }

    // The video page shows its loading and its back control at once; a page that
    // does not load (an address it refuses) shows the failure with a retry, and
    // a back request still leaves it, without a result.
    void videoPageThatDoesNotLoad()
    {
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::fullImage));
        Router::instance().toNamed(
            QString(routes::videoWebViewWindows),
            {{"url", "file:///etc/hostname"}, {"video", QVariantMap{{"duration", "00:00:03"}}}, {"copyrightJs", ""}});
        m_page.root()->setProperty("pageSource", RouteTable::page(QStringLiteral("Pexa.Student.Media"),
                                                                  QStringLiteral("VideoWebViewWindows.qml")));
        QMetaObject::invokeMethod(m_page.root(), "load");
        QVERIFY(page());
        // Checked without waiting, since the spinner has to be there from the start and the
        // failure arrives only later.
        QVERIFY(m_page.item("startSpinner")->isVisible());
        QVERIFY(m_page.item("videoBackButton")->isVisible());
        QTRY_VERIFY(m_page.item("videoFailure")->isVisible());
        QVERIFY(!m_page.item("startSpinner")->isVisible());
        QVERIFY(m_page.item("videoRetry")->isVisible());
        QVERIFY(m_page.item("videoBackButton")->isVisible());
        m_page.shot("video-page-failure");
        m_page.click(m_page.item("videoRetry")); // refused again
        QTRY_VERIFY(m_page.item("videoFailure")->isVisible());
        // Gives the focus back to the page after the click on the retry button, so that it
        // receives Escape.
        page()->forceActiveFocus();
        m_page.press(Qt::Key_Escape);
        QCOMPARE(Router::instance().depth(), 1);
    }

    void cancelledOpeningClosesAtOnce()
    {
        // Set before the page opens, since the page has to find the flag while it is starting.
        Constans::instance().setVideoOpenCancelled(true);
        open(QUrl::fromLocalFile(m_clip).toString());
        // No key or button is used here: the page itself takes the route from depth 2 back to the
        // opener.
        QTRY_COMPARE(Router::instance().depth(), 1);
        QVERIFY(!Constans::instance().videoOpenCancelled()); // reset once used
        // The player never received the clip's address, so nothing was loaded or played.
        QCOMPARE(player()->property("source").toUrl(), QUrl());
    }
};

QTEST_MAIN(TestViewVideo)
#include "tst_viewvideo.moc"
