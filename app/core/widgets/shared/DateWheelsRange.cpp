/*
 * Works out the limits and the preselected day of the date wheels, with days passed as {year,
 * month, day} maps. range() and between() build the limits; opening() and openingWithin() move a
 * wanted day into them. The present comes from Clock in local time, so "today" is the user's
 * calendar day.
 */
#include "core/widgets/shared/DateWheelsRange.h"

#include "core/time/Clock.h"

#include <algorithm>

QVariantMap DateWheelsRange::parts(const QDate &date)
{
    return {{QStringLiteral("year"), date.year()},
            {QStringLiteral("month"), date.month()},
            {QStringLiteral("day"), date.day()}};
}

QDate DateWheelsRange::dateOf(const QVariantMap &parts)
{
    // A missing key reads as 0, which makes the date invalid; this is how callers recognise an
    // empty map.
    return QDate(parts.value(QStringLiteral("year")).toInt(), parts.value(QStringLiteral("month")).toInt(),
                 parts.value(QStringLiteral("day")).toInt());
}

QVariantMap DateWheelsRange::range(const QDate &today)
{
    // addYears() falls back to 28 February where the 29th does not exist: 29 February 2024 gives
    // 28 February 2023 as the first day.
    return {{QStringLiteral("today"), parts(today)},
            {QStringLiteral("first"), parts(today.addYears(-1))},
            {QStringLiteral("last"), parts(today.addYears(100))}};
}

QVariantMap DateWheelsRange::range() { return range(Clock::instance().now().toLocalTime().date()); }

QVariantMap DateWheelsRange::opening(const QVariantMap &wanted)
{
    const QVariantMap r = range();
    const QDate first = dateOf(r.value(QStringLiteral("first")).toMap());
    const QDate last = dateOf(r.value(QStringLiteral("last")).toMap());
    QDate date = dateOf(wanted);
    if (!date.isValid())
        date = dateOf(r.value(QStringLiteral("today")).toMap());
    return parts(std::clamp(date, first, last));
}

QVariantMap DateWheelsRange::between(const QVariantMap &firstParts, const QVariantMap &lastParts)
{
    QDate first = dateOf(firstParts);
    QDate last = dateOf(lastParts);
    if (!first.isValid() || !last.isValid())
        return range();
    // std::clamp needs its lower limit first, so reversed limits are swapped.
    if (last < first)
        std::swap(first, last);
    const QDate today = Clock::instance().now().toLocalTime().date();
    return {{QStringLiteral("today"), parts(std::clamp(today, first, last))},
            {QStringLiteral("first"), parts(first)},
            {QStringLiteral("last"), parts(last)}};
}

QVariantMap DateWheelsRange::openingWithin(const QVariantMap &wanted, const QVariantMap &r)
{
    const QDate first = dateOf(r.value(QStringLiteral("first")).toMap());
    const QDate last = dateOf(r.value(QStringLiteral("last")).toMap());
    const QDateTime now = Clock::instance().now().toLocalTime();
    QDate date = dateOf(wanted);
    int hour = wanted.value(QStringLiteral("hour"), -1).toInt();
    int minute = wanted.value(QStringLiteral("minute"), -1).toInt();
    // Without a valid day the time is now's as well, even if `wanted` held an hour. A valid day
    // without a time keeps -1, which the clamps below turn into 00:00.
    if (!date.isValid()) {
        date = now.date();
        hour = now.time().hour();
        minute = now.time().minute();
    }
    // Moves the day alone; the time of day is kept. Limits that are not valid dates leave the day
    // as it is.
    if (first.isValid() && last.isValid())
        date = std::clamp(date, first, last);
    QVariantMap out = parts(date);
    out.insert(QStringLiteral("hour"), std::clamp(hour, 0, 23));
    out.insert(QStringLiteral("minute"), std::clamp(minute, 0, 59));
    return out;
}
