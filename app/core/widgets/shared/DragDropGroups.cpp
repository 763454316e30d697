/*
 * Lays groups of items out as one flat list of rows and keeps both forms in step while items and
 * groups are moved. m_groups holds the data; m_rows is rebuilt from it by rows() when the
 * structure changes and tells data() which group and item a row stands for. firstRow(), rowsOf()
 * and rowOf() go the other way, from group and item to row. A move announces itself to the view,
 * changes both lists, ends the announcement and then calls renumber() for the rows whose indexes
 * shifted.
 */
#include "core/widgets/shared/DragDropGroups.h"

#include <algorithm>

DragDropGroups::DragDropGroups(QObject *parent) : QAbstractListModel(parent) {}

QList<DragDropGroups::Row> DragDropGroups::rows() const
{
    // Item -1 stands for a group's header, and a group without a kind has none. A group of kind
    // "A" with two items, then one without a kind and with one item, give {0,-1}, {0,0}, {0,1},
    // {1,0}.
    QList<Row> out;
    for (int g = 0; g < m_groups.size(); ++g) {
        if (!m_groups.at(g).kind.isEmpty())
            out.append(Row{g, -1});
        for (int i = 0; i < m_groups.at(g).items.size(); ++i)
            out.append(Row{g, i});
    }
    return out;
}

int DragDropGroups::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int DragDropGroups::firstRow(int group) const
{
    // In that example firstRow(1) is 3. A group past the end gives the total number of rows.
    int n = 0;
    for (int g = 0; g < group && g < m_groups.size(); ++g)
        n += rowsOf(g);
    return n;
}

int DragDropGroups::rowsOf(int group) const
{
    // `group` must be a valid index; it is not checked here.
    const Group &g = m_groups.at(group);
    return int(g.items.size()) + (g.kind.isEmpty() ? 0 : 1);
}

int DragDropGroups::rowOf(int group, int item) const
{
    if (group < 0 || group >= m_groups.size())
        return -1;
    const Group &g = m_groups.at(group);
    const int header = g.kind.isEmpty() ? 0 : 1;
    // A negative item asks for the header's row; -1 comes back when the group shows none.
    if (item < 0)
        return header ? firstRow(group) : -1;
    if (item >= g.items.size())
        return -1;
    return firstRow(group) + header + item;
}

QVariant DragDropGroups::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row r = m_rows.at(index.row());
    const Group &g = m_groups.at(r.group);
    const bool header = r.item < 0;
    switch (role) {
    case KindRole: return header ? g.kind : g.items.at(r.item).kind;
    case RecordRole: return header ? g.record : g.items.at(r.item).record;
    case GroupIndexRole: return r.group;
    case ItemIndexRole: return r.item;
    case IsHeaderRole: return header;
    case IsBlankRole: return !header && g.items.at(r.item).isBlank();
    case BlankHeightRole: return header ? 0.0 : g.items.at(r.item).blankHeight;
    case SourceIndexRole: return header ? -1 : g.items.at(r.item).sourceIndex;
    default: return {};
    }
}

QHash<int, QByteArray> DragDropGroups::roleNames() const
{
    return {{KindRole, "kind"},
            {RecordRole, "record"},
            {GroupIndexRole, "groupIndex"},
            {ItemIndexRole, "itemIndex"},
            {IsHeaderRole, "isHeader"},
            {IsBlankRole, "isBlank"},
            {BlankHeightRole, "blankHeight"},
            {SourceIndexRole, "sourceIndex"}};
}

int DragDropGroups::cardCount(int group) const
{
    if (group < 0 || group >= m_groups.size())
        return 0;
    const auto &items = m_groups.at(group).items;
    // Blank items take up a row but are not counted as cards.
    return int(std::count_if(items.begin(), items.end(), [](const Item &i) { return !i.isBlank(); }));
}

void DragDropGroups::setGroups(const QList<Group> &groups)
{
    // Read before the reset, so that countChanged goes out only on a real difference.
    const int before = count();
    beginResetModel();
    m_groups = groups;
    m_rows = rows();
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void DragDropGroups::setGroupsFrom(const QVariantList &groups)
{
    QList<Group> out;
    for (const QVariant &gv : groups) {
        const QVariantMap gm = gv.toMap();
        Group g{gm.value(QStringLiteral("kind")).toString(), gm.value(QStringLiteral("record")).toMap(), {}};
        for (const QVariant &iv : gm.value(QStringLiteral("items")).toList()) {
            const QVariantMap im = iv.toMap();
            // The key's presence decides, not its value; a kind, record or sourceIndex beside it
            // is ignored.
            if (im.contains(QStringLiteral("blank")))
                g.items.append(Item::blank(im.value(QStringLiteral("blank")).toReal()));
            else
                g.items.append(Item{im.value(QStringLiteral("kind")).toString(),
                                    im.value(QStringLiteral("record")).toMap(), 0,
                                    im.value(QStringLiteral("sourceIndex"), -1).toInt()});
        }
        out.append(g);
    }
    setGroups(out);
}

void DragDropGroups::renumber(int fromRow, int toRow)
{
    // Callers may pass the rows in either order, and rows outside the model are cut off. In an
    // empty model toRow becomes -1 and nothing is emitted.
    if (fromRow > toRow)
        std::swap(fromRow, toRow);
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, count() - 1);
    // Just the two index roles: kind, record and the rest travel with their row.
    if (fromRow <= toRow)
        Q_EMIT dataChanged(index(fromRow), index(toRow), {GroupIndexRole, ItemIndexRole});
}

