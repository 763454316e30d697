#pragma once

#include "core/listmodels/RecordListModel.h"

#include <QList>

// In-place edits of the rows of a record list that show one item: a mark, a
// countdown or a follow changes those rows' roles, never the list.
namespace rows {

// Changes every row whose record `match` takes (a row whose roles stay the
// same tells nothing); the number of rows it took.
template <models::Record T, class Match, class Change>
int updateWhere(RecordList<T> &list, Match match, Change change)
{
    int taken = 0;
    for (int i = 0; i < list.count(); ++i)
        if (match(list.at(i))) {
            list.update(i, change);
            ++taken;
        }
    return taken;
}

// The rows of the records with this id.
template <models::Record T, class Id, class Change>
int updateId(RecordList<T> &list, const Id &id, Change change)
{
    return updateWhere(
        list, [&id](const T &r) { return r.id.value_or(0) == id; }, std::move(change));
}

template <models::Record T, class Change>
int updateAll(RecordList<T> &list, Change change)
{
    return updateWhere(
        list, [](const T &) { return true; }, std::move(change));
}

// Takes out every row whose record `match` takes; the number of rows it took.
template <models::Record T, class Match>
int removeWhere(RecordList<T> &list, Match match)
{
    int taken = 0;
    for (int i = list.count() - 1; i >= 0; --i)
        if (match(list.at(i))) {
            list.removeAt(i);
            ++taken;
        }
    return taken;
}

template <models::Record T, class Id>
int removeId(RecordList<T> &list, const Id &id)
{
    return removeWhere(list, [&id](const T &r) { return r.id.value_or(0) == id; });
}

// A plain list of records (a record's nested list): the records with this id,
// changed; true when there was one.
template <class T, class Id, class Change>
bool updateIdIn(QList<T> &list, const Id &id, Change change)
{
    bool taken = false;
    for (T &r : list)
        if (r.id.value_or(0) == id) {
            change(r);
            taken = true;
        }
    return taken;
}

} // namespace rows
