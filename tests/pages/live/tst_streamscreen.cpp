#include "FakeStreamClient.h"
#include "PageHarness.h"
#include "RtmpIngest.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "student/course/StreamScreenState.h"
#include "student/course/ZavLiveStreamingController.h"

#include <QQuickItem>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
const QString kClose = QStringLiteral("teacher/courses/elements/close_live_video");
}

// The broadcast screen's view on the X display, driven by a manual clock: the
// countdown, the badge and clock, the stop confirmation; screenshots over the
// test picture sent to a local ingest.
class StreamScreenTest : public QObject
{
    Q_OBJECT
    QString m_lang;
    StandInFixture f;
    PageHarness m_page;
    std::unique_ptr<ScopedManualClock> clock;
    // While this factory lives the screen gets fake clients; screenshots() drops it to get the
    // real one.
    std::unique_ptr<FakeClientFactory> clients;
    ZavLiveStreamingController *live = nullptr;

    // Null until the host has loaded the screen, so open() ends by checking it.
    QQuickItem *page() const { return m_page.root()->property("page").value<QQuickItem *>(); }
    StreamScreenState *state() const { return page()->property("screenState").value<StreamScreenState *>(); }
    QQuickItem *item(const QString &name) const { return PageHarness::item(m_page.root(), name); }
    bool shows(const QString &name) const
    {
        // False for an item that does not exist as well as for a hidden one.
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    void open(const QString &link, const QString &key, int id)
    {
        // The image route serves as the page below. When the screen closes itself one page is
        // left, which is what the tests count at their end.
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::fullImage));
        Router::instance().toNamed(QString(routes::streamScreen),
                                   {{"rtmpLink", link}, {"streamKey", key}, {"videoId", id}});
        // The router calls record the route and its arguments; the host window loads the QML. The
        // source has to be set before load is invoked.
        m_page.root()->setProperty(
            "pageSource", RouteTable::page(QStringLiteral("Pexa.Student.Course"), QStringLiteral("StreamScreen.qml")));
        QMetaObject::invokeMethod(m_page.root(), "load");
        QVERIFY(page());
    }
    QString countdownText() const { return item("countdownText")->property("text").toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        m_lang = PageHarness::lang();
        QVERIFY(f.startServer());
    }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        constans().setToken("teacher-token-201");
        // The manual clock comes before the controller that ticks on it, and cleanup() takes it
        // down last for the same reason.
        clock = std::make_unique<ScopedManualClock>();
        clients = std::make_unique<FakeClientFactory>();
        live = ControllerRegistry::instance().put(new ZavLiveStreamingController);
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_LIVE_HOST)), QSize(1280, 720)));
    }
    void cleanup()
    {
        // The screen is unloaded while the window, the client factory and the server fixture still
        // exist.
        QMetaObject::invokeMethod(m_page.root(), "unload");
        m_page.reset();
        clients.reset();
        f.cleanup();
        clock.reset(); // after the controllers that tick on it
    }

    // 5 before the preview, 0 shown and -1 not; badge, dot and clock only once sending started.
    void countdownThenLive()
    {
        open("rtmp://127.0.0.1:1935/live", "k1", 42);
        QCOMPARE(countdownText(), QStringLiteral("5"));
        QVERIFY(shows("countdownText"));
        QVERIFY(!shows("cameraPreview"));
        QTRY_VERIFY(live->isPreviewing()); // the start-up runs after the first frame
        QVERIFY(shows("cameraPreview"));
        QVERIFY(!shows("liveBadge"));
        // At 6.0 s the countdown reads 0 and is still shown; at 6.5 s it is gone and the badge is
        // up. The other tests therefore advance 6500 ms to get to the live state.
        clock->advance(6000ms);
        QCOMPARE(countdownText(), QStringLiteral("0"));
        QVERIFY(shows("countdownText"));
        QVERIFY(!shows("elapsedRow"));
        clock->advance(500ms);
        QVERIFY(!shows("countdownText"));
        QVERIFY(shows("liveBadge"));
        QVERIFY(shows("liveDot"));
        QCOMPARE(item("liveDot")->width(), 12.0);
        // Empty until the first full second has passed, not "00:00:00".
        QCOMPARE(item("elapsedText")->property("text").toString(), QString());
        clock->advance(1s);
        QCOMPARE(item("elapsedText")->property("text").toString(), QStringLiteral("00:00:01"));
        m_page.verifyNamedControls();
        m_page.click(item("switchCameraButton"));
        QVERIFY(clients->last->calls.contains("switchCamera"));
    }

    // A tap beside the confirmation keeps streaming; "OK" closes the live video and the screen.
    void stopConfirmation()
    {
        open("rtmp://127.0.0.1:1935/live", "k1", 43);
        QTRY_VERIFY(live->isPreviewing());
        clock->advance(6500ms);
        m_page.click(item("stopButton"));
        QTRY_VERIFY(shows("confirmStopStreaming"));
        m_page.verifyNamedControls();
        m_page.click(QPoint(30, 300)); // beside the box
        QTRY_VERIFY(!shows("confirmStopStreaming"));
        // Time moves only through advance(), so the real time spent on the dialog does not count.
        // Two seconds after going live the clock reads 00:00:02, which shows that the stream went
        // on behind the confirmation.
        clock->advance(2s);
        QCOMPARE(live->elapsedText(), QStringLiteral("00:00:02"));
        QVERIFY(f.requestsTo(kClose).isEmpty());

        m_page.click(item("stopButton"));
        QTRY_VERIFY(shows("okButton"));
        m_page.click(item("okButton"));
        // The request travels over a real connection, so its arrival is waited for. The id in its
        // query is the one given to open().
        QTRY_COMPARE(f.requestsTo(kClose).size(), 1);
        QCOMPARE(f.requestsTo(kClose).at(0).toObject().value("query").toString(), QStringLiteral("video_id=43"));
        QTRY_COMPARE(Router::instance().pages().size(), 1);
    }

    // The backdrop's buttons: Reconnect starts over, Stop Streaming closes.
    void backdropButtons()
    {
        open("rtmp://127.0.0.1:1935/live", "k1", 44);
        QTRY_VERIFY(live->isPreviewing());
        clock->advance(6500ms);
        // The loss is raised on the client itself, so the backdrop appears by the same path as for
        // a dropped stream.
        clients->last->loseConnection();
        QTRY_VERIFY(shows("disconnectionBackdrop"));
        m_page.verifyNamedControls();
        m_page.click(item("reconnectButton"));
        QTRY_VERIFY(!shows("disconnectionBackdrop"));
        // Reconnect begins again at 5, so going live takes the full 6500 ms once more.
        QCOMPARE(countdownText(), QStringLiteral("5"));
        QVERIFY(shows("countdownText"));
        clock->advance(6500ms);
        QVERIFY(live->isStreaming());
        clients->last->loseConnection();
        QTRY_VERIFY(shows("stopStreamingButton"));
        m_page.click(item("stopStreamingButton"));
        QTRY_COMPARE(f.requestsTo(kClose).size(), 1);
        QTRY_COMPARE(Router::instance().pages().size(), 1);
    }

    // The real client on the test picture, sent to a local ingest.
    void screenshots()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        RtmpIngest ingest;
        if (!RtmpIngest::available())
            QSKIP("nginx with the RTMP module is not installed");
        QVERIFY(ingest.start());
        clients.reset(); // the real client
        // Set before open(), so that it is in place when the screen starts its client.
        qputenv("PEXA_LIVE_SOURCE", "test");
        open(ingest.link(), "shot", 45);
        QTRY_VERIFY(live->isPreviewing());
        // 2000 ms here and 4500 ms after the picture make up the 6500 ms of the countdown.
        clock->advance(2000ms);
        m_page.shot("stream-countdown");
        clock->advance(4500ms);
        // The manual clock does not speed up the real client. Connecting to the ingest takes real
        // time, hence the longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(live->isStreaming(), 10000);
        // 83 seconds read as 00:01:23, a clock with minutes and seconds in the picture.
        clock->advance(83s);
        m_page.shot("stream-live");
        // Called directly on the state, as the picture needs the backdrop and not a lost
        // connection. It is closed again before the stop button is clicked, which it would cover.
        state()->showDisconnectionBackDrop();
        m_page.shot("stream-backdrop");
        Overlay::instance().back();
        m_page.click(item("stopButton"));
        m_page.shot("stream-confirm");
        Overlay::instance().back();
        qunsetenv("PEXA_LIVE_SOURCE");
    }
};

QTEST_MAIN(StreamScreenTest)
#include "tst_streamscreen.moc"
