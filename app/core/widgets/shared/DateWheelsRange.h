#pragma once

#include <QDate>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The date wheels' days: from the same month and day one year back to one
// hundred years ahead of today (from the installed clock), as {year, month, day}.
class DateWheelsRange : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DateWheelsRange(QObject *parent = nullptr) : QObject(parent) {}

    // {today, first, last}, each {year, month, day}.
    Q_INVOKABLE static QVariantMap range();
    static QVariantMap range(const QDate &today);
    // {today, first, last} for the days from `first` to `last` ({year, month, day}
    // each), today moved into them.
    Q_INVOKABLE static QVariantMap between(const QVariantMap &first, const QVariantMap &last);
    // `wanted` ({year, month, day} or empty for today) moved into the range.
    Q_INVOKABLE static QVariantMap opening(const QVariantMap &wanted);
    // The same within `range` (as range() or between() give it), with the hour
    // and minute: `wanted`'s, else now's when it gave no day.
    Q_INVOKABLE static QVariantMap openingWithin(const QVariantMap &wanted, const QVariantMap &range);
    Q_INVOKABLE static int daysIn(int year, int month) { return QDate(year, month, 1).daysInMonth(); }
    static QVariantMap parts(const QDate &date);
    static QDate dateOf(const QVariantMap &parts);
};
