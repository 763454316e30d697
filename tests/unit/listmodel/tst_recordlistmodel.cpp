#include "core/listmodels/RecordListModel.h"
#include "models/Media.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroSignal>
#include <QtTest>
#include <memory>

using models::common::Media;

namespace {

// One request of the fake source; the test opens it when the page should arrive.
class Gate : public QObject
{
    Q_OBJECT
public:
    Gate(int offset, int limit) : offset(offset), limit(limit) {}
    const int offset;
    const int limit;
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

Media media(qint64 id)
{
    Media m;
    m.id = id;
    m.name = QStringLiteral("file %1").arg(id);
    m.url = QStringLiteral("https://cdn.test/%1.png").arg(id);
    return m;
}

// Pages of `total` records, served when their gate opens (or at once).
struct FakeSource
{
    int total = 0;
    bool immediate = true;
    QSet<int> failingOffsets; // fail once each
    QList<std::shared_ptr<Gate>> requests;

    RecordList<Media>::PageSource source()
    {
        return [this](int offset, int limit) { return page(offset, limit); };
    }

    QCoro::Task<models::ReadResult<QList<Media>>> page(int offset, int limit)
    {
        auto gate = std::make_shared<Gate>(offset, limit);
        requests.append(gate);
        if (!immediate)
            co_await qCoro(gate.get(), &Gate::opened);
        if (failingOffsets.remove(offset))
            co_return models::ReadResult<QList<Media>>{std::nullopt,
                                                       QStringLiteral("data[0].id: expected whole number")};
        QList<Media> rows;
        for (int i = offset * limit; i < qMin(total, (offset + 1) * limit); ++i)
            rows.append(media(i + 1));
        co_return models::ReadResult<QList<Media>>{rows, {}};
    }

    QList<int> offsets() const
    {
        QList<int> out;
        for (const auto &g : requests)
            out.append(g->offset);
        return out;
    }
};

int roleOf(const QAbstractItemModel &model, const QByteArray &name) { return model.roleNames().key(name, -1); }

} // namespace

class TestRecordListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rolesComeFromTheRecordFields()
    {
        RecordList<Media> list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setRecords({media(1), media(2)});
        const auto roles = list.roleNames().values();
        for (const char *key : {"record", "id", "name", "url", "thumb", "icon", "formated_size", "uuid"})
            QVERIFY2(roles.contains(key), key);
        const QModelIndex second = list.index(1);
        QCOMPARE(list.data(second, roleOf(list, "url")).toString(), QStringLiteral("https://cdn.test/2.png"));
        QCOMPARE(list.data(second, roleOf(list, "id")).toLongLong(), 2);
        QVERIFY(list.data(second, roleOf(list, "thumb")).isNull()); // empty field
        QCOMPARE(list.data(second, RecordListModel::RecordRole).toMap(), media(2).toMap());
        QCOMPARE(list.get(1), media(2).toMap());
        QVERIFY(list.get(5).isEmpty());
        QCOMPARE(list.property("count").toInt(), 2);
        QVERIFY(!list.canFetchMore({})); // a whole list, no source
    }

