/*
 * Checks how a reply to a video report is merged into a list of videos. Each row gives a video id
 * and the reply's JSON, and the test applies them to a fresh two-video list from videos(). It then
 * compares the second video with the expected fields and makes sure the first one kept its own.
 */
#include "student/course/WatchTracker.h"

#include <QJsonDocument>
#include <QtTest>

// What an accepted video report brings into the lecture's videos.
class TestWatchTracker : public QObject
{
    Q_OBJECT
    using Video = WatchTracker::Video;

    // Both videos start with equal progress and differ in id and url, so a lookup that takes the
    // first entry instead of matching the id shows up in the checks.
    static QList<Video> videos()
    {
        Video a;
        a.id = 1;
        a.watchPercentage = 10;
        a.currentDuration = QStringLiteral("00:01:00");
        a.url = QStringLiteral("https://player.example.invalid/1");
        Video b = a;
        b.id = 2;
        b.url = QStringLiteral("https://player.example.invalid/2");
        return {a, b};
    }

private Q_SLOTS:
    void applyVideoReport_data()
    {
        QTest::addColumn<qint64>("videoId");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("touched");
        QTest::addColumn<qint64>("percentage");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("url");
        QTest::newRow("every field") << qint64(2)
                                     << QByteArray("{\"watch_percentage\":40,\"current_duration\":\"00:02:00\","
                                                   "\"url\":\"https://player.example.invalid/2?t=1\"}")
                                     << true << qint64(40) << "00:02:00"
                                     << "https://player.example.invalid/2?t=1";
        // A field the reply leaves out keeps what the video had.
        QTest::newRow("only the share") << qint64(2) << QByteArray("{\"watch_percentage\":100}") << true << qint64(100)
                                        << "00:01:00"
                                        << "https://player.example.invalid/2";
        // An empty reply still returns true: the result tells whether the video was found, not
        // whether a field changed.
        QTest::newRow("no fields") << qint64(2) << QByteArray("{}") << true << qint64(10) << "00:01:00"
                                   << "https://player.example.invalid/2";
        // No video has id 9, so the result is false and the expected columns repeat the starting
        // values of video 2.
        QTest::newRow("a video no longer listed")
            << qint64(9) << QByteArray("{\"watch_percentage\":40}") << false << qint64(10) << "00:01:00"
            << "https://player.example.invalid/2";
    }
    void applyVideoReport()
    {
        QFETCH(qint64, videoId);
        QFETCH(QByteArray, data);
        QFETCH(bool, touched);
        QFETCH(qint64, percentage);
        QFETCH(QString, duration);
        QFETCH(QString, url);
        QList<Video> list = videos();
        // The list is passed by reference and changed in place, so the checks below read the same
        // list.
        QCOMPARE(WatchTracker::applyVideoReport(list, videoId, QJsonDocument::fromJson(data).object()), touched);
        // The share is optional; -1 stands in for a missing one and matches none of the expected
        // percentages.
        QCOMPARE(list.at(1).watchPercentage.value_or(-1), percentage);
        QCOMPARE(list.at(1).currentDuration, duration);
        QCOMPARE(list.at(1).url.value_or(QString()), url);
        // The other video is never touched.
        QCOMPARE(list.at(0).watchPercentage.value_or(-1), qint64(10));
        QCOMPARE(list.at(0).url.value_or(QString()), QStringLiteral("https://player.example.invalid/1"));
    }
};

QTEST_GUILESS_MAIN(TestWatchTracker)
#include "tst_watchtracker.moc"
