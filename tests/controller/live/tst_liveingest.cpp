/*
 * Broadcasts for real from the generated source to a local RTMP server and checks what was
 * recorded there. A manual clock skips the countdown, while sending, recording and losing the
 * connection run in real time and are polled with timeouts. The ingest, the test server and the
 * log handler are set up once for the whole run; the clock, controller and screen are made anew
 * for each test. The tools needed are looked up first, and without them the whole case is skipped.
 */
#include "RtmpIngest.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "student/course/StreamScreenState.h"
#include "student/course/ZavLiveStreamingController.h"

#include <QDir>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Filled by keepLog() and emptied in init(), so a test sees only the messages logged since its own
// setup.
QStringList g_log;
QtMessageHandler g_previous = nullptr;
void keepLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log << message;
    // Passing the message on keeps it in the normal test output as well.
    if (g_previous)
        g_previous(type, context, message);
}
}

// The real client on the generated test source, sending to a local nginx:
// the recording as ffprobe reads it, a lost connection and a refused address.
class LiveIngestTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    RtmpIngest ingest;
    std::unique_ptr<ScopedManualClock> clock;
    ZavLiveStreamingController *live = nullptr;
    std::unique_ptr<StreamScreenState> screen;

    // The stand-in's answer to a new live element, as the teacher's action gets it.
    QJsonObject createLiveElement()
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(f.server.restRoot() + "teacher/courses/elements/create"));
        request.setRawHeader("Authorization", "Bearer teacher-token-201");
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"is_live\"");
        part.setBody("1");
        form->append(part);
        QNetworkReply *reply = nam.post(request, form);
        // post() does not take ownership of the multipart, which has to live as long as the reply,
        // so the reply becomes its parent and frees it.
        form->setParent(reply);
        QSignalSpy done(reply, &QNetworkReply::finished);
        // Runs the event loop until the reply finishes. After a timeout the body does not parse
        // and an empty object comes back, which the caller notices by the missing link and key.
        done.wait(10000);
        const QJsonObject data = QJsonDocument::fromJson(reply->readAll()).object().value("data").toObject();
        reply->deleteLater();
        return data;
    }

    // Pushes two pages, an opener and the stream screen, so a closed screen shows up as one page
    // left. The screen object is made by hand and therefore gets the route's values again as
    // properties.
    void open(const QString &link, const QString &key, int id)
    {
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::fullImage));
        Router::instance().toNamed(QString(routes::streamScreen),
                                   {{"rtmpLink", link}, {"streamKey", key}, {"videoId", id}});
        screen = std::make_unique<StreamScreenState>();
        screen->setProperty("rtmpLink", link);
        screen->setProperty("streamKey", key);
        screen->setProperty("videoId", id);
        screen->start();
        // A failure here returns from open() only: the clock is not advanced, but the calling test
        // goes on.
        QVERIFY(live->isPreviewing());
        clock->advance(6500ms); // the countdown; sending then starts in real time
    }

    // Gives an empty object when ffprobe cannot read the file, so a caller can simply poll until
    // both streams appear.
    QJsonObject probe(const QString &file)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable("ffprobe"),
                {"-v", "error", "-show_entries",
                 "stream=codec_type,codec_name,width,height,avg_frame_rate,sample_rate,channels:format=duration", "-of",
                 "json", file});
        p.waitForFinished(30000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!RtmpIngest::available() || QStandardPaths::findExecutable("ffprobe").isEmpty())
            QSKIP("nginx with the RTMP module or ffprobe is not installed");
        qputenv("PEXA_LIVE_SOURCE", "test");
        g_previous = qInstallMessageHandler(keepLog);
        QVERIFY(ingest.start());
        // Set before the test server starts; broadcastArrives() expects that server to hand this
        // very link back as rtmp_link.
        qputenv("PEXA_RTMP_INGEST", ingest.link().toUtf8());
        QVERIFY(f.startServer());
    }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }
    void init()
    {
        QVERIFY(f.init());
        constans().setToken("teacher-token-201");
        clock = std::make_unique<ScopedManualClock>();
        live = ControllerRegistry::instance().put(new ZavLiveStreamingController);
        g_log.clear();
    }
    void cleanup()
    {
        // The screen goes first, while the controller and the fixture it was used with still
        // exist.
        screen.reset();
        f.cleanup();
        clock.reset(); // after the controllers that tick on it
    }

    void broadcastArrives()
    {
        const QJsonObject element = createLiveElement();
        QCOMPARE(element.value("rtmp_link").toString(), ingest.link());
        const QString key = element.value("stream_key").toString();
        const int id = element.value("id").toInt();
        QVERIFY(!key.isEmpty());
        open(element.value("rtmp_link").toString(), key, id);
        QTRY_VERIFY_WITH_TIMEOUT(live->isStreaming(), 10000);
        // Real time, not the manual clock: about five seconds of media must reach the server,
        // hence the 4 to 7 second limits on the duration below.
        QTest::qWait(5000);
        screen->stopStreaming();
        QTRY_COMPARE(Router::instance().pages().size(), 1);
        QCOMPARE(f.requestsTo("teacher/courses/elements/close_live_video").size(), 1);

        const QString file = ingest.recording(key);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 100000, 10000);
        QJsonObject video, audio;
        QJsonObject info;
        // nginx closes the recording once it sees the client go.
        QTRY_VERIFY_WITH_TIMEOUT((info = probe(file)).value("streams").toArray().size() == 2, 10000);
        // Sorts the streams by type, since their order in the file is not relied on. Two streams
        // of one kind would leave the other object empty and fail the checks that follow.
        for (const auto &s : info.value("streams").toArray())
            (s.toObject().value("codec_type") == "video" ? video : audio) = s.toObject();
        QCOMPARE(video.value("codec_name").toString(), QStringLiteral("h264"));
        QCOMPARE(video.value("width").toInt(), 1280);
        QCOMPARE(video.value("height").toInt(), 720);
        const QStringList rate = video.value("avg_frame_rate").toString().split('/');
        QCOMPARE(rate.size(), 2);
        // The rate arrives as a fraction, for example 30000/1001, which is about 29.97. qMax keeps
        // 0/0 from dividing by zero; it gives 0 and fails the lower limit.
        const double fps = rate[0].toDouble() / qMax(1.0, rate[1].toDouble());
        QVERIFY2(fps > 27 && fps < 31, qPrintable(video.value("avg_frame_rate").toString()));
        QCOMPARE(audio.value("codec_name").toString(), QStringLiteral("aac"));
        QCOMPARE(audio.value("sample_rate").toString(), QStringLiteral("44100"));
        QCOMPARE(audio.value("channels").toInt(), 2);
        const double seconds = info.value("format").toObject().value("duration").toString().toDouble();
        QVERIFY2(seconds > 4.0 && seconds < 7.0, qPrintable(QString::number(seconds)));

        // The log names the host only.
        QVERIFY(g_log.join('\n').contains("rtmp://127.0.0.1"));
        // The key is part of the address being sent to, so every captured line is searched for it.
        for (const QString &line : std::as_const(g_log))
            QVERIFY2(!line.contains(key), qPrintable(line));
    }

    void ingestGoesAway()
    {
        open(ingest.link(), "lost1", 77);
        QTRY_VERIFY_WITH_TIMEOUT(live->isStreaming(), 10000);
        QTest::qWait(1000);
        QCOMPARE(screen->backdropCount(), 0);
        // Taking the server away mid-broadcast must reach the screen as a lost connection, seen as
        // one backdrop.
        ingest.stop();
        QTRY_COMPARE_WITH_TIMEOUT(screen->backdropCount(), 1, 10000);
        QVERIFY(screen->streamStopped());
        QVERIFY(ingest.start()); // for what follows
        qputenv("PEXA_RTMP_INGEST", ingest.link().toUtf8());
    }

    void fileAddressRefused()
    {
        QTemporaryDir dir;
        open("file:" + dir.path(), "k1", 78);
        QTRY_VERIFY(f.shown().contains(Translation::instance().t("The stream address is not valid")));
        QVERIFY(!live->isStreaming());
        // A refused address is reported by message alone and not handled as a lost connection, so
        // no Reconnect backdrop appears. The empty directory then shows that nothing was written
        // before the refusal.
        QCOMPARE(screen->backdropCount(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_MAIN(LiveIngestTest)
#include "tst_liveingest.moc"
