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
    return QDate(parts.value(QStringLiteral("year")).toInt(), parts.value(QStringLiteral("month")).toInt(),
                 parts.value(QStringLiteral("day")).toInt());
}

QVariantMap DateWheelsRange::range(const QDate &today)
{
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
