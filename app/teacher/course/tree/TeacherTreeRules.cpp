/*
 * Gives the tree's pages their short course name, duration texts and way back to the course list,
 * computed from the arguments and translations alone, with no state kept between calls.
 */
#include "teacher/course/tree/TeacherTreeRules.h"

#include "core/router/RouteNames.h"
#include "core/utils/Translation.h"

#include <QVariantMap>

QString TeacherTreeRules::shortName(const QString &name)
{
    qsizetype end = name.indexOf(QLatin1Char(')'));
    if (end < 0)
        end = name.size();
    // "Physics (Grade 10) A" has its first ")" at 17 and the "(" before it at 8, so characters 9
    // to 16 give "Grade 10". Without a "(" the search gives -1 and the start becomes 0. The test
    // for end > 0 matters because a start position of -1 would search from the end of the name.
    const qsizetype start = end > 0 ? name.lastIndexOf(QLatin1Char('('), end - 1) + 1 : 0;
    return name.mid(start, end - start);
}

QString TeacherTreeRules::durationText(const QString &duration)
{
    if (duration.isEmpty())
        return {};
    const QString hr = translate(QStringLiteral("Hr"));
    const QStringList parts = duration.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return duration + hr;
    // Parts after the minutes are dropped: "12:30:45" also gives "12Hr 30Min".
    return parts.at(0) + hr + QLatin1Char(' ') + parts.at(1) + translate(QStringLiteral("Min"));
}

QString TeacherTreeRules::termDurationText(const QString &duration)
{
    if (duration.isEmpty())
        return {};
    const QString hours = QLatin1Char(' ') + translate(QStringLiteral("Hr"));
    const QStringList parts = duration.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return duration + hours;
    return parts.at(0) + hours + QLatin1Char(' ') + parts.at(1) + translate(QStringLiteral("Min"));
}

// The result has two shapes, a plain route name or a map of page and arguments, and whoever
// follows the crumb must accept both.
QVariant TeacherTreeRules::coursesCrumbTarget(bool fromTeacherHome)
{
    if (!fromTeacherHome)
        return QString(routes::seeAllTeacher);
    return QVariantMap{
        {QStringLiteral("page"), QString(routes::seeAllTeacher)},
        {QStringLiteral("arguments"), QVariantMap{{QStringLiteral("title"), QStringLiteral("My Courses")},
                                                  {QStringLiteral("isCourseActive"), false}}}};
}
