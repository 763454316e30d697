/*
 * Generates a short clip, serves it from a local server and plays it in two video pages inside a
 * real web engine, checking how each page leaves its route. The slow set-up runs once, and after
 * it a test only changes the host's pageSource and calls load. The Router and Constans singletons
 * outlive a single test, so each test resets the router and pushes its own routes before loading a
 * page. A page's result comes back through the openForResult coroutine into m_result and m_done,
 * which the test polls.
 */
#include "DevServerProcess.h"
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/services/LogService.h"
#include "core/utils/Language.h"
#include "models/JsResult.h"

#include <QProcess>
#include <QQuickItem>
#include <QStandardPaths>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// Qt WebEngine has to be initialised before the application object exists. The macro below runs
// this during static initialisation, ahead of the main() that QTEST_MAIN supplies.
static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// The desktop video page over the stand-in's player page and a 3 s WebM clip, on the X display.
class TestWebVideo : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    QTemporaryDir m_dir;
    DevServerProcess m_server;
    QStringList m_log;

    // Holds a result only once m_done is true. Nothing sets m_done back, so another test awaiting
    // a result must clear it first.
    QVariant m_result;
    bool m_done = false;
    // Takes args by value so that they live in the coroutine frame across the suspension. m_result
    // is written before m_done, so whoever sees the flag reads a finished result.
    QCoro::Task<> openForResult(QVariantMap args)
    {
        auto push = Router::instance().toNamedForResult(QString(routes::videoWebViewWindows), std::move(args));
        m_result = co_await std::move(push);
        m_done = true;
    }

    QQuickItem *page() const { return m_page.root()->property("page").value<QQuickItem *>(); }

private Q_SLOTS:
    void initTestCase()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        // A skip in initTestCase skips the tests of the whole class.
        if (ffmpeg.isEmpty())
            QSKIP("ffmpeg is not installed");
        QProcess p;
        // Both lavfi sources are endless, so -t 3 is what ends the encoding. The file is called 1,
        // like the last segment of the tests' URLs.
        p.start(ffmpeg, {"-loglevel", "error",
                         "-f",        "lavfi",
                         "-i",        "testsrc=size=320x180:rate=25",
                         "-f",        "lavfi",
                         "-i",        "sine=frequency=440",
                         "-t",        "3",
                         "-c:v",      "libvpx",
                         "-b:v",      "300k",
                         "-c:a",      "libvorbis",
                         "-y",        m_dir.filePath("1.webm")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // Set before the start, since a child process receives its environment at launch.
        qputenv("PEXA_SAMPLE_DIR", m_dir.path().toUtf8());
        QVERIFY(m_server.start());
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(QStringLiteral("en"));
        LogService::setSink([this](LogService::Level, const QString &m) { m_log << m; });
        Constans &c = Constans::instance();
        c.setReplayButtonJs(QStringLiteral(
            "(function(){var r=document.getElementById('replay');return !!r && r.style.display==='block';})()"));
        c.setProgressBarJs(QStringLiteral("document.getElementById('progress').textContent"));
        c.setProgressBarAlterJs(QStringLiteral("null"));
        c.setHidePipButton(QStringLiteral("true"));
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_MEDIA_HOST)), QSize(1280, 760)));
    }
    void cleanupTestCase()
    {
        // The sink's lambda captures this, so it must be gone before the object is.
        LogService::setSink({});
        m_env.reset();
    }

    void playsToTheEndAndClosesWithTheResult()
    {
        const QString url =
            QStringLiteral("http://127.0.0.1:%1/public/api/host/video/1?h=secret-hash").arg(m_server.port());
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::fullImage));
        QVariantMap args;
        args.insert("url", url);
        args.insert("video", QVariantMap{{"duration", "00:00:03"}});
        args.insert("copyrightJs", QString());
        // The returned task is dropped; a QCoro task starts at once and carries on without its
        // handle.
        openForResult(args);
        m_page.root()->setProperty("pageSource", RouteTable::page(QStringLiteral("Pexa.Student.Media"),
                                                                  QStringLiteral("VideoWebViewWindows.qml")));
        QMetaObject::invokeMethod(m_page.root(), "load");
        QVERIFY(page());
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item("videoBackButton")->isVisible(), 20000);
        if (PageHarness::screenshotsWanted()) {
            m_page.screenshot(QStringLiteral("video-web-view-windows-en.png"));
        }
        // Nothing is clicked: the page has to close itself once the clip has run out, within 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(m_done, 30000);
        QCOMPARE(models::JsResult::fromVariant(m_result), (models::JsResult{1, "00:00:00"}));
        QVERIFY(!m_log.join('\n').contains(QStringLiteral("secret-hash")));
        // Shows that the log did record the address, so the check above did not pass on an empty
        // log.
        QVERIFY(m_log.join('\n').contains(QStringLiteral("/public/api/host/video/1")));
    }

    // Opened from a teacher's lecture page that is being left: back at once, the
    // flag cleared; any other opener's video stays with the flag as it was.
    void videoOfALeftLecturePageClosesItself_data()
    {
        QTest::addColumn<bool>("fromLecturePage");
        QTest::newRow("from the lecture page") << true;
        QTest::newRow("from elsewhere") << false;
    }
    void videoOfALeftLecturePageClosesItself()
    {
        QFETCH(bool, fromLecturePage);
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::fullImage));
        QVariantMap args{{"url", QStringLiteral("http://127.0.0.1:%1/public/api/host/video/1").arg(m_server.port())}};
        if (fromLecturePage)
            args.insert("fromLecturePage", true);
        QVERIFY(Router::instance().toNamed(QString(routes::videoWebView), args));
        Constans::instance().setClosingLecturePage(true);
        m_page.root()->setProperty(
            "pageSource", RouteTable::page(QStringLiteral("Pexa.Student.Media"), QStringLiteral("VideoWebView.qml")));
        QMetaObject::invokeMethod(m_page.root(), "load");
        QVERIFY(page());
        if (fromLecturePage) {
            QTRY_COMPARE(Router::instance().current(), QString(routes::fullImage));
            QVERIFY(!Constans::instance().closingLecturePage());
        } else {
            // Gives the page time to close itself by mistake before the route is checked.
            QTest::qWait(200);
            QCOMPARE(Router::instance().current(), QString(routes::videoWebView));
            QVERIFY(Constans::instance().closingLecturePage());
        }
        // The second row leaves the flag set in the singleton.
        Constans::instance().setClosingLecturePage(false);
    }
};

QTEST_MAIN(TestWebVideo)
#include "tst_webvideo.moc"
