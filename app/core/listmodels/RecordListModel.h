#pragma once

#include "models/Record.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>

// A list model over records. Each row is its record's toMap(); every key the
// record writes is a role of that name, and "record" is the whole map.
// Paged lists ask their source for page `offset` (0, 1, 2, ...) of `limit`
// rows; a page shorter than the limit is the last one.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool atEnd READ atEnd NOTIFY atEndChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)

public:
    static constexpr int RecordRole = Qt::UserRole;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // No more after the last page, while a page is on its way, after a failed
    // page (until retry) and without a source.
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

    Q_INVOKABLE QVariantMap get(int row) const;
    // Drops the rows (and any page on its way) and asks for the first page.
    Q_INVOKABLE void reload();
    // Asks again for the page that failed.
    Q_INVOKABLE void retry();

    int count() const { return int(m_rows.size()); }
    bool loading() const { return m_loading; }
    bool atEnd() const { return m_atEnd; }
    QString error() const { return m_error; }
    int pageSize() const { return m_pageSize; }
    // Pages received since the last reload; the offset of the next request.
    int pagesLoaded() const { return m_page; }

Q_SIGNALS:
    void countChanged();
    void loadingChanged();
    void atEndChanged();
    void errorChanged();

protected:
    RecordListModel(QList<QByteArray> roleKeys, int pageSize, QObject *parent);

    virtual bool hasSource() const = 0;
    // Fetches one page and hands it to pageReceived or pageFailed with `generation`.
    virtual QCoro::Task<> requestPage(int offset, int limit, int generation) = 0;
    // Typed side: drops its records with the rows.
    virtual void clearRecords() = 0;

    bool isCurrent(int generation) const { return generation == m_generation; }
    // Roles that are not record fields; set before a view reads the model.
    void addRoleKeys(const QList<QByteArray> &keys) { m_roleKeys.append(keys); }
    void pageReceived(int generation, QList<QVariantMap> rows);
    void pageFailed(int generation, const QString &error);
    void appendRows(QList<QVariantMap> rows);
    // Replaces every row; a page on its way is dropped.
    void resetRows(QList<QVariantMap> rows, bool complete);
    // One row at a time. None of them resets the model or touches the paging
    // state, so a page on its way still lands after the rows there are then.
    // The row numbers are checked by the typed side.
    void setRow(int row, QVariantMap map);
    void insertRowAt(int row, QVariantMap map);
    // Several rows before `row`, told as one insertion.
    void insertRowsAt(int row, QList<QVariantMap> maps);
    void removeRowAt(int row);
    void moveRowTo(int from, int to);

private:
    void setLoading(bool on);
    void setAtEnd(bool on);
    void setError(const QString &error);

    QList<QByteArray> m_roleKeys;
    QList<QVariantMap> m_rows;
    int m_pageSize;
    int m_page = 0;
    int m_generation = 0;
    bool m_loading = false;
    bool m_atEnd = false;
    QString m_error;
};

template <models::Record T>
class RecordList : public RecordListModel
{
public:
    // One page: the records, or the reason none were read.
    using PageSource = std::function<QCoro::Task<models::ReadResult<QList<T>>>(int offset, int limit)>;

    explicit RecordList(int pageSize = 10, PageSource source = {}, QObject *parent = nullptr)
        : RecordListModel(keysOf(), pageSize, parent), m_source(std::move(source))
    {}

    void setPageSource(PageSource source) { m_source = std::move(source); }

    // Roles worked out from a record (what a rule gives for it, a countdown it
    // carries outside its fields): `fill` writes each of `keys` into the row's
    // map. Set before any row and before a view reads the model.
    using Compute = std::function<void(const T &, QVariantMap &)>;
    void setComputedRoles(const QList<QByteArray> &keys, Compute fill)
    {
        addRoleKeys(keys);
        m_compute = std::move(fill);
    }

    const QList<T> &records() const { return m_records; }
    const T &at(qsizetype row) const { return m_records.at(row); }

