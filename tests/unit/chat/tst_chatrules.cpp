#include "TestEnvironment.h"

#include "chat/ChatRules.h"
#include "chat/WavWriter.h"
#include "core/utils/Translation.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <ctime>

// The chat's rules over one message or file, and the WAV writer of voice notes.
class TestChatRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase()
    {
        // Local days are Kuwait's (UTC+3, no summer time) in every run.
        qputenv("TZ", "Asia/Kuwait");
        tzset();
    }
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void typeWordByMimeType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("picture") << "a.png"
                                 << "image"
                                 << "assets/images/img_msg.svg";
        QTest::newRow("video, upper case") << "b.MP4"
                                           << "video"
                                           << "assets/images/vid_msg.svg";
        QTest::newRow("wave") << "c.wav"
                              << "voice"
                              << "assets/images/aud_msg.svg";
        QTest::newRow("mp3") << "/home/u/d.mp3"
                             << "voice"
                             << "assets/images/aud_msg.svg";
        QTest::newRow("pdf") << "e.pdf"
                             << "doc"
                             << "assets/images/doc_msg.svg";
        QTest::newRow("no extension") << "README"
                                      << "doc"
                                      << "assets/images/doc_msg.svg";
        QTest::newRow("archive") << "f.tar.gz"
                                 << "doc"
                                 << "assets/images/doc_msg.svg";
    }
    void typeWordByMimeType()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QCOMPARE(chat::messageType(path), type);
        QCOMPARE(chat::fileIcon(path), icon);
        QCOMPARE(chat::typeIcon(type), icon);
    }

    void otherTypeWordsHaveNoIcon() { QCOMPARE(chat::typeIcon("sticker"), QString()); }

    void baseName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("windows") << "C:\\Users\\Sara\\Documents\\homework.pdf"
                                 << "homework.pdf";
        QTest::newRow("unix") << "/tmp/voice/1734425000000.wav"
                              << "1734425000000.wav";
        QTest::newRow("mixed, last wins") << "C:/a\\b/c.txt"
                                          << "c.txt";
        QTest::newRow("bare") << "notes.pdf"
                              << "notes.pdf";
    }
    void baseName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(chat::baseName(path), name);
    }

    // Day keys are local days: a time with a zone mark is converted, one without is local already.
    void dayKeys_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("key");
        QTest::newRow("utc, before local midnight") << "2024-03-05T20:59:00.000000Z"
                                                    << "2024-03-05";
        QTest::newRow("utc, across local midnight") << "2024-03-05T21:30:00Z"
                                                    << "2024-03-06";
        QTest::newRow("offset") << "2024-03-05T23:30:00+03:00"
                                << "2024-03-05";
        QTest::newRow("no zone: local") << "2024-03-05T23:30:00"
                                        << "2024-03-05";
        QTest::newRow("blank for T") << "2024-03-05 01:00:00"
                                     << "2024-03-05";
        QTest::newRow("missing") << ""
                                 << "";
        QTest::newRow("not a time") << "yesterday"
                                    << "";
    }
    void dayKeys()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, key);
        QCOMPARE(chat::dayKey(createdAt), key);
    }

    void dayLabels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("today, en") << "en"
                                   << "2024-03-07"
                                   << "Today";
        QTest::newRow("today, ar") << "ar"
                                   << "2024-03-07"
                                   << "اليوم";
        QTest::newRow("earlier, en") << "en"
                                     << "2024-03-05"
                                     << "05 March 2024";
        QTest::newRow("earlier, ar") << "ar"
                                     << "2024-03-05"
                                     << "05 مارس 2024";
        QTest::newRow("no key") << "en"
                                << ""
                                << "";
    }
    void dayLabels()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(chat::dayLabel(key, QDate(2024, 3, 7), language), label);
    }

    void timeTexts_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("morning, en") << "2024-03-05T06:05:00Z"
                                     << "en"
                                     << "9:05 AM";
        QTest::newRow("evening, en") << "2024-03-05T20:59:00"
                                     << "en"
                                     << "8:59 PM";
        QTest::newRow("noon, ar") << "2024-03-05T12:00:00"
                                  << "ar"
                                  << "12:00 م";
        QTest::newRow("missing") << ""
                                 << "en"
                                 << "";
    }
    void timeTexts()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QCOMPARE(chat::timeText(createdAt, language), text);
    }

    // One second of 16-bit mono PCM: a header that ffprobe reads as pcm_s16le of
    // one second, and sizes that match the bytes once closed.
    void wavWriterWritesAReadableFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("tone.wav");
        WavWriter w;
        QVERIFY(w.open(path.toStdString(), WavWriter::Format{16000, 1, 16, 1}));
        QByteArray chunk(1600 * 2, '\0'); // a tenth of a second
        for (int part = 0; part < 10; ++part) {
            for (int i = 0; i < 1600; ++i) {
                const auto v = qint16(8000 * std::sin(2 * M_PI * 440 * (part * 1600 + i) / 16000.0));
                chunk[2 * i] = char(v & 0xff);
                chunk[2 * i + 1] = char((v >> 8) & 0xff);
            }
            QVERIFY(w.write(chunk.constData(), std::size_t(chunk.size())));
        }
        QVERIFY(w.close());

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.size(), qsizetype(WavWriter::kHeaderBytes + 32000));
        auto le32 = [&bytes](int at) {
            return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8
                   | quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
        };
        QCOMPARE(le32(4), quint32(bytes.size() - 8));
        QCOMPARE(le32(40), quint32(32000));

        if (QStandardPaths::findExecutable("ffprobe").isEmpty())
            QSKIP("ffprobe is not installed");
        QProcess probe;
        probe.start("ffprobe",
                    {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels:format=duration", "-of",
                     "default=noprint_wrappers=1", path});
        QVERIFY(probe.waitForFinished(20000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        QVERIFY2(out.contains("codec_name=pcm_s16le"), qPrintable(out));
        QVERIFY2(out.contains("sample_rate=16000"), qPrintable(out));
        QVERIFY2(out.contains("channels=1"), qPrintable(out));
        QVERIFY2(out.contains("duration=1.000000"), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TestChatRules)
#include "tst_chatrules.moc"
