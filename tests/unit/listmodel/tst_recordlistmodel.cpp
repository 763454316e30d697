/*
 * Checks a list model of records, both when it is filled whole and when it pages through an
 * asynchronous source. FakeSource builds pages of numbered records and can hold a page behind a
 * Gate, so a test decides when and in which order replies arrive. Tests of row changes mostly
 * start from RowFixture, whose spies are emptied after set-up, so they count what the tested call
 * sends. Results are read both from the records and through data() by role, which catches rows
 * that drift from their records. A slot ending in _data supplies the cases of the slot it is named
 * after.
 */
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
    // Counts pages, not rows: page() multiplies it by limit, so offset 2 with limit 3 stands for
    // the records with ids 7 to 9.
    const int offset;
    const int limit;
    // A signal is not remembered, so this releases just a page() call that is already waiting;
    // opening a gate before the wait begins would have no effect on it.
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// Builds the same record for the same id, so a test can call it again to get the expected value.
// Fields not set here, such as thumb, keep their defaults, and tests rely on thumb being empty.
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
    // Read at each request, so a test can load some pages at once and then set it to false to hold
    // the later ones.
    bool immediate = true;
    QSet<int> failingOffsets; // fail once each
    // In the order of asking, with pending and failed requests included. A test picks the gate to
    // open by its index here, and the shared pointer keeps the gate valid after its page is
    // served.
    QList<std::shared_ptr<Gate>> requests;

    RecordList<Media>::PageSource source()
    {
        // The lambda holds a bare pointer to this object, so the FakeSource must outlive the list
        // that calls it. The tests declare it before the list, which makes it the last of the two
        // to be destroyed.
        return [this](int offset, int limit) { return page(offset, limit); };
    }

    QCoro::Task<models::ReadResult<QList<Media>>> page(int offset, int limit)
    {
        auto gate = std::make_shared<Gate>(offset, limit);
        // Recorded before the wait, so a test sees the request, and can reach its gate, while the
        // page is still held.
        requests.append(gate);
        if (!immediate)
            co_await qCoro(gate.get(), &Gate::opened);
        // remove() returns true only while the offset is in the set, so the first request for the
        // page fails and a retry of it succeeds. The check comes after the gate, so a held page
        // fails when it is opened, not when it is asked for.
        if (failingOffsets.remove(offset))
            co_return models::ReadResult<QList<Media>>{std::nullopt,
                                                       QStringLiteral("data[0].id: expected whole number")};
        QList<Media> rows;
        // Ids start at 1, hence i + 1. With total 7 and limit 3, offset 2 runs i from 6 to 6 and
        // gives the single id 7; with total 6 the same offset starts at the bound and gives an
        // empty page.
        for (int i = offset * limit; i < qMin(total, (offset + 1) * limit); ++i)
            rows.append(media(i + 1));
        co_return models::ReadResult<QList<Media>>{rows, {}};
    }

    QList<int> offsets() const
    {
        // Shows which pages were asked for and in what order; a page asked for twice appears
        // twice.
        QList<int> out;
        for (const auto &g : requests)
            out.append(g->offset);
        return out;
    }
};

// Looks the role up backwards, from name to number, and gives -1 for a name the model does not
// have.
int roleOf(const QAbstractItemModel &model, const QByteArray &name) { return model.roleNames().key(name, -1); }

QList<qint64> idsOf(const RecordList<Media> &list)
{
    QList<qint64> ids;
    // A record without an id shows up as -1, so it breaks the comparison instead of being skipped.
    for (const Media &m : list.records())
        ids.append(m.id.value_or(-1));
    return ids;
}

// The ids the view reads, row by row: the rows must stay in step with the records.
QList<qint64> shownIds(const RecordList<Media> &list)
{
    QList<qint64> ids;
    // Goes through rowCount(), index() and data(), the path a view takes, whereas idsOf reads the
    // records directly. Comparing both with the same expected ids shows a row signal or a cached
    // row that does not match the stored order.
    for (int i = 0; i < list.rowCount(); ++i)
        ids.append(list.data(list.index(i), roleOf(list, "id")).toLongLong());
    return ids;
}

// A list of media(1) … media(n) with a checking view attached and the signals a row change must not send.
struct RowFixture
{
    // Must stay the first member: the tester and the spies are built from its address in
    // declaration order, and are destroyed before it.
    RecordList<Media> list;
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QSignalSpy changed{&list, &QAbstractItemModel::dataChanged};
    QSignalSpy reset{&list, &QAbstractItemModel::modelReset};
    QSignalSpy layout{&list, &QAbstractItemModel::layoutChanged};
    QSignalSpy count{&list, &RecordListModel::countChanged};

