/*
 * Checks the live screen and its controller step by step without real waiting for the countdown.
 * Tests open the screen, advance the manual clock to a chosen moment, and compare the controller's
 * state, the fake client's call list and the close requests that reached the test server. Replies
 * from that server still come in real time, so they are polled with QTRY macros. The last tests
 * leave the screen aside and check ingest addresses, voice processing and the encoder directly.
 */
#include "FakeStreamClient.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "student/course/StreamScreenState.h"
#include "student/course/ZavLiveStreamingController.h"
#include "student/course/live/IngestAddress.h"
#include "student/course/live/StreamEncoder.h"
#include "student/course/live/VoiceProcessing.h"

#include <QDir>
#include <cmath>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
const QString kClose = QStringLiteral("teacher/courses/elements/close_live_video");
}

// The broadcast's countdown, clock, reconnect and stop on a manual clock,
// with a fake streaming client and the stand-in's close request.
class LiveStreamTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    std::unique_ptr<ScopedManualClock> clock;
    // Flags set here take effect only for clients made later, so tests change them before open();
    // last is read after it.
    std::unique_ptr<FakeClientFactory> clients;
    ZavLiveStreamingController *live = nullptr;
    std::unique_ptr<StreamScreenState> screen;

    // The screen pushed over an opener, as the teacher's live video action does.
    void open(int videoId = 42)
    {
        Router::instance().reset();
        // The opener stays beneath the stream screen: two pages mean the screen is open, one means
        // it has closed.
        Router::instance().toNamed(QString(routes::fullImage));
        Router::instance().toNamed(
            QString(routes::streamScreen),
            {{"rtmpLink", "rtmp://127.0.0.1:1935/live"}, {"streamKey", "k1"}, {"videoId", videoId}});
        screen = std::make_unique<StreamScreenState>();
        screen->setProperty("rtmpLink", "rtmp://127.0.0.1:1935/live");
        screen->setProperty("streamKey", "k1");
        screen->setProperty("videoId", videoId);
        screen->start();
    }
    void advance(std::chrono::milliseconds by) { clock->advance(by); }
    // From the preview to the first clock tick.
    void runToStreaming()
    {
        // One second of preview, five one-second steps from 5 down to 0, then half a second held
        // at 0: 6500 ms. Streaming is on at that point, but the elapsed text stays empty until
        // 7500 ms.
        advance(1000ms + 5 * 1000ms + 500ms);
        QVERIFY(live->isStreaming());
    }
    // Returns the query of each close request received, so one comparison checks both how many
    // were sent and which video they named.
    QStringList closeRequests()
    {
        QStringList out;
        for (const auto &r : f.requestsTo(kClose))
            out << r.toObject().value("query").toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        f.signIn(QStringLiteral("teacher-token-1"));
        clock = std::make_unique<ScopedManualClock>();
        // Installed before the controller exists, so whenever the controller asks for a client it
        // gets a fake one.
        clients = std::make_unique<FakeClientFactory>();
        live = ControllerRegistry::instance().put(new ZavLiveStreamingController);
    }
    void cleanup()
    {
        screen.reset();
        // Also destroys the factory that last belongs to, so clients->last cannot be used from
        // here on.
        clients.reset();
        f.cleanup();
        clock.reset(); // after the controllers that tick on it
    }

    void formatDuration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("59 s") << 59 << "00:00:59";
        QTest::newRow("a minute") << 60 << "00:01:00";
        QTest::newRow("75 s") << 75 << "00:01:15";
        QTest::newRow("3599 s") << 3599 << "00:59:59";
        QTest::newRow("an hour") << 3600 << "01:00:00";
        // 3725 = 1 * 3600 + 2 * 60 + 5.
        QTest::newRow("3725 s") << 3725 << "01:02:05";
        // 360000 / 3600 = 100: hours neither wrap at 24 nor get cut to two digits.
        QTest::newRow("100 hours") << 360000 << "100:00:00";
    }
    void formatDuration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ZavLiveStreamingController::formatDuration(std::chrono::seconds(seconds)), text);
    }

    // What the screen shows at each moment after the preview started.
    void countdownTimeline_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("countdown");
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<QString>("elapsed");
        QTest::newRow("preview") << 0 << 5 << false << "";
        // The first step down comes at 2 s, not 1 s, because a second of preview passes before the
        // one-second steps begin.
        QTest::newRow("5 still at 1.9 s") << 1900 << 5 << false << "";
        QTest::newRow("4 at 2 s") << 2000 << 4 << false << "";
        QTest::newRow("1 at 5 s") << 5000 << 1 << false << "";
        QTest::newRow("0 at 6 s") << 6000 << 0 << false << "";
        QTest::newRow("0 at 6.4 s") << 6400 << 0 << false << "";
        // A countdown of -1 means that no number is shown any more; 0 is still a visible value.
        QTest::newRow("gone and streaming at 6.5 s") << 6500 << -1 << true << "";
        QTest::newRow("no tick yet at 7.4 s") << 7400 << -1 << true << "";
        QTest::newRow("first tick at 7.5 s") << 7500 << -1 << true << "00:00:01";
        // 67500 - 6500 = 61000 ms of streaming, which reads 00:01:01.
        QTest::newRow("a minute later") << 67500 << -1 << true << "00:01:01";
    }
    void countdownTimeline()
    {
        QFETCH(int, ms);
        QFETCH(int, countdown);
        QFETCH(bool, streaming);
        QFETCH(QString, elapsed);
        open();
        QCOMPARE(clients->last->calls.mid(0, 3), (QStringList{"initialise", "setCameraPosition", "startPreview"}));
        QCOMPARE(clients->last->cameraPosition, 0);
        QVERIFY(live->isPreviewing());
        advance(std::chrono::milliseconds(ms));
        QCOMPARE(live->countdown(), countdown);
        QCOMPARE(live->isStreaming(), streaming);
        QCOMPARE(live->elapsedText(), elapsed);
        // The address is the link, a slash and the key. Comparing with the flag also proves that
        // sending has not begun too early.
        QCOMPARE(clients->last->calls.contains("startStreaming rtmp://127.0.0.1:1935/live/k1"), streaming);
    }

    // A client that cannot start stays at 5 with no countdown and says so; Stop still closes.
    void clientFailure_data()
    {
        QTest::addColumn<bool>("initOk");
        QTest::addColumn<bool>("previewOk");
        QTest::newRow("no initialise") << false << true;
        QTest::newRow("no preview") << true << false;
    }
    void clientFailure()
    {
        QFETCH(bool, initOk);
        QFETCH(bool, previewOk);
        clients->initOk = initOk;
        clients->previewOk = previewOk;
        open(9);
        // Well past the 6.5 s a working start needs, so a countdown that had wrongly begun would
        // show.
        advance(10s);
        QCOMPARE(live->countdown(), 5);
        QVERIFY(!live->isPreviewing());
        QVERIFY(!live->hasCountdownTimer());
        QVERIFY(f.shown().contains(Translation::instance().t("The camera could not be started")));
        screen->stopStreaming();
        QTRY_COMPARE(closeRequests(), QStringList{"video_id=9"});
        QTRY_COMPARE(Router::instance().pages().size(), 1);
    }

    // Stop at any moment: both timers go, the close request carries the id, the screen closes.
    void stopAt_data()
    {
        QTest::addColumn<int>("ms");
        // The three moments differ in what is pending: at 3000 ms the number is 3 and steps are
        // still due, at 6200 ms it is 0 and the start is due at 6500, and at 9000 ms the elapsed
        // clock is running.
        QTest::newRow("during the countdown") << 3000;
        QTest::newRow("during the hold at 0") << 6200;
        QTest::newRow("while streaming") << 9000;
    }
    void stopAt()
    {
        QFETCH(int, ms);
        open(42);
        advance(std::chrono::milliseconds(ms));
        screen->stopStreaming();
        screen->stopStreaming(); // handled once
        QVERIFY(!live->hasCountdownTimer());
        QVERIFY(!live->hasElapsedTimer());
        QVERIFY(clients->last->calls.contains("stop"));
        QTRY_COMPARE(Router::instance().pages().size(), 1);
        // Exactly one entry, although stopStreaming() was called twice.
        QCOMPARE(closeRequests(), QStringList{"video_id=42"});
        QCOMPARE(live->countdown(), 5);
        QVERIFY(!live->isStreaming());
        // Longer than a full countdown, so a timer left behind by the stop would start the stream
        // here.
        advance(10s); // nothing starts afterwards
        QVERIFY(!live->isStreaming());
        QVERIFY(!live->hasElapsedTimer());
    }

    // "Cancel" of the confirmation only closes it: the clock keeps counting.
    void cancelKeepsStreaming()
    {
        open();
        runToStreaming();
        advance(3s);
        screen->showConfirmStopStreaming();
        QCOMPARE(Overlay::instance().dialogs().size(), 1);
        Overlay::instance().back(); // "Cancel" or a tap beside it
        advance(2s);
        // 3 s before the dialog plus 2 s after it was dismissed.
        QCOMPARE(live->elapsedText(), QStringLiteral("00:00:05"));
        QVERIFY(closeRequests().isEmpty());
        QVERIFY(!clients->last->calls.contains("stop"));
    }

    // A loss, a second loss while the backdrop is open, Reconnect, and a loss after it.
    void lossAndReconnect()
    {
        open();
        runToStreaming();
        advance(4s);
        clients->last->loseConnection();
        QCOMPARE(screen->backdropCount(), 1);
        QVERIFY(screen->streamStopped());
        QVERIFY(clients->last->calls.contains("stop"));
        // The backdrop is already open, so another loss must not stack a second one on it.
        clients->last->loseConnection();
        QCOMPARE(screen->backdropCount(), 1);

        Overlay::instance().back(); // the backdrop's Reconnect closes it first
        // Emptied so that the comparison below sees only what reconnect() causes.
        clients->last->calls.clear();
        screen->reconnect();
        QCOMPARE(live->countdown(), 5);
        QCOMPARE(live->elapsedSeconds(), 0);
        QVERIFY(!live->isStreaming());
        QVERIFY(live->isPreviewing());
        // The same client is used again: it is stopped fully and goes straight back to the
        // preview, with no initialise among these calls.
        QCOMPARE(clients->last->calls.mid(0, 4), (QStringList{"stopPreview", "stopStreaming", "stop", "startPreview"}));
        advance(6500ms);
        QVERIFY(live->isStreaming());
        QVERIFY(!screen->streamStopped());
        advance(1s);
        // Counted from the new start; the 4 s before the loss are not carried over.
        QCOMPARE(live->elapsedText(), QStringLiteral("00:00:01"));

        clients->last->loseConnection();
        // The first backdrop was dismissed earlier, so the count is of backdrops shown so far, not
        // of those open now.
        QCOMPARE(screen->backdropCount(), 2);
    }

    // An ingest that cannot be reached when the countdown ends is a lost connection.
    void startRefused()
    {
        // The preview works and only startStreaming() returns false, so the failure comes at 6500
        // ms, after the countdown has run.
        clients->startOk = false;
        open();
        advance(6500ms);
        QVERIFY(!live->isStreaming());
        QVERIFY(!live->hasElapsedTimer());
        QCOMPARE(screen->backdropCount(), 1);
    }

    // The close request failing in transport: told, the screen stays with Stop available.
    void closeTransportFailure()
    {
        open(5);
        runToStreaming();
        QVERIFY(f.server.script(QJsonObject{{"path", kClose}, {"drop", true}, {"times", -1}}));
        screen->stopStreaming();
        QTRY_VERIFY(!f.shown().isEmpty());
        QVERIFY(!Overlay::instance().loading());
        // Both pages are still there: without a reply from the server the screen must not close,
        // though the elapsed clock has already stopped.
        QCOMPARE(Router::instance().pages().size(), 2);
        QVERIFY(!live->hasElapsedTimer());
        QVERIFY(f.server.reset());
        // A failed close makes Stop usable again, unlike the ignored second call in stopAt().
        screen->stopStreaming();
        QTRY_COMPARE(Router::instance().pages().size(), 1);
    }

    // A refused reply or success false closes the screen all the same.
    void closeRefused()
    {
        // Stopped during the preview, with the clock never advanced, so closing does not depend on
        // having streamed. Any reply from the server is enough, unlike a transport failure.
        open(6);
        QVERIFY(f.script(kClose, QJsonObject{{"success", false}, {"message", "no"}, {"data", QJsonValue::Null}}));
        screen->stopStreaming();
        QTRY_COMPARE(Router::instance().pages().size(), 1);
    }

    void ingestAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<QString>("logged");
        QTest::newRow("rtmp") << "rtmp://ingest.example.net:1935/live" << true << "rtmp://ingest.example.net";
        QTest::newRow("rtmps") << "rtmps://ingest.example.net/app" << true << "rtmps://ingest.example.net";
        QTest::newRow("file") << "file:///tmp/out" << false << "(no host)";
        // Refused for its scheme, yet the host can still be logged; the next row has the right
        // scheme but lacks a host. An address needs both.
        QTest::newRow("http") << "http://ingest.example.net/live" << false << "http://ingest.example.net";
        QTest::newRow("no host") << "rtmp:///live" << false << "(no host)";
        QTest::newRow("empty") << "" << false << "(no host)";
    }
    void ingestAddresses()
    {
        QFETCH(QString, link);
        QFETCH(bool, acceptable);
        QFETCH(QString, logged);
        QCOMPARE(ingest::isAcceptable(link), acceptable);
        QCOMPARE(ingest::loggable(ingest::fullAddress(link, "secret-key")), logged);
    }

    // The microphone's cleaning works in 10 ms blocks and keeps the rest for the next call.
    void voiceBlocks()
    {
        VoiceProcessing voice(44100, 2, true, true);
        QVERIFY(voice.isActive());
        std::vector<float> tone(size_t(1000) * 2);
        // Samples are interleaved, so the integer division i / 2 is the frame number and both
        // channels carry the same tone.
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.3f * std::sin(float(i / 2) * 0.0627f);
        const std::vector<float> first = voice.process(tone.data(), 1000);
        // 10 ms at 44100 Hz is 441 frames. 1000 frames hold two blocks, 882 frames or 1764 samples
        // in stereo, and the remaining 118 frames wait for the next call.
        QCOMPARE(first.size(), size_t(2 * 441 * 2));
        const std::vector<float> second = voice.process(tone.data(), 1000);
        QCOMPARE(second.size(), size_t(2 * 441 * 2)); // 118 + 1000 frames: two more blocks
        // Cleaning must not push a sample out of the float audio range or turn it into NaN or
        // infinity.
        for (float v : second)
            QVERIFY(std::isfinite(v) && v >= -1.0f && v <= 1.0f);
    }

    // The muxer itself refuses a local file address and writes nothing.
    void encoderRefusesFiles()
    {
        QTemporaryDir dir;
        StreamEncoder encoder{LiveConfig{}};
        // Tried both as a file: address and as a plain path, since a path without a scheme also
        // names a local file.
        QVERIFY(!encoder.open("file:" + dir.filePath("live") + "/k1"));
        QVERIFY(!encoder.open(dir.filePath("live") + "/k1.flv"));
        // An empty directory shows that open() refused before creating anything, rather than
        // failing after it had made a file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_MAIN(LiveStreamTest)
#include "tst_livestream.moc"
