/*
 * Runs tables of sample input through the functions of namespace activeclass and compares what
 * they return. A slot ending in _data fills the rows; Qt Test then calls the slot of the same name
 * once per row, where QFETCH picks up the columns by name. Input goes in as arguments, but the
 * twelve hour text also depends on the stored language, so its test sets one in a fresh
 * TestEnvironment.
 */
#include "TestEnvironment.h"

#include "core/utils/Language.h"
#include "teacher/home/activeclass/ActiveClassRules.h"

#include <QtTest>

using namespace activeclass;

// The active class pages' time, text and address rules.
class TestActiveClassRules : public QObject
{
    Q_OBJECT

    static QDateTime at(int h, int m, int s = 0, int ms = 0)
    {
        // One fixed day for the samples, with a single digit month and day so that padded and
        // unpadded dates differ in showsDays().
        return QDateTime(QDate(2026, 3, 7), QTime(h, m, s, ms));
    }

private Q_SLOTS:
    void roundsDownToTheQuarter_data()
    {
        QTest::addColumn<QDateTime>("given");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("10:07:30") << at(10, 7, 30) << at(10, 0);
        QTest::newRow("on a quarter") << at(10, 15) << at(10, 15);
        // The minute falls to the multiple of 15 at or below it and the smaller units are dropped:
        // 59 - 59 % 15 = 45, so even the last millisecond before 11:00 gives 10:45.
        QTest::newRow("10:59:59.999") << at(10, 59, 59, 999) << at(10, 45);
        QTest::newRow("on the hour") << at(11, 0) << at(11, 0);
    }
    void roundsDownToTheQuarter()
    {
        QFETCH(QDateTime, given);
        QFETCH(QDateTime, expected);
        QCOMPARE(roundDown(given), expected);
        // QDateTime compares moments, so a result moved to UTC would still pass the check above;
        // this one catches a changed time spec.
        QCOMPARE(roundDown(given).timeSpec(), given.timeSpec());
    }

