#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The rows of a drag-and-drop list (DragDropLists.qml): groups of items, laid
// out flat: a group's header row (when the group has a kind) and then its
// items. An item is a card of some `kind` with its record map, or a blank
// item of a height (room to drop after the last card). The view only reports
// moves; the owner applies them here once they are done, and the rows move in
// place (rowsMoved, then dataChanged of the indexes), never a reset.
class DragDropGroups : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY countChanged)

public:
    struct Item
    {
        QString kind; // picks the card; empty for a blank item
        QVariantMap record;
        qreal blankHeight = 0;
        // The card's place in the list its owner built it from (-1: none); kept through moves.
        int sourceIndex = -1;
        bool isBlank() const { return kind.isEmpty(); }
        static Item blank(qreal height) { return Item{{}, {}, height}; }
    };
    struct Group
    {
        QString kind; // the header's card; empty: no header
        QVariantMap record;
        QList<Item> items;
    };

    enum Role {
        KindRole = Qt::UserRole + 1,
        RecordRole,
        GroupIndexRole,
        ItemIndexRole, // the card's place in its group; -1 for a header
        IsHeaderRole,
        IsBlankRole,
        BlankHeightRole,
        SourceIndexRole,
    };

    explicit DragDropGroups(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    int groupCount() const { return int(m_groups.size()); }
    const QList<Group> &groups() const { return m_groups; }
    // Cards of a group, blanks not counted.
    Q_INVOKABLE int cardCount(int group) const;

    void setGroups(const QList<Group> &groups);
    // From QML (tests and hosts): [{kind, record, items: [{kind, record, sourceIndex?} | {blank: height}]}].
    Q_INVOKABLE void setGroupsFrom(const QVariantList &groups);
    // The item ends at `newItem` of `newGroup` (a place among the group's items
    // as they are after it left). False, and nothing changes, for a place that is not there.
    Q_INVOKABLE bool moveItem(int oldItem, int oldGroup, int newItem, int newGroup);
    Q_INVOKABLE bool moveGroup(int oldGroup, int newGroup);
    // One card's record changes in place.
    Q_INVOKABLE bool setRecord(int group, int item, const QVariantMap &record);

    // The flat row of a group's header or item, or -1.
    int rowOf(int group, int item) const;

Q_SIGNALS:
    void countChanged();

private:
    struct Row
    {
        int group;
        int item; // -1: the header
    };
    QList<Row> rows() const;
    int firstRow(int group) const;
    int rowsOf(int group) const;
    void renumber(int fromRow, int toRow);

    QList<Group> m_groups;
    QList<Row> m_rows; // the flat rows of m_groups
};
