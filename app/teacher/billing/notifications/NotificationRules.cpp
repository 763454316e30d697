/*
 * Turns the offered targets into labels and ids per level, shortens a choice for display and
 * builds the form fields of a send. labels and ids walk the same list in the same order, so index
 * n in one names the same item as index n in the other. The controller relies on that when it
 * turns chosen positions into ids and names. Nothing is kept between calls.
 */
#include "teacher/billing/notifications/NotificationRules.h"

namespace notificationcenter {
namespace {
using namespace models::notification_teacher;

// An item without an id still takes its place, as 0; skipping it would shift the later ids against
// their labels.
template <class T>
QList<qint64> idsOf(const QList<T> &items)
{
    QList<qint64> out;
    out.reserve(items.size());
    for (const T &item : items)
        out.append(item.id.value_or(0));
    return out;
}

template <class T>
QStringList namesOf(const QList<T> &items, const QString &language)
{
    QStringList out;
    out.reserve(items.size());
    for (const T &item : items)
        out.append(item.name.translated(language));
    return out;
}

// Indexed by Level, so the order must follow the enum; %1 takes the id's index within its level.
const char *const kBodyKeys[kLevels] = {"course_ids[%1]", "sub_course_ids[%1]", "class_ids[%1]", "student_ids[%1]"};
} // namespace

QStringList labels(const NotificationTeacher &targets, Level level, const QString &language)
{
    switch (level) {
    case Course: return namesOf(targets.courses, language);
    case SubCourse: return namesOf(targets.subCourses, language);
    case Lecture: return namesOf(targets.classes, language);
    // Student names are not translated, so `language` has no effect here. The blank stays when a
    // part is missing: first name "Sara" alone gives "Sara ".
    case Student: {
        QStringList out;
        out.reserve(targets.students.size());
        for (const StudentsTeacherClass &s : targets.students)
            out.append(s.firstName.value_or(QString()) + QLatin1Char(' ') + s.lastName.value_or(QString()));
        return out;
    }
    }
    return {};
}

QList<qint64> ids(const NotificationTeacher &targets, Level level)
{
    switch (level) {
    case Course: return idsOf(targets.courses);
    case SubCourse: return idsOf(targets.subCourses);
    case Lecture: return idsOf(targets.classes);
    case Student: return idsOf(targets.students);
    }
    return {};
}

QString summary(const QStringList &chosen) { return chosen.join(kSeparator); }

QString shownSummary(const QString &summary, const QString &hint)
{
    if (summary.isEmpty())
        return hint;
    // A summary of 35 characters stays whole; one of 36 becomes 35 plus the three dots, 38 in all.
    if (summary.size() <= kSummaryShown)
        return summary;
    return summary.left(kSummaryShown) + QStringLiteral("...");
}

QString tickKey(Level level)
{
    // The level is used as an index unchecked, so callers must pass one that validLevel accepts.
    static const char *const keys[kLevels] = {"Course", "Sub-Course", "lectures", "students"};
    return QLatin1String(keys[level]);
}

QString titleKey(Level level)
{
    static const char *const keys[kLevels] = {"Course Name", "SubCourse Name", "Lecture Name", "Student Name"};
    return QLatin1String(keys[level]);
}

NetworkService::Fields body(const QString &title, const QString &text, const QList<Choice> &levels)
{
    NetworkService::Fields fields{{QStringLiteral("title"), title}, {QStringLiteral("body"), text}};
    // The list index is the level. A shorter list leaves the later levels out, and entries past
    // the fourth are ignored.
    for (int level = 0; level < kLevels && level < levels.size(); ++level) {
        const Choice &choice = levels.at(level);
        if (!choice.checked)
            continue;
        // Numbering restarts at 0 for each level: course ids 7 and 9 give course_ids[0]=7 and
        // course_ids[1]=9. A ticked level without ids adds no field.
        for (qsizetype n = 0; n < choice.ids.size(); ++n)
            fields.append({QLatin1String(kBodyKeys[level]).arg(QString::number(n)), QString::number(choice.ids.at(n))});
    }
    return fields;
}
} // namespace notificationcenter