    explicit RowFixture(int n)
    {
        QList<Media> all;
        for (int i = 1; i <= n; ++i)
            all.append(media(i));
        list.setRecords(all);
        // Setting the records sends signals of its own. They are dropped here so that a test can
        // expect exact counts, such as one dataChanged for one changed row.
        changed.clear();
        reset.clear();
        count.clear();
    }
    // The roles of the one dataChanged sent, by name.
    QSet<QByteArray> changedRoles() const
    {
        // Needs at least one recorded dataChanged, since at(0) has no fallback; callers check the
        // count first or have just made a change. Argument 2 of the signal is the list of roles,
        // and a set is returned so that their order does not matter.
        QSet<QByteArray> names;
        for (int role : changed.at(0).at(2).value<QList<int>>())
            names.insert(list.roleNames().value(role));
        return names;
    }
};

} // namespace

class TestRecordListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rolesComeFromTheRecordFields()
    {
        RecordList<Media> list;
        // Attached before the records arrive, so the tester also watches the reset that brings
        // them in.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setRecords({media(1), media(2)});
        const auto roles = list.roleNames().values();
        for (const char *key : {"record", "id", "name", "url", "thumb", "icon", "formated_size", "uuid"})
            QVERIFY2(roles.contains(key), key);
        const QModelIndex second = list.index(1);
        // Index 1 is the second row, so the expected values are those of media(2).
        QCOMPARE(list.data(second, roleOf(list, "url")).toString(), QStringLiteral("https://cdn.test/2.png"));
        QCOMPARE(list.data(second, roleOf(list, "id")).toLongLong(), 2);
        QVERIFY(list.data(second, roleOf(list, "thumb")).isNull()); // empty field
        QCOMPARE(list.data(second, RecordListModel::RecordRole).toMap(), media(2).toMap());
        QCOMPARE(list.get(1), media(2).toMap());
        // A row past the end gives an empty map, not a failure.
        QVERIFY(list.get(5).isEmpty());
        QCOMPARE(list.property("count").toInt(), 2);
        QVERIFY(!list.canFetchMore({})); // a whole list, no source
    }

    // The offsets column lists the page requests expected, in order. Six records in pages of three
    // need a third request, because two full pages do not yet tell the model that the list has
    // ended.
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
        // The source answers at once, so each page is in the list by the time fetchMore returns
        // and the loop needs no event processing.
        RecordList<Media> list(pageSize, fake.source());
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The guard stops a model that never reports its end from looping forever; the longest
        // case needs three requests.
        for (int guard = 0; list.canFetchMore({}) && guard < 20; ++guard)
            list.fetchMore({});
        // The attached tester may fetch pages itself. The expected list is the same whoever asks,
        // so a page requested twice would show here.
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
        // Five records in pages of three make the first page a full one, so the list must still
        // offer more after it lands.
        fake.total = 5;
        fake.immediate = false;
        RecordList<Media> list(3, fake.source());
        QSignalSpy loading(&list, &RecordListModel::loadingChanged);
        list.fetchMore({});
        QVERIFY(list.loading());
        QVERIFY(!list.canFetchMore({}));
        // Must be ignored: a second request for the same page would append its rows twice.
        list.fetchMore({}); // a view asking again while it waits
        QCOMPARE(fake.requests.size(), 1);
        fake.requests.at(0)->open();
        // The page may land only after the event loop has run, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(!list.loading());
        // One signal when loading starts and one when it ends; the ignored second fetchMore must
        // add none.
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
        // Pages 0 and 1 were served at once; from here on requests wait, so the next page can
        // still be pending when the reload comes.
        fake.immediate = false;
        list.fetchMore({}); // page 2 on its way
        list.reload();
        // Index 2 is the abandoned page and index 3 the reload's new request for page 0. The gates
        // below are opened by these indexes.
        QCOMPARE(fake.offsets(), (QList<int>{0, 1, 2, 0}));
        QCOMPARE(list.count(), 0);
        QVERIFY(list.loading());
        fake.requests.at(2)->open(); // the old page arrives late
        // Gives the late page its chance to be delivered; without this the checks below could pass
        // merely because nothing had run yet.
        QCoreApplication::processEvents();
        QCOMPARE(list.count(), 0);
        // The late page must not end the loading state either, since that now belongs to the
        // request for page 0.
        QVERIFY(list.loading());
        fake.requests.at(3)->open();
        QTRY_COMPARE(list.count(), 3);
        QCOMPARE(list.records().size(), 3);
        QCOMPARE(list.at(0).id, std::optional<qint64>(1));
        // Counts from the reload on: the two pages loaded before it no longer count.
        QCOMPARE(list.pagesLoaded(), 1);
    }

    void aFailedPageWaitsForRetry()
    {
        FakeSource fake;
        fake.total = 5;
        // Page 1 fails once, so page 0 lands first and its three rows must survive the failure.
        fake.failingOffsets = {1};
        RecordList<Media> list(3, fake.source());
        list.fetchMore({});
        list.fetchMore({});
        QCOMPARE(list.count(), 3);
        QVERIFY(!list.loading());
        QVERIFY(!list.error().isEmpty());
        QVERIFY(!list.canFetchMore({})); // a view would otherwise ask again and again
        // Calling fetchMore directly, without asking canFetchMore, must not get round the wait for
        // retry(): the request count stays at 2.
        list.fetchMore({});
        QCOMPARE(fake.requests.size(), 2);
        list.retry();
        // The retry asks for page 1 again rather than moving on to page 2. It brings ids 4 and 5,
        // a short page, so the list holds 5 rows and is at its end.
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
        // Taken from the source instead of being fixed, because the tester decides how many pages
        // are fetched. Four requests would cover 12 rows, which qMin caps at the 10 that exist.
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
        // One signal for setRecords and one for append, although append added two rows. The spy
        // was attached after the paging, so that is not counted.
        QCOMPARE(count.count(), 2);
        list.clear();
        QCOMPARE(list.count(), 0);
        QVERIFY(list.records().isEmpty());
    }

    // ---- one row ----

    void replaceTellsOnlyTheChangedRoles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QList<QByteArray>>("roles"); // beside "record"; none: nothing is told
        QTest::newRow("the name") << "renamed"
                                  << "https://cdn.test/2.png" << QList<QByteArray>{"name"};
        QTest::newRow("name and address") << "renamed"
                                          << "https://cdn.test/x.png" << QList<QByteArray>{"name", "url"};
        QTest::newRow("the same record") << "file 2"
                                         << "https://cdn.test/2.png" << QList<QByteArray>{};
    }
    void replaceTellsOnlyTheChangedRoles()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QList<QByteArray>, roles);
        RowFixture f(3);
        Media changed = media(2);
        changed.name = name;
        changed.url = url;
        // Returns true for an existing row even when the new record equals the old one; the return
        // value tells that the row exists, not that something changed.
        QVERIFY(f.list.replace(1, changed));
        if (roles.isEmpty()) {
            QCOMPARE(f.changed.size(), 0);
        } else {
            QCOMPARE(f.changed.size(), 1);
            // Arguments 0 and 1 are the first and last index of the changed range; both being row
            // 1 means the neighbouring rows are not redrawn.
            QCOMPARE(f.changed.at(0).at(0).toModelIndex().row(), 1);
            QCOMPARE(f.changed.at(0).at(1).toModelIndex().row(), 1);
            QSet<QByteArray> expected(roles.begin(), roles.end());
            // The "record" role carries the whole record, so it changes with any field and is
            // expected on top of the listed roles.
            expected.insert("record");
            QCOMPARE(f.changedRoles(), expected);
        }
        QCOMPARE(f.list.at(1).name, name);
        QCOMPARE(f.list.data(f.list.index(1), roleOf(f.list, "name")).toString(), name);
        QCOMPARE(f.list.get(1), changed.toMap());
        // A reset or layout change would make a view rebuild its rows, so an edit of one row must
        // send neither.
        QCOMPARE(f.reset.size(), 0);
        QCOMPARE(f.layout.size(), 0);
        QCOMPARE(f.count.size(), 0);
    }

    void updateARowFoundByIdOrPredicate()
    {
        RowFixture f(3);
        QCOMPARE(f.list.indexOfId(3), 2);
        QCOMPARE(f.list.indexOfId(9), -1);
        QCOMPARE(f.list.indexOf([](const Media &m) { return m.name == "file 2"; }), 1);
        QCOMPARE(f.list.indexOf([](const Media &) { return false; }), -1);
        // The lookup gives row 2 for id 3 and the edit is applied to the record in place. Only
        // thumb is touched, so just that role and "record" may be told.
        QVERIFY(f.list.update(f.list.indexOfId(3), [](Media &m) { m.thumb = "https://cdn.test/t.png"; }));
        QCOMPARE(f.changed.size(), 1);
        QCOMPARE(f.changed.at(0).at(0).toModelIndex().row(), 2);
        QCOMPARE(f.changedRoles(), (QSet<QByteArray>{"record", "thumb"}));
        QCOMPARE(f.list.data(f.list.index(2), roleOf(f.list, "thumb")).toString(), QString("https://cdn.test/t.png"));
        QCOMPARE(f.list.at(2).thumb, std::optional<QString>("https://cdn.test/t.png"));
        // Rows that are not there change nothing.
        QVERIFY(!f.list.update(3, [](Media &m) { m.name = "x"; }));
        // Row 3 is one past the last and -1 is what a failed lookup returns, so the result of
        // indexOfId can be passed on without a check of its own. The signal count stays at 1 from
        // the earlier update.
        QVERIFY(!f.list.replace(-1, media(7)));
        QCOMPARE(f.changed.size(), 1);
        QCOMPARE(idsOf(f.list), (QList<qint64>{1, 2, 3}));
    }

    // A reload of a whole list keeps the rows of the same ids and tells only what changed.
    void refreshKeepsTheSameRows_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("same ids, one renamed") << QList<qint64>{1, 2, 3} << false;
        QTest::newRow("one more") << QList<qint64>{1, 2, 3, 4} << true;
        QTest::newRow("other order") << QList<qint64>{2, 1, 3} << true;
        QTest::newRow("one less") << QList<qint64>{1, 2} << true;
    }
    void refreshKeepsTheSameRows()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(bool, replaced);
        RowFixture f(3);
        QList<Media> next;
        for (qint64 id : ids)
            next.append(media(id));
        // Renames the second row whatever its id, so each case needs at least two ids. In "other
        // order" it is the record with id 1 that is renamed.
        next[1].name = QStringLiteral("renamed");
        QCOMPARE(f.list.refresh(next), replaced);
        QCOMPARE(f.reset.size(), replaced ? 1 : 0);
        if (!replaced) {
            QCOMPARE(f.changed.size(), 1); // the renamed row only
            QCOMPARE(f.changed.at(0).at(0).toModelIndex().row(), 1);
            QCOMPARE(f.changedRoles(), (QSet<QByteArray>{"record", "name"}));
        }
        // Whether rows were kept or replaced, the view must end up with the new ids and the new
        // name.
        QCOMPARE(shownIds(f.list), ids);
        QCOMPARE(f.list.get(1).value("name").toString(), QStringLiteral("renamed"));
    }

    void computedRolesFollowTheRecord()
    {
        RecordList<Media> list;
        // The role is registered before the tester and the records, so its name is known from the
        // start. The callback derives it from the record: the first four characters of "file 2"
        // are "file".
        list.setComputedRoles({"shortName"}, [](const Media &m, QVariantMap &row) {
            row.insert(QStringLiteral("shortName"), m.name.left(4));
        });
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setRecords({media(1), media(2)});
        QCOMPARE(list.data(list.index(1), roleOf(list, "shortName")).toString(), QStringLiteral("file"));
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        QVERIFY(list.update(1, [](Media &m) { m.name = QStringLiteral("long name"); }));
        // After the update, "long name" gives "long", so a value computed once and kept would fail
        // here.
        QCOMPARE(list.data(list.index(1), roleOf(list, "shortName")).toString(), QStringLiteral("long"));
        const QList<int> roles = changed.at(0).at(2).value<QList<int>>();
        // shortName is no field of the record, yet it must be told as changed, or a view would go
        // on showing the old text. The untouched url must not be told.
        QVERIFY(roles.contains(roleOf(list, "shortName")));
        QVERIFY(!roles.contains(roleOf(list, "url")));
    }

    // With three rows, an insert is valid at rows 0 to 3, where 3 appends, but a removal only at
    // rows 0 to 2. The row column is also the row the signal must name.
    void insertAndRemove_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("insert at the front") << true << 0 << true << QList<qint64>{10, 1, 2, 3};
        QTest::newRow("insert in the middle") << true << 2 << true << QList<qint64>{1, 2, 10, 3};
        QTest::newRow("insert at the end") << true << 3 << true << QList<qint64>{1, 2, 3, 10};
        QTest::newRow("insert past the end") << true << 4 << false << QList<qint64>{1, 2, 3};
        QTest::newRow("insert before the start") << true << -1 << false << QList<qint64>{1, 2, 3};
        QTest::newRow("remove the first") << false << 0 << true << QList<qint64>{2, 3};
        QTest::newRow("remove the last") << false << 2 << true << QList<qint64>{1, 2};
        QTest::newRow("remove past the end") << false << 3 << false << QList<qint64>{1, 2, 3};
    }
    void insertAndRemove()
    {
        QFETCH(bool, insert);
        QFETCH(int, row);
        QFETCH(bool, done);
        QFETCH(QList<qint64>, ids);
        RowFixture f(3);
        QSignalSpy inserted(&f.list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&f.list, &QAbstractItemModel::rowsRemoved);
        // Both calls return whether the row was valid; a refused one must leave the rows alone and
        // send no signal.
        QCOMPARE(insert ? f.list.insert(row, media(10)) : f.list.removeAt(row), done);
        QSignalSpy &told = insert ? inserted : removed;
        QCOMPARE(told.size(), done ? 1 : 0);
        if (done) {
            // Arguments 1 and 2 are the first and last row of the range, which are equal for a
            // single row.
            QCOMPARE(told.at(0).at(1).toInt(), row);
            QCOMPARE(told.at(0).at(2).toInt(), row);
        }
        // The opposite signal must stay silent, so an insert is not carried out as a removal plus
        // an insertion.
        QCOMPARE((insert ? removed : inserted).size(), 0);
        QCOMPARE(f.count.size(), done ? 1 : 0);
        QCOMPARE(f.list.count(), ids.size());
        QCOMPARE(idsOf(f.list), ids);
        QCOMPARE(shownIds(f.list), ids);
        QCOMPARE(f.reset.size(), 0);
    }

    // Several records at once: one insertion of their rows, in their order.
    void insertSeveral_data()
    {
        QTest::addColumn<bool>("prepend");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("added"); // records 10, 11, …
        QTest::addColumn<bool>("done");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("prepend") << true << 0 << 2 << true << QList<qint64>{10, 11, 1, 2, 3};
        QTest::newRow("prepend nothing") << true << 0 << 0 << true << QList<qint64>{1, 2, 3};
        QTest::newRow("in the middle") << false << 1 << 3 << true << QList<qint64>{1, 10, 11, 12, 2, 3};
        QTest::newRow("at the end") << false << 3 << 2 << true << QList<qint64>{1, 2, 3, 10, 11};
        QTest::newRow("past the end") << false << 4 << 2 << false << QList<qint64>{1, 2, 3};
    }
    void insertSeveral()
    {
        QFETCH(bool, prepend);
        QFETCH(int, row);
        QFETCH(int, added);
        QFETCH(bool, done);
        QFETCH(QList<qint64>, ids);
        RowFixture f(3);
        QSignalSpy inserted(&f.list, &QAbstractItemModel::rowsInserted);
        QList<Media> records;
        for (int i = 0; i < added; ++i)
            records.append(media(10 + i));
        if (prepend)
            f.list.prepend(records);
        else
            QCOMPARE(f.list.insert(row, records), done);
        // An empty insertion succeeds but tells nothing: its last row, row + added - 1, would come
        // before its first.
        const bool told = done && added > 0;
        QCOMPARE(inserted.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(inserted.at(0).at(1).toInt(), row);
            // The last row is inclusive: three records at row 1 fill rows 1 to 3.
            QCOMPARE(inserted.at(0).at(2).toInt(), row + added - 1);
        }
        // One countChanged for the whole batch, not one for each record.
        QCOMPARE(f.count.size(), told ? 1 : 0);
        QCOMPARE(f.list.count(), ids.size());
        QCOMPARE(idsOf(f.list), ids);
        QCOMPARE(shownIds(f.list), ids);
        QCOMPARE(f.reset.size(), 0);
        QCOMPARE(f.changed.size(), 0);
    }

    // The to column is the row the record has after the move, while before counts rows as they
    // were. Moving row 0 to 2 in {1, 2, 3, 4} puts it before old row 3, so before is to + 1 going
    // down and equals to going up.
    void move_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("before"); // the row Qt is told it lands before; -1: nothing told
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("down") << 0 << 2 << true << 3 << QList<qint64>{2, 3, 1, 4};
        QTest::newRow("one down") << 1 << 2 << true << 3 << QList<qint64>{1, 3, 2, 4};
        QTest::newRow("to the end") << 1 << 3 << true << 4 << QList<qint64>{1, 3, 4, 2};
        QTest::newRow("up") << 3 << 1 << true << 1 << QList<qint64>{1, 4, 2, 3};
        QTest::newRow("to the front") << 2 << 0 << true << 0 << QList<qint64>{3, 1, 2, 4};
        QTest::newRow("to its own row") << 1 << 1 << true << -1 << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("past the end") << 1 << 4 << false << -1 << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("from nowhere") << -1 << 2 << false << -1 << QList<qint64>{1, 2, 3, 4};
    }
    void move()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, done);
        QFETCH(int, before);
        QFETCH(QList<qint64>, ids);
        RowFixture f(4);
        QSignalSpy moved(&f.list, &QAbstractItemModel::rowsMoved);
        QCOMPARE(f.list.move(from, to), done);
        // A move onto its own row succeeds without a signal, because Qt does not accept a move
        // that leaves the row where it is.
        QCOMPARE(moved.size(), before < 0 ? 0 : 1);
        if (before >= 0) {
            QCOMPARE(moved.at(0).at(1).toInt(), from);
            QCOMPARE(moved.at(0).at(2).toInt(), from);
            // Arguments 1 and 2 are the moved range, 3 is the target parent and 4 the row it lands
            // before.
            QCOMPARE(moved.at(0).at(4).toInt(), before);
        }
        QCOMPARE(idsOf(f.list), ids);
        QCOMPARE(shownIds(f.list), ids);
        QCOMPARE(f.reset.size(), 0);
        QCOMPARE(f.count.size(), 0);
    }

    // Row changes while a page is on its way: the page still lands, after the rows there are then.
    void aPageArrivingAfterRowChanges()
    {
        FakeSource fake;
        fake.total = 10;
        fake.immediate = false;
        RecordList<Media> list(3, fake.source());
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        list.fetchMore({});
        fake.requests.at(0)->open();
        QTRY_COMPARE(list.count(), 3);
        list.fetchMore({});
        // The tester may have asked for either page before the calls above. A request made while a
        // page is pending is ignored, so the list is the same in both cases.
        QCOMPARE(fake.offsets(), (QList<int>{0, 1}));
        QVERIFY(list.loading());

        // The rows go from {1, 2, 3} to {2, 3}, then {100, 2, 3}, and after the move to {2, 3,
        // 100}. The update finds its record by id because its row has shifted by then.
        QVERIFY(list.removeAt(0));
        QVERIFY(list.insert(0, media(100)));
        QVERIFY(list.update(list.indexOfId(2), [](Media &m) { m.name = "changed"; }));
        QVERIFY(list.move(0, 2));
        QVERIFY(list.loading()); // the page is still expected
        QCOMPARE(fake.requests.size(), 2);

        fake.requests.at(1)->open();
        QTRY_COMPARE(list.count(), 6);
        // The edited rows keep their order and page 1 adds ids 4 to 6 behind them; the record
        // moved to the end stays ahead of the new page.
        QCOMPARE(idsOf(list), (QList<qint64>{2, 3, 100, 4, 5, 6}));
        QCOMPARE(shownIds(list), idsOf(list));
        QCOMPARE(list.at(0).name, QString("changed"));
        QCOMPARE(list.pagesLoaded(), 2);
        QCOMPARE(reset.size(), 0);
        // The next page is asked for by its number, whatever the rows did.
        list.fetchMore({});
        QCOMPARE(fake.offsets().last(), 2);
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
        // Destroys the model while its request is still waiting. The source and the gate live on
        // in fake, so the page can still be released afterwards.
        list.reset();
        fake.requests.at(0)->open();
        QCoreApplication::processEvents();
        // The late page must not lead to another request; the test also depends on its delivery
        // not touching the destroyed list.
        QCOMPARE(fake.requests.size(), 1);
    }
};

// Runs with a QCoreApplication and no GUI, which is enough for the event loop the waiting checks
// use. The .moc include after it is needed because classes with Q_OBJECT are declared in this
// source file.
QTEST_GUILESS_MAIN(TestRecordListModel)
#include "tst_recordlistmodel.moc"
