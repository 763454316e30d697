/*
 * Holds the rows as maps, tells views about each change and pages through a source. fetchMore()
 * hands the current generation to requestPage(), whose answer returns through pageReceived() or
 * pageFailed(). Each reset raises the generation, so answers to older requests are dropped. The
 * typed subclass keeps its records parallel to these rows and changes them first.
 */
#include "core/listmodels/RecordListModel.h"

// The page size is at least 1: with 0, an empty page would not count as short and the list would
// never end.
RecordListModel::RecordListModel(QList<QByteArray> roleKeys, int pageSize, QObject *parent)
    : QAbstractListModel(parent), m_roleKeys(std::move(roleKeys)), m_pageSize(qMax(1, pageSize))
{}

int RecordListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const QVariantMap &row = m_rows.at(index.row());
    if (role == RecordRole)
        return row;
    // Field roles follow RecordRole directly, so RecordRole + 3 reads key 2.
    const int key = role - RecordRole - 1;
    if (key < 0 || key >= m_roleKeys.size())
        return {};
    return row.value(QString::fromUtf8(m_roleKeys.at(key)));
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names{{RecordRole, QByteArrayLiteral("record")}};
    for (int i = 0; i < m_roleKeys.size(); ++i)
        names.insert(RecordRole + 1 + i, m_roleKeys.at(i));
    return names;
}

bool RecordListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && hasSource() && !m_atEnd && !m_loading && m_error.isEmpty();
}

void RecordListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Set before the request, because a source may answer at once and its setLoading(false) must
    // come last.
    setLoading(true);
    requestPage(m_page, m_pageSize, m_generation);
}

QVariantMap RecordListModel::get(int row) const { return row >= 0 && row < count() ? m_rows.at(row) : QVariantMap(); }

void RecordListModel::reload()
{
    clearRecords();
    resetRows({}, false);
    fetchMore();
}

void RecordListModel::retry()
{
    // The failed page left m_page unchanged, so the same offset is requested once the error no
    // longer blocks fetching.
    setError({});
    fetchMore();
}

void RecordListModel::pageReceived(int generation, QList<QVariantMap> rows)
{
    if (!isCurrent(generation))
        return;
    // With a page size of 10, 7 rows end the list; a total of exactly 20 needs a third, empty page
    // to find the end.
    const bool last = rows.size() < m_pageSize;
    ++m_page;
    // Rows are added while loading is still true, and the end is set before it clears, so a view
    // reacting to the insertion cannot request another page too early.
    appendRows(std::move(rows));
    setAtEnd(last);
    setLoading(false);
}

void RecordListModel::pageFailed(int generation, const QString &error)
{
    if (!isCurrent(generation))
        return;
    // Without a reason the failure would read as "no error" and fetch again.
    setError(error.isEmpty() ? QStringLiteral("page could not be read") : error);
    setLoading(false);
}

void RecordListModel::appendRows(QList<QVariantMap> rows)
{
    if (rows.isEmpty())
        return;
    // Qt takes an inclusive last row: 5 rows added to 10 span 10 to 14.
    beginInsertRows({}, count(), count() + int(rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
    Q_EMIT countChanged();
}

void RecordListModel::resetRows(QList<QVariantMap> rows, bool complete)
{
    const int before = count();
    const bool wasLoading = m_loading, wasAtEnd = m_atEnd, hadError = !m_error.isEmpty();
    // Makes any page still on its way stale before the rows change.
    ++m_generation;
    beginResetModel();
    m_rows = std::move(rows);
    m_page = 0;
    // A view may ask for more while it handles the reset: the paging state
    // must be the new one by then.
    m_loading = false;
    m_atEnd = complete;
    m_error.clear();
    endResetModel();
    if (wasLoading)
        Q_EMIT loadingChanged();
    if (wasAtEnd != complete)
        Q_EMIT atEndChanged();
    if (hadError)
        Q_EMIT errorChanged();
    if (count() != before)
        Q_EMIT countChanged();
}

void RecordListModel::setRow(int row, QVariantMap map)
{
    QVariantMap &old = m_rows[row];
    QList<int> roles;
    for (int i = 0; i < m_roleKeys.size(); ++i) {
        const QString key = QString::fromUtf8(m_roleKeys.at(i));
        if (old.value(key) != map.value(key))
            roles.append(RecordRole + 1 + i);
    }
    // A map can differ only in a key that has no role; then "record" alone is announced.
    if (roles.isEmpty() && old == map)
        return;
    old = std::move(map);
    roles.prepend(RecordRole);
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, roles);
}

void RecordListModel::insertRowAt(int row, QVariantMap map)
{
    beginInsertRows({}, row, row);
    m_rows.insert(row, std::move(map));
    endInsertRows();
    Q_EMIT countChanged();
}

// Expects at least one map, since an empty list would give a last row before the first.
void RecordListModel::insertRowsAt(int row, QList<QVariantMap> maps)
{
    beginInsertRows({}, row, row + int(maps.size()) - 1);
    for (qsizetype i = 0; i < maps.size(); ++i)
        m_rows.insert(row + i, std::move(maps[i]));
    endInsertRows();
    Q_EMIT countChanged();
}

void RecordListModel::removeRowAt(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    Q_EMIT countChanged();
}

void RecordListModel::moveRowTo(int from, int to)
{
    // Qt names the row before which the moved one lands, counted before the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // QList takes the final index: moving 1 to 3 passes 3 here but 4 to Qt above, while moving 3
    // to 1 passes 1 to both.
    m_rows.move(from, to);
    endMoveRows();
}

void RecordListModel::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT loadingChanged();
}

void RecordListModel::setAtEnd(bool on)
{
    if (m_atEnd == on)
        return;
    m_atEnd = on;
    Q_EMIT atEndChanged();
}

void RecordListModel::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}