    void pagesUntilAShortPage_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QList<int>>("offsets");
        QTest::newRow("last page short") << 7 << 3 << QList<int>{0, 1, 2};
        QTest::newRow("exact pages end on an empty one") << 6 << 3 << QList<int>{0, 1, 2};
        QTest::newRow("empty list") << 0 << 3 << QList<int>{0};
        QTest::newRow("one short page") << 2 << 10 << QList<int>{0};
    }

    void pagesUntilAShortPage()
    {
        QFETCH(int, total);
        QFETCH(int, pageSize);
        QFETCH(QList<int>, offsets);
        FakeSource fake;
        fake.total = total;
        RecordList<Media> list(pageSize, fake.source());
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int guard = 0; list.canFetchMore({}) && guard < 20; ++guard)
            list.fetchMore({});
        QCOMPARE(fake.offsets(), offsets);
        for (const auto &g : fake.requests)
            QCOMPARE(g->limit, pageSize);
        QCOMPARE(list.count(), total);
        QVERIFY(list.atEnd());
        QVERIFY(!list.loading());
        for (int i = 0; i < total; ++i)
            QCOMPARE(list.at(i).id, std::optional<qint64>(i + 1)); // in order, none twice
    }

    void loadingWhileAPageIsOnItsWay()
    {
        FakeSource fake;
        fake.total = 5;
        fake.immediate = false;
        RecordList<Media> list(3, fake.source());
        QSignalSpy loading(&list, &RecordListModel::loadingChanged);
        list.fetchMore({});
        QVERIFY(list.loading());
        QVERIFY(!list.canFetchMore({}));
        list.fetchMore({}); // a view asking again while it waits
        QCOMPARE(fake.requests.size(), 1);
        fake.requests.at(0)->open();
        QTRY_VERIFY(!list.loading());
        QCOMPARE(loading.count(), 2);
        QCOMPARE(list.count(), 3);
        QVERIFY(list.canFetchMore({}));
    }

    void reloadDropsThePageOnItsWay()
    {
        FakeSource fake;
        fake.total = 10;
        RecordList<Media> list(3, fake.source());
        list.fetchMore({});
        list.fetchMore({});
        QCOMPARE(list.count(), 6);
        fake.immediate = false;
        list.fetchMore({}); // page 2 on its way
        list.reload();
        QCOMPARE(fake.offsets(), (QList<int>{0, 1, 2, 0}));
        QCOMPARE(list.count(), 0);
        QVERIFY(list.loading());
        fake.requests.at(2)->open(); // the old page arrives late
        QCoreApplication::processEvents();
        QCOMPARE(list.count(), 0);
        QVERIFY(list.loading());
        fake.requests.at(3)->open();
        QTRY_COMPARE(list.count(), 3);
        QCOMPARE(list.records().size(), 3);
        QCOMPARE(list.at(0).id, std::optional<qint64>(1));
        QCOMPARE(list.pagesLoaded(), 1);
    }

    void aFailedPageWaitsForRetry()
    {
        FakeSource fake;
        fake.total = 5;
        fake.failingOffsets = {1};
        RecordList<Media> list(3, fake.source());
        list.fetchMore({});
        list.fetchMore({});
        QCOMPARE(list.count(), 3);
        QVERIFY(!list.loading());
        QVERIFY(!list.error().isEmpty());
        QVERIFY(!list.canFetchMore({})); // a view would otherwise ask again and again
        list.fetchMore({});
        QCOMPARE(fake.requests.size(), 2);
        list.retry();
        QCOMPARE(fake.offsets(), (QList<int>{0, 1, 1}));
        QVERIFY(list.error().isEmpty());
        QCOMPARE(list.count(), 5);
        QVERIFY(list.atEnd());
    }

    // A view attached to the model (the tester asks for more whenever it may).
    void resetAndAppend()
    {
        FakeSource fake;
        fake.total = 10;
        RecordList<Media> list(3, fake.source());
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.fetchMore({});
        const int requests = int(fake.requests.size());
        QCOMPARE(list.count(), qMin(10, 3 * requests)); // each page once, in order
        QSignalSpy count(&list, &RecordListModel::countChanged);
        list.setRecords({media(40)});
        QCOMPARE(list.count(), 1);
        QVERIFY(list.atEnd());
        QCOMPARE(fake.requests.size(), requests); // a whole list asks for no page
        list.append({media(41), media(42)});
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.data(list.index(2), roleOf(list, "id")).toLongLong(), 42);
        QCOMPARE(count.count(), 2);
        list.clear();
        QCOMPARE(list.count(), 0);
        QVERIFY(list.records().isEmpty());
    }

    // The page source outlives nothing it should not: a model that goes away
    // while its page is on the way ignores the page.
    void aModelGoneBeforeItsPageIsSafe()
    {
        FakeSource fake;
        fake.total = 5;
        fake.immediate = false;
        auto list = std::make_unique<RecordList<Media>>(3, fake.source());
        list->fetchMore({});
        list.reset();
        fake.requests.at(0)->open();
        QCoreApplication::processEvents();
        QCOMPARE(fake.requests.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRecordListModel)
#include "tst_recordlistmodel.moc"
