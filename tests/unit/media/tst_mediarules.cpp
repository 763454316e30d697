/*
 * Pins the small rules used by the media pages: time texts, watched share, drag recognition, track
 * geometry, zoom limits, address checks and the conversion of script answers. Most tests are a
 * table of inputs with exact results, and an invalid QVariant in a table stands for "no value".
 * Only the drag rule keeps state between calls, so its moves are fed in order to one object.
 */
#include "student/media/MediaRules.h"
#include "student/media/ScriptHost.h"

#include <QtTest>

// The media pages' arithmetic and address rules as tables.
class TestMediaRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void remaining_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // The hours appear only when there are any, and without a leading zero: 3599 s is 59:59,
        // 3600 s is 1:00:00.
        QTest::newRow("75 s") << qint64(75000) << "01:15";
        QTest::newRow("3599 s") << qint64(3599000) << "59:59";
        QTest::newRow("3600 s") << qint64(3600000) << "1:00:00";
        QTest::newRow("zero") << qint64(0) << "00:00";
        // The sign is dropped, so one second past the end reads the same as one second before it.
        QTest::newRow("one second past the end") << qint64(-1000) << "00:01";
        // The pattern anchors the hours at the start, which a minus sign occupies.
        QTest::newRow("an hour past the end") << qint64(-3600000) << "00:00";
        QTest::newRow("ten hours") << qint64(36000000) << "10:00:00";
    }
    void remaining()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(media::remainingText(ms), text);
    }

    void standardText()
    {
        // This function counts in microseconds, unlike remainingText: 75000000 is 75 s, and -1500
        // is 1.5 ms with the sign kept in front.
        QCOMPARE(media::standardDurationText(75000000), "0:01:15.000000");
        QCOMPARE(media::standardDurationText(-1500), "-0:00:00.001500");
    }

    void rounding_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("half up") << 1234.5 << qint64(1235);
        QTest::newRow("below half") << 1234.49 << qint64(1234);
        // Halves round away from zero; rounding them upwards would give -2 here.
        QTest::newRow("negative half") << -2.5 << qint64(-3);
    }
    void rounding()
    {
        QFETCH(double, ms);
        QFETCH(qint64, rounded);
        QCOMPARE(media::roundMs(ms), rounded);
    }

    void seconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        // 1 * 3600 + 2 * 60 + 5 = 3725.
        QTest::newRow("h:m:s") << "01:02:05" << 3725;
        // Three parts are required. "02:05" is not read as minutes and seconds but gives 0, the
        // same value as unreadable text.
        QTest::newRow("two parts") << "02:05" << 0;
        QTest::newRow("not numbers") << "aa:bb:cc" << 0;
        QTest::newRow("extra parts ignored") << "00:01:00:99" << 60;
        QTest::newRow("empty") << "" << 0;
    }
    void seconds()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QCOMPARE(media::secondsFromDuration(text), seconds);
    }

    void format()
    {
        // Here the hours are always written, with two digits, so the text can be read back by
        // secondsFromDuration.
        QCOMPARE(media::formatDuration(5), "00:00:05");
        QCOMPARE(media::formatDuration(3725), "01:02:05");
        QCOMPARE(media::formatDuration(0), "00:00:00");
    }

    void percent_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QVariant>("duration"); // invalid: the record has none
        QTest::addColumn<QVariant>("watched");  // invalid: nothing
        // The percentage is rounded to a whole number before it is applied: 37.5 becomes 38, and
        // 38% of 600 s is 228 s or 3:48. Unrounded it would be 3:45. In the next row 12.5 becomes
        // 13, and 13% of 3600 s is 468 s or 7:48.
        QTest::newRow("37.5% of 10 min") << "37.5%" << QVariant("00:10:00") << QVariant("00:03:48 of 00:10:00");
        QTest::newRow("12.5 of an hour") << "12.5" << QVariant("01:00:00") << QVariant("00:07:48 of 01:00:00");
        QTest::newRow("quoted") << "\"50%\"" << QVariant("00:00:10") << QVariant("00:00:05 of 00:00:10");
        QTest::newRow("empty answer") << "" << QVariant("00:10:00") << QVariant();
        // An empty duration text gives no result, while a record without any duration gives zeros.
        // The test must therefore keep the two apart when it builds the optional.
        QTest::newRow("empty duration") << "50" << QVariant("") << QVariant();
        QTest::newRow("no duration") << "50" << QVariant() << QVariant("00:00:00 of 00:00:00");
        QTest::newRow("not a number") << "half" << QVariant("00:10:00") << QVariant();
    }
    void percent()
    {
        QFETCH(QString, answer);
        QFETCH(QVariant, duration);
        QFETCH(QVariant, watched);
        const auto d = duration.isValid() ? std::optional(duration.toString()) : std::nullopt;
        const auto got = media::watchedFromPercent(answer, d);
        QCOMPARE(got.has_value(), watched.isValid());
        if (got)
            QCOMPARE(*got, watched.toString());
    }

    // Moves of one gesture add up; the move that passes 18 px mainly in one direction claims it.
    void verticalDrag_data()
    {
        QTest::addColumn<QList<QPointF>>("moves");
        QTest::addColumn<QList<bool>>("claims");
        // The sums after each move are (0, 10), (10, 10) and (10, 19). Only the last passes 18 on
        // one axis and is also larger than the other.
        QTest::newRow("10 down, 10 right, 9 down")
            << QList<QPointF>{{0, 10}, {10, 0}, {0, 9}} << QList<bool>{false, false, true};
        // The sum reaches (30, 30), beyond the limit on both axes, but neither is the larger one.
        QTest::newRow("diagonal never wins") << QList<QPointF>{{15, 15}, {15, 15}} << QList<bool>{false, false};
        QTest::newRow("exactly 18 is not enough") << QList<QPointF>{{0, 18}, {0, 1}} << QList<bool>{false, true};
        // A claim can come from the horizontal axis too: 19 across against 2 down.
        QTest::newRow("sideways") << QList<QPointF>{{19, 2}} << QList<bool>{true};
        // A claim sets the sum back to zero, so the next 10 are too few and 10 + 9 = 19 claims
        // again. Without the reset the second move would already claim.
        QTest::newRow("counts again from zero")
            << QList<QPointF>{{0, 19}, {0, 10}, {0, 9}} << QList<bool>{true, false, true};
    }
    void verticalDrag()
    {
        QFETCH(QList<QPointF>, moves);
        QFETCH(QList<bool>, claims);
        media::VerticalDragRule rule;
        for (int i = 0; i < moves.size(); ++i)
            QCOMPARE(rule.feed(moves[i], true), claims[i]);
    }
    void clickWithoutMoveNeverClaims()
    {
        media::VerticalDragRule rule;
        QVERIFY(!rule.feed({0, 40}, false)); // a pointer-up carrying a delta is no move
        // The delta is still added to the offset, although it may not claim the gesture.
        QCOMPARE(rule.offset(), QPointF(0, 40));
    }

    // The bar takes the full width and is centred in the height: 20 + (30 - 2) / 2 = 34.
    void track() { QCOMPARE(media::trackRect(QRectF(10, 20, 200, 30), 2.0), QRectF(10, 34, 200, 2)); }

    void zoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("contained");
        QTest::addColumn<double>("result");
        QTest::newRow("below contained") << 0.1 << 0.5 << 0.5;
        QTest::newRow("inside") << 2.0 << 0.5 << 2.0;
        QTest::newRow("above the top") << 5.0 << 0.5 << 3.0;
        // The upper limit is normally 3, but it gives way when the contained zoom is larger;
        // otherwise the lower limit would lie above the upper one.
        QTest::newRow("contained above 3") << 1.0 << 4.0 << 4.0;
    }
    void zoom()
    {
        QFETCH(double, zoom);
        QFETCH(double, contained);
        QFETCH(double, result);
        QCOMPARE(media::clampZoom(zoom, contained), result);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://video.example/a" << true;
        // Plain http passes for the loopback names; for another host the scheme has to be https.
        QTest::newRow("http on loopback") << "http://127.0.0.1:8080/host/video/1" << true;
        QTest::newRow("http localhost") << "http://localhost/x" << true;
        QTest::newRow("http elsewhere") << "http://video.example/a" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(media::webAddressAllowed(QUrl(url)), allowed);
    }

    void origins()
    {
        // Letter case in the host, the path and the query do not matter for the origin. The port
        // does, as the third check shows.
        QVERIFY(media::sameOrigin(QUrl("https://a.example/x?h=1"), QUrl("https://A.example/y")));
        QVERIFY(!media::sameOrigin(QUrl("https://a.example/"), QUrl("https://b.example/")));
        QVERIFY(!media::sameOrigin(QUrl("http://127.0.0.1:1/"), QUrl("http://127.0.0.1:2/")));
        // User name, password, query and fragment are all removed, so none of them can end up in a
        // log.
        QCOMPARE(media::loggableAddress(QUrl("https://u:p@a.example/v/1?h=secret#t=3")), "https://a.example/v/1");
    }

    void normalised_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("text") << QVariant("05:12 / 20:00") << QVariant("05:12 / 20:00");
        QTest::newRow("true") << QVariant(true) << QVariant("true");
        QTest::newRow("false") << QVariant(false) << QVariant("false");
        // A number could be converted to text, but it is refused: only strings and booleans count
        // as answers.
        QTest::newRow("number") << QVariant(12.5) << QVariant();
        // This QVariant is valid although it holds a null pointer, so a test for validity alone
        // would let it through.
        QTest::newRow("null") << QVariant::fromValue(nullptr) << QVariant();
        QTest::newRow("undefined") << QVariant() << QVariant();
        QTest::newRow("object") << QVariant(QVariantMap{{"a", 1}}) << QVariant();
    }
    void normalised()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, answer);
        const auto got = ScriptHost::normalise(value);
        QCOMPARE(got.has_value(), answer.isValid());
        if (got)
            QCOMPARE(*got, answer.toString());
    }
};

QTEST_GUILESS_MAIN(TestMediaRules)
#include "tst_mediarules.moc"