    void movesToTheNextQuarter_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QTime>("expected");
        // Minute 0 moves on a full quarter to 10:15, whereas 15 in the next row stays where it is.
        QTest::newRow("0") << 0 << QTime(10, 15, 20);
        QTest::newRow("15 stays") << 15 << QTime(10, 15, 20);
        QTest::newRow("16") << 16 << QTime(10, 30, 20);
        // Rounding 46 up gives 60, which has to carry into the hour: 10:46:20 becomes 11:00:20.
        QTest::newRow("46") << 46 << QTime(11, 0, 20);
        QTest::newRow("59") << 59 << QTime(11, 0, 20);
    }
    void movesToTheNextQuarter()
    {
        QFETCH(int, minute);
        QFETCH(QTime, expected);
        // Seconds stay.
        QCOMPARE(nextQuarter(at(10, minute, 20)).time(), expected);
    }

    void writesTwelveHourTimes_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        // Hour 0 is written as 12 AM and hour 12 as 12 PM; from 13 on, 12 is taken off, so 14:30
        // becomes 02:30 with a leading zero.
        QTest::newRow("after midnight") << "00:30:00"
                                        << "12:30 AM";
        QTest::newRow("morning") << "09:15:00"
                                 << "09:15 AM";
        QTest::newRow("noon") << "12:00:00"
                              << "12:00 PM";
        QTest::newRow("after noon") << "12:05:00"
                                    << "12:05 PM";
        QTest::newRow("13:00") << "13:00:00"
                               << "01:00 PM";
        QTest::newRow("14:30") << "14:30:00"
                               << "02:30 PM";
        QTest::newRow("without seconds") << "14:30"
                                         << "02:30 PM";
        // Text that doesn't read as a time comes back unchanged instead of empty.
        QTest::newRow("not a time") << "soon"
                                    << "soon";
    }
    void writesTwelveHourTimes()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        // With the English marks (none stored reads as Arabic).
        TestEnvironment env;
        // Set after env is made, since env brings a fresh language store; when env goes out of
        // scope the choice goes with it.
        LanguageStore::instance().setLang(QStringLiteral("en"));
        QCOMPARE(getTime(given), expected);
    }

    void showsDays()
    {
        QCOMPARE(editorDay(at(9, 0)), QStringLiteral("2026/3/7"));
        QCOMPARE(cardDay(at(9, 0)), QStringLiteral("2026/03/07"));
        QCOMPARE(editorDay(QDateTime()), QString());
    }

    void cutsTheLecturesButton_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::newRow("35 whole") << 35 << 35;
        // 36 characters are cut to 35 and three dots follow: 35 + 3 = 38, longer than the uncut
        // text.
        QTest::newRow("36 cut") << 36 << 38;
    }
    void cutsTheLecturesButton()
    {
        QFETCH(int, length);
        QFETCH(int, shown);
        const QString names(length, QLatin1Char('a'));
        const QString text = lecturesButton(names);
        QCOMPARE(text.size(), shown);
        QCOMPARE(text.endsWith(QLatin1String("...")), length > 35);
        QVERIFY(!lecturesButton(QString()).isEmpty());
    }

    void filtersThePrice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // A point is dropped when it comes first or when the text already has one; a letter is
        // dropped without losing the digit after it.
        QTest::newRow("a second point at the end") << "1.5."
                                                   << "1.5";
        QTest::newRow("a point first") << "."
                                       << "";
        QTest::newRow("a letter") << "a1"
                                  << "1";
        QTest::newRow("a number") << "12.75"
                                  << "12.75";
    }
    void filtersThePrice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(priceInput(typed), kept);
    }

    void choosesLectures_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QList<qint64>>("kept");
        // A name that is part of another's is kept: only a repeated id is left out.
        QTest::newRow("Algebra after Algebra II") << QList<qint64>{1, 2} << QStringList{"Algebra II", "Algebra"}
                                                  << "Algebra II  /  Algebra" << QList<qint64>{1, 2};
        QTest::newRow("one") << QList<qint64>{7} << QStringList{"Motion"} << "Motion" << QList<qint64>{7};
        // The third entry repeats id 7, so its name and id are left out, but the separator before
        // it stays at the end of the joined text.
        QTest::newRow("a repeated id") << QList<qint64>{7, 8, 7} << QStringList{"A", "B", "A"} << "A  /  B  /  "
                                       << QList<qint64>{7, 8};
        QTest::newRow("none") << QList<qint64>{} << QStringList{} << "" << QList<qint64>{};
    }
    void choosesLectures()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(QStringList, names);
        QFETCH(QString, joined);
        QFETCH(QList<qint64>, kept);
        QList<Lecture> ticked;
        // Pairs ids and names by position, so a row must give both lists the same length.
        for (qsizetype i = 0; i < ids.size(); ++i)
            ticked.append({ids.at(i), names.at(i)});
        const LectureChoice choice = chooseLectures(ticked);
        QCOMPARE(choice.names, joined);
        QCOMPARE(choice.ids, kept);
    }

    void loadsOnlySafeQrAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loaded");
        // https passes with a remote host, plain http passes for the loopback hosts, and the other
        // rows give an invalid QUrl.
        QTest::newRow("https") << "https://cdn.example.com/qr/7.svg" << true;
        QTest::newRow("loopback http") << "http://127.0.0.1:8080/public/api/active_class_qr/7.svg" << true;
        QTest::newRow("localhost http") << "http://localhost:8080/qr.svg" << true;
        QTest::newRow("other http") << "http://cdn.example.com/qr/7.svg" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("qrc") << "qrc:/assets/images/close.svg" << false;
        QTest::newRow("data") << "data:image/svg+xml;base64,PHN2Zz48L3N2Zz4=" << false;
        QTest::newRow("empty") << "" << false;
    }
    void loadsOnlySafeQrAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, loaded);
        QCOMPARE(qrSource(address).isValid(), loaded);
    }
};

QTEST_GUILESS_MAIN(TestActiveClassRules)
#include "tst_activeclassrules.moc"
