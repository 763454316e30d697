/*
 * Text and time rules for the cards, each a pure function of its arguments.
 */
#include "student/catalogue/CardRules.h"

#include <algorithm>

bool CourseCardRules::teacherChipFixed(const QString &firstName, const QString &lastName)
{
    return firstName.size() + lastName.size() >= 18;
}

QString CourseCardRules::shortCourseName(const QString &name)
{
    const qsizetype close = name.indexOf(QLatin1Char(')'));
    if (close < 0)
        return name;
    // "Maths (A) (B)" is cut to "Maths (A" and gives "A".
    const QString before = name.left(close);
    const qsizetype open = before.lastIndexOf(QLatin1Char('('));
    return open < 0 ? before : before.mid(open + 1);
}

QStringList PackageCardRules::badgeParts(qint64 seconds)
{
    // A past time counts as 0; 93784 seconds give "01", "02", "03".
    const qint64 s = std::max<qint64>(0, seconds);
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return {two(s / 86400), two((s / 3600) % 24), two((s / 60) % 60)};
}