bool DragDropGroups::moveItem(int oldItem, int oldGroup, int newItem, int newGroup)
{
    if (oldGroup < 0 || oldGroup >= m_groups.size() || newGroup < 0 || newGroup >= m_groups.size())
        return false;
    if (oldItem < 0 || oldItem >= m_groups.at(oldGroup).items.size())
        return false;
    // newItem counts places after the item has been taken out. For a group of 3 items the highest
    // place is 2 for one of its own and 3 for one from another group.
    const int room = int(m_groups.at(newGroup).items.size()) - (oldGroup == newGroup ? 1 : 0);
    if (newItem < 0 || newItem > room)
        return false;
    if (oldGroup == newGroup && oldItem == newItem)
        return true;
    const int from = rowOf(oldGroup, oldItem);
    // Qt's destination: the row it lands before, counted before the move.
    int destination;
    // With a header at row 0 and items at rows 1 to 3, moving item 0 to place 2 gives 3 + 1 = 4,
    // behind the last item. Moving item 2 to place 0 gives row 1, with nothing added.
    if (oldGroup == newGroup)
        destination = newItem > oldItem ? rowOf(newGroup, newItem) + 1 : rowOf(newGroup, newItem);
    else if (newItem < m_groups.at(newGroup).items.size())
        destination = rowOf(newGroup, newItem);
    else
        destination = firstRow(newGroup) + rowsOf(newGroup);
    // Into the next group's first place without a header: the row stays where it is.
    const bool moves = destination != from && destination != from + 1;
    // Qt refuses a move to the row itself or the one right after it, and endMoveRows() may not
    // follow a refused begin. An item at row 2 whose next group starts at row 3 without a header
    // is such a case: only its indexes change.
    if (moves)
        beginMoveRows({}, from, from, {}, destination);
    // Taken out first, so newItem means the same place here as in the range check above.
    Item moved = m_groups[oldGroup].items.takeAt(oldItem);
    m_groups[newGroup].items.insert(newItem, std::move(moved));
    m_rows = rows();
    if (moves)
        endMoveRows();
    const int to = rowOf(newGroup, newItem);
    if (oldGroup == newGroup) {
        renumber(from, to);
    } else {
        // Items behind the gap and behind the new place both shift, so the span runs to the end of
        // the later group.
        const int end = std::max(firstRow(oldGroup) + rowsOf(oldGroup), firstRow(newGroup) + rowsOf(newGroup)) - 1;
        renumber(std::min(from, to), end);
    }
    return true;
}

bool DragDropGroups::moveGroup(int oldGroup, int newGroup)
{
    if (oldGroup < 0 || oldGroup >= m_groups.size() || newGroup < 0 || newGroup >= m_groups.size())
        return false;
    if (oldGroup == newGroup)
        return true;
    const int first = firstRow(oldGroup);
    const int last = first + rowsOf(oldGroup) - 1;
    // newGroup is the index after the move. With groups of 3, 1 and 2 rows, moving group 0 to 2
    // gives 4 + 2 = 6, past the last row; moving group 2 to 0 gives row 0.
    const int destination = newGroup > oldGroup ? firstRow(newGroup) + rowsOf(newGroup) : firstRow(newGroup);
    // A group with neither header nor items has no rows to move; only its place in m_groups
    // changes.
    const bool rowsMove = last >= first;
    if (rowsMove)
        beginMoveRows({}, first, last, {}, destination);
    m_groups.move(oldGroup, newGroup);
    m_rows = rows();
    if (rowsMove)
        endMoveRows();
    // Measured after the move: each group from the lower to the higher index may have a new
    // number.
    const int a = firstRow(std::min(oldGroup, newGroup));
    const int b = firstRow(std::max(oldGroup, newGroup)) + rowsOf(std::max(oldGroup, newGroup)) - 1;
    renumber(a, b);
    return true;
}

bool DragDropGroups::setRecord(int group, int item, const QVariantMap &record)
{
    // Also checks both indexes for the access below. A negative item means the group's own record,
    // which can be set only if the group shows a header.
    const int row = rowOf(group, item);
    if (row < 0)
        return false;
    QVariantMap &target = item < 0 ? m_groups[group].record : m_groups[group].items[item].record;
    // An equal record counts as success but sends no signal, so the view is not refreshed for
    // nothing.
    if (target == record)
        return true;
    target = record;
    Q_EMIT dataChanged(index(row), index(row), {RecordRole});
    return true;
}
