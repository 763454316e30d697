/*
 * Exercises catalogue state that is shared across the process: the item type table, the
 * `CatalogueMarks` store with the signals it sends through `CatalogueEvents`, and the countdowns
 * that share one ticker. Marks go in through the singleton, come out as signals and are laid over
 * records loaded afterwards. Countdown boards read the time from the installed clock, and a
 * `ScopedManualClock` lets a test move it with `advance()` instead of waiting. Because the store
 * outlives each test, `cleanup()` resets it.
 */
#include "core/time/Clock.h"
#include "core/values/Constans.h"
#include "models/HomeModels.h"
#include "student/catalogue/CatalogueEvents.h"
#include "student/catalogue/CatalogueMarks.h"
#include "student/catalogue/ItemTypes.h"
#include "student/catalogue/PackageCountdowns.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
models::home::Course course(qint64 id, qint64 inCart, qint64 favourite)
{
    models::home::Course c;
    c.id = id;
    c.inCart = inCart;
    c.isFavorite = favourite;
    return c;
}

// Whole seconds in local time, the form in which expiries are parsed. Milliseconds are lost here,
// so the moment read back may be up to a second earlier than `t`.
QString inLocalTime(const QDateTime &t) { return t.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"); }
} // namespace

class TestCatalogueUnit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt calls this after each test function and each data row. Without it a mark left by one test
    // would be laid over the records of the next.
    void cleanup() { CatalogueMarks::instance().reset(); }

    void everyCodeHasOneRow_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("marked");
        QTest::newRow("package") << 0 << "Package" << 0;
        QTest::newRow("course") << 1 << "Course" << 1;
        QTest::newRow("sub-course") << 2 << "SubCourse" << 2;
        QTest::newRow("lecture") << 3 << "ClassCourse" << 3;
        QTest::newRow("notes") << 4 << "Notes" << 4;
        // Codes 5 and 9 are marked as type 1 because the course's card carries them; 6 has no such
        // parent and keeps its own type. Codes without a row, such as 7 and -1, fall back to the
        // lecture.
        QTest::newRow("attendance marks its course") << 5 << "Attendance" << 1;
        QTest::newRow("sub-course attendance") << 6 << "SubAttendance" << 6;
        QTest::newRow("golden attendance marks its course") << 9 << "GoldenAttendance" << 1;
        QTest::newRow("unknown is a lecture") << 7 << "ClassCourse" << 3;
        QTest::newRow("negative") << -1 << "ClassCourse" << 3;
    }
    void everyCodeHasOneRow()
    {
        QFETCH(int, code);
        QFETCH(QString, word);
        QFETCH(int, marked);
        QCOMPARE(catalogue::cartWord(code), word);
        QCOMPARE(catalogue::markedType(code), marked);
    }

    void favouriteKinds()
    {
        QCOMPARE(catalogue::favouriteType("course"), int(catalogue::Course));
        QCOMPARE(catalogue::favouriteType("sub_course"), int(catalogue::SubCourse));
        QCOMPARE(catalogue::favouriteType("lecture"), int(catalogue::Lecture));
        QCOMPARE(catalogue::favouriteType("teacher"), -1);
    }

    // The store tells each accepted change and lays it over records loaded later.
    void marksAreToldAndLaidOver()
    {
        auto &marks = CatalogueMarks::instance();
        // The spies must exist before the first mark, since a signal sent earlier is not recorded.
        QSignalSpy carts(&CatalogueEvents::instance(), &CatalogueEvents::cartMarked);
        QSignalSpy hearts(&CatalogueEvents::instance(), &CatalogueEvents::favouriteChanged);
        marks.markCart(catalogue::GoldenAttendance, 31, true, CatalogueEvents::Home);
        marks.markFavourite(catalogue::Course, 32, true);
        QCOMPARE(carts.size(), 1);
        QCOMPARE(carts.at(0).at(0).toInt(), int(catalogue::Course)); // the course's card carries it
        QCOMPARE(carts.at(0).at(3).value<CatalogueEvents::Origin>(), CatalogueEvents::Home);
        QCOMPARE(hearts.size(), 1);
        // The mark was made as golden attendance but is found under `Course`, the same type the
        // signal reported.
        QVERIFY(marks.inCart(catalogue::Course, 31) == std::optional<bool>(true));
        QVERIFY(!marks.inCart(catalogue::Package, 31)); // another type, another item

        // 31 should gain the cart mark and 32 the favourite; 33 has no mark and must come through
        // unchanged.
        QList<models::home::Course> loaded{course(31, 0, 0), course(32, 1, 0), course(33, 1, 1)};
        QVERIFY(marks.applyAll(catalogue::Course, loaded));
        QCOMPARE(loaded[0].inCart.value_or(-1), 1);
        QCOMPARE(loaded[1].isFavorite.value_or(-1), 1);
        QCOMPARE(loaded[1].inCart.value_or(-1), 1); // unknown to the store: as loaded
        QCOMPARE(loaded[2].inCart.value_or(-1), 1);
        // The result says whether any record changed, not whether marks exist, so a second pass
        // over the same list returns false.
        QVERIFY(!marks.applyAll(catalogue::Course, loaded)); // nothing left to change

        marks.markCart(catalogue::Course, 31, false);
        // Taking an item out is remembered as false, which differs from the empty optional
        // returned for an item the store knows nothing about.
        QVERIFY(marks.inCart(catalogue::Course, 31) == std::optional<bool>(false));
    }

    // A badge of 0 forgets the in-cart marks quietly; an emptied cart also tells the lists, once.
    void anEmptyCartForgetsTheInCartMarks()
    {
        auto &marks = CatalogueMarks::instance();
        // Start from a count above zero so that the later 0 is a real change.
        constans().setCartCount(2);
        marks.markCart(catalogue::Course, 31, true);
        marks.markFavourite(catalogue::Course, 31, true);
        QSignalSpy cleared(&CatalogueEvents::instance(), &CatalogueEvents::cartCleared);
        constans().setCartCount(0);
        QCOMPARE(cleared.size(), 0);
        QVERIFY(!marks.inCart(catalogue::Course, 31));
        // Forgetting the cart leaves favourites alone, even for the same item.
        QVERIFY(marks.favourite(catalogue::Course, 31) == std::optional<bool>(true));
        marks.markCart(catalogue::Course, 32, true);
        marks.clearCart();
        QCOMPARE(cleared.size(), 1);
        QVERIFY(!marks.inCart(catalogue::Course, 32));
    }

    void countdownsStartFromWholeMinutes_data()
    {
        QTest::addColumn<qint64>("ahead");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<bool>("running");
        // The start is cut down to whole minutes: 4840 s is 80 min 40 s and becomes 4800. That is
        // why 59 s ahead starts at 0 and does not run at all.
        QTest::newRow("1 h 20 min 40 s") << qint64(4840) << qint64(4800) << true;
        QTest::newRow("under a minute") << qint64(59) << qint64(0) << false;
        QTest::newRow("past") << qint64(-3600) << qint64(0) << false;
    }
    void countdownsStartFromWholeMinutes()
    {
        QFETCH(qint64, ahead);
        QFETCH(qint64, start);
        QFETCH(bool, running);
        ScopedManualClock clock;
        PackageCountdowns::Board board;
        QVERIFY(board.start(0, inLocalTime(clock.now().addSecs(ahead))) == std::chrono::seconds(start));
        QCOMPARE(board.running(), running ? 1 : 0);
        QCOMPARE(PackageCountdowns::instance().ticking(), running);
        // An unreadable date gives an empty result, not a zero duration, and leaves the countdown
        // on row 0 as it was.
        QVERIFY(!board.start(1, "next week"));
        QCOMPARE(board.running(), running ? 1 : 0);
    }

    // Two lists, one ticker: each tick takes a second off every running countdown; the ticker stops with the last.
    void oneTickerForEveryList()
    {
        ScopedManualClock clock;
        // Declared before the boards because their callbacks hold references to these lists;
        // locals are destroyed in reverse order, so the lists outlive the boards.
        QList<QPair<int, qint64>> home, seeAll;
        PackageCountdowns::Board a([&](int row, std::chrono::seconds left) { home.append({row, left.count()}); });
        auto b = std::make_unique<PackageCountdowns::Board>([&](int row, std::chrono::seconds left) {
            seeAll.append({row, left.count()});
        });
        a.start(0, inLocalTime(clock.now().addSecs(120)));
        b->start(3, inLocalTime(clock.now().addSecs(60)));
        QCOMPARE(clock.activeTickers(), 1);
        clock.advance(1s);
        QCOMPARE(home, (QList<QPair<int, qint64>>{{0, 119}}));
        QCOMPARE(seeAll, (QList<QPair<int, qint64>>{{3, 59}}));
        // 60 s have now passed: row 3 of the second board reaches 0 and reports it once as its
        // last value, while the first board still has 60 s left.
        clock.advance(59s);
        QCOMPARE(seeAll.last(), (QPair<int, qint64>{3, 0}));
        QCOMPARE(b->running(), 0); // stopped at 0
        // Destroying one board must not stop the shared ticker: after one more second the other
        // stands at 120 - 61 = 59.
        b.reset();
        clock.advance(1s);
        QVERIFY(a.remaining(0) == std::chrono::seconds(59));
        a.stop();
        QCOMPARE(clock.activeTickers(), 0);
        QVERIFY(!PackageCountdowns::instance().ticking());
    }

    // A countdown started under another clock moves to the one installed now.
    void aNewClockGetsItsOwnTicker()
    {
        PackageCountdowns::Board board;
        // Starts under the real clock, so the ticker already belongs to that clock when the manual
        // one is installed below.
        board.start(0, inLocalTime(QDateTime::currentDateTime().addSecs(3600)));
        const QDateTime now = QDateTime::currentDateTime();
        // If, say, 500 ms stayed in, the expiry string would lose them and lie 599.5 s ahead; cut
        // to whole minutes that starts at 540 instead of 600, and the 598 expected below could not
        // be reached.
        ScopedManualClock clock(now.addMSecs(-now.time().msec())); // on a whole second, as expiries are
        board.start(1, inLocalTime(clock.now().addSecs(600)));
        // Starting row 1 must bring the shared ticker over to the manual clock as a single ticker;
        // otherwise `advance()` would not move the countdown.
        QCOMPARE(clock.activeTickers(), 1);
        clock.advance(2s);
        QVERIFY(board.remaining(1) == std::chrono::seconds(598));
    }
};

QTEST_MAIN(TestCatalogueUnit)
#include "tst_catalogue_unit.moc"
