#pragma once

#include "core/listmodels/RecordListModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

// What a course or package card shows and does, worked out from its row's
// fields as roles beside them, so a card binds to plain values and a changed
// mark changes only the roles it moves. Texts of the UI language ("KD",
// "Subscribed", "Free") are put together by the card: a language change then
// needs no new rows.
namespace cardroles {

// The chip at the end of the price line.
enum Chip { Subscribed, Price, Free, Hidden };
// What a course card's cart button does.
enum CartAction { Nothing, Remove, OpenPicker, Add };

// A price text that reads as 0; absent or unreadable text is not zero.
bool priceIsZero(const QVariant &text);
// "12.5" → "12.50"; a text that is no number stays as it came.
QString twoDecimals(const QString &text);
// The UI language's side of a bilingual name (a map with "ar" and "en") or a plain text.
QString translatedName(const QVariant &name);

// Course rows: `closed` (locked or blocked: the buttons do nothing), `showsCart`,
// `chip`, `shownPrice` (`price_after_discount` when present, even "0", else
// `price`, two decimals), `homeDiscount` / `listDiscount` (the struck-through
// price on the home feed / elsewhere), `oldPrice` (two decimals),
// `discountText` ("(-20%)") and `cartAction`.
QList<QByteArray> courseRoleNames();
void fillCourse(QVariantMap &row);
bool courseClosed(const QVariantMap &course);
int courseCartAction(const QVariantMap &course);

// Package rows: `showsCart`, `chip`, `shownPrice`, `homeDiscount`,
// `listDiscount` (beside a price chip only), `oldPrice`, `discountText` and
// `showsBadge` (the countdown badge of a package with an end date).
QList<QByteArray> packageRoleNames();
void fillPackage(QVariantMap &row);

// The course card roles on a list of course records; `more`/`extra` add the list's own.
template <models::Record T>
void addCourseRoles(RecordList<T> &list, QList<QByteArray> more = {}, typename RecordList<T>::Compute extra = {})
{
    list.setComputedRoles(courseRoleNames() + more, [extra](const T &record, QVariantMap &row) {
        fillCourse(row);
        if (extra)
            extra(record, row);
    });
}

template <models::Record T>
void addPackageRoles(RecordList<T> &list, QList<QByteArray> more = {}, typename RecordList<T>::Compute extra = {})
{
    list.setComputedRoles(packageRoleNames() + more, [extra](const T &record, QVariantMap &row) {
        fillPackage(row);
        if (extra)
            extra(record, row);
    });
}

// The role `closed` alone (locked or blocked), for found and bought items.
template <models::Record T>
void addClosedRole(RecordList<T> &list)
{
    list.setComputedRoles({QByteArrayLiteral("closed")},
                          [](const T &, QVariantMap &row) { row.insert(QStringLiteral("closed"), courseClosed(row)); });
}

} // namespace cardroles