    // A whole list at once: no paging follows.
    void setRecords(QList<T> records)
    {
        m_records = std::move(records);
        resetRows(mapsOf(m_records), true);
    }
    void append(const QList<T> &records)
    {
        m_records.append(records);
        appendRows(mapsOf(records));
    }
    void clear() { setRecords({}); }
    // A reload of a whole list: the same ids in the same order change their
    // rows in place (only the roles that differ); any other list replaces
    // every row. True when the rows were replaced.
    bool refresh(QList<T> records) requires requires(const T &r) { r.id == r.id; }
    {
        bool same = records.size() == m_records.size();
        for (qsizetype i = 0; same && i < records.size(); ++i)
            same = records.at(i).id == m_records.at(i).id;
        if (!same) {
            setRecords(std::move(records));
            return true;
        }
        for (qsizetype i = 0; i < records.size(); ++i)
            replace(int(i), std::move(records[i]));
        return false;
    }

    // ---- one row ----
    // The row of the first record that `match` takes, or -1.
    template <class Match>
    int indexOf(Match match) const
    {
        for (qsizetype i = 0; i < m_records.size(); ++i)
            if (match(m_records.at(i)))
                return int(i);
        return -1;
    }
    // The row of the record with this id, or -1.
    template <class Id>
    int indexOfId(const Id &id) const requires requires(const T &r)
    {
        r.id == id;
    }
    {
        return indexOf([&id](const T &r) { return r.id == id; });
    }
    // Replaces the record of `row`; dataChanged names only the roles whose
    // values changed (and "record"), and nothing is told when none did.
    bool replace(int row, T record)
    {
        if (!isRow(row))
            return false;
        QVariantMap map = mapOf(record);
        m_records[row] = std::move(record);
        setRow(row, std::move(map));
        return true;
    }
    // Changes the record of `row` in place: `change(T &)`, then as replace.
    template <class Change>
    bool update(int row, Change change)
    {
        if (!isRow(row))
            return false;
        T record = m_records.at(row);
        change(record);
        return replace(row, std::move(record));
    }
    // Inserts before `row` (0 … count()).
    bool insert(int row, T record)
    {
        if (row < 0 || row > count())
            return false;
        QVariantMap map = mapOf(record);
        m_records.insert(row, std::move(record));
        insertRowAt(row, std::move(map));
        return true;
    }
    // Inserts the records before `row` (0 … count()), in their order, as one insertion.
    bool insert(int row, const QList<T> &records)
    {
        if (row < 0 || row > count())
            return false;
        if (records.isEmpty())
            return true;
        for (qsizetype i = 0; i < records.size(); ++i)
            m_records.insert(row + i, records.at(i));
        insertRowsAt(row, mapsOf(records));
        return true;
    }
    // Before the first row (lists held newest first).
    void prepend(const QList<T> &records) { insert(0, records); }
    bool removeAt(int row)
    {
        if (!isRow(row))
            return false;
        m_records.removeAt(row);
        removeRowAt(row);
        return true;
    }
    // Moves the record of `from` so that it ends up at row `to`.
    bool move(int from, int to)
    {
        if (!isRow(from) || !isRow(to))
            return false;
        if (from == to)
            return true;
        m_records.move(from, to);
        moveRowTo(from, to);
        return true;
    }

protected:
    bool hasSource() const override { return bool(m_source); }
    void clearRecords() override { m_records.clear(); }

    QCoro::Task<> requestPage(int offset, int limit, int generation) override
    {
        // The copy keeps the source's captures alive for this request, even
        // when the model goes away before the page arrives.
        const PageSource source = m_source;
        QPointer<RecordListModel> self(this);
        auto task = source(offset, limit);
        models::ReadResult<QList<T>> page = co_await std::move(task);
        if (!self || !isCurrent(generation))
            co_return;
        if (!page.ok()) {
            pageFailed(generation, page.error);
            co_return;
        }
        m_records.append(*page.value);
        pageReceived(generation, mapsOf(*page.value));
    }

private:
    bool isRow(int row) const { return row >= 0 && row < m_records.size(); }
    static QList<QByteArray> keysOf()
    {
        QList<QByteArray> keys;
        for (const auto &write : T::schema().writes)
            keys.append(QByteArray(write.first.key));
        return keys;
    }
    QVariantMap mapOf(const T &record) const
    {
        QVariantMap map = record.toMap();
        if (m_compute)
            m_compute(record, map);
        return map;
    }
    QList<QVariantMap> mapsOf(const QList<T> &records) const
    {
        QList<QVariantMap> maps;
        maps.reserve(records.size());
        for (const T &r : records)
            maps.append(mapOf(r));
        return maps;
    }

    PageSource m_source;
    Compute m_compute;
    QList<T> m_records;
};
