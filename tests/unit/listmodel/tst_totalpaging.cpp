/*
 * Replays short scripts of page replies and removals against a TotalPaging and a list with pages
 * of 25, then compares what they hold. Each case is a list of text steps that replies() parses and
 * applies in order to the same two objects. The list holds the rows while the paging keeps the
 * total and the next page, so a removal has to be reported to both.
 */
#include "core/listmodels/TotalPaging.h"
#include "models/Media.h"

#include <QtTest>

using models::common::Media;

namespace {
// Ids start at 0 on each call and so repeat between pages; the checks use row counts, not ids.
QList<Media> rows(int count)
{
    QList<Media> out;
    for (int i = 0; i < count; ++i) {
        Media m;
        m.id = i;
        out << m;
    }
    return out;
}
} // namespace

// Lists that end at the server's total: what a run of replies and removals leaves.
class TestTotalPaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replies_data()
    {
        // Steps: "page:rows:total" (a total of -1: none sent; rows of -1: no list) or "drop:rows".
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("more");
        QTest::addColumn<QString>("lastTaken"); // Page, NoList, NoTotal
        QTest::newRow("nothing yet") << QStringList{} << 0 << 0 << 0 << false << "";
        QTest::newRow("page 0 of two") << QStringList{"0:25:30"} << 25 << 30 << 1 << true << "Page";
        // The 99 sent with page 1 is ignored: the total stays at the 30 that page 0 gave, and 30
        // rows held means the end.
        QTest::newRow("both pages: the end by the total")
            << QStringList{"0:25:30", "1:5:99"} << 30 << 30 << 2 << false << "Page";
        QTest::newRow("page 0 again starts over")
            << QStringList{"0:25:30", "1:5:30", "0:25:30"} << 25 << 30 << 1 << true << "Page";
        QTest::newRow("page 0 without its total keeps the old one")
            << QStringList{"0:25:30", "0:3:-1"} << 3 << 30 << 1 << true << "NoTotal";
        QTest::newRow("a reply without its list changes nothing")
            << QStringList{"0:25:30", "1:-1:30"} << 25 << 30 << 1 << true << "NoList";
        QTest::newRow("a full page's end is no end") << QStringList{"0:25:50"} << 25 << 50 << 1 << true << "Page";
        // One row less leaves 24 held of 29. The server's rows have shifted against the pages, so
        // the next page is 0 again.
        QTest::newRow("a removal lowers the total and starts over")
            << QStringList{"0:25:30", "drop:1"} << 24 << 29 << 0 << true << "Page";
        // The next page is 0 here too, but 29 held of 29 means there is nothing more to fetch.
        QTest::newRow("a removal from the whole list")
            << QStringList{"0:25:30", "1:5:30", "drop:1"} << 29 << 29 << 0 << false << "Page";
        QTest::newRow("page 0 after a removal lines up again")
            << QStringList{"0:25:30", "drop:1", "0:25:29"} << 25 << 29 << 1 << true << "Page";
    }
    void replies()
    {
        QFETCH(QStringList, steps);
        // Has no page source, so rows arrive only through take().
        RecordList<Media> list(25);
        TotalPaging paging;
        QString lastTaken;
        for (const QString &step : std::as_const(steps)) {
            const QStringList p = step.split(u':');
            if (p.at(0) == QLatin1String("drop")) {
                for (int i = 0; i < p.at(1).toInt(); ++i)
                    list.removeAt(0);
                paging.removed(p.at(1).toInt());
                // Skips the assignment below, so lastTaken keeps the result of the last reply and
                // stays empty if there was none.
                continue;
            }
            const int count = p.at(1).toInt();
            const int total = p.at(2).toInt();
            // Negative numbers in a step become nullopt, which keeps a missing list apart from an
            // empty one and a missing total apart from 0.
            const auto taken = paging.take(list, p.at(0).toInt(), count < 0 ? std::nullopt : std::optional(rows(count)),
                                           total < 0 ? std::nullopt : std::optional<qint64>(total));
            lastTaken = taken == TotalPaging::Taken::Page     ? "Page"
                        : taken == TotalPaging::Taken::NoList ? "NoList"
                                                              : "NoTotal";
        }
        QTEST(list.count(), "held");
        QTEST(paging.total(), "total");
        QTEST(paging.nextPage(), "next");
        // The paging is given the row count on each call, so the answer depends on the list as it
        // is now.
        QTEST(paging.hasMore(list.count()), "more");
        QTEST(lastTaken, "lastTaken");
    }
};

QTEST_GUILESS_MAIN(TestTotalPaging)
#include "tst_totalpaging.moc"
