#pragma once

#include "core/services/NetworkService.h"
#include "models/teacher/NotificationTeacherModels.h"

#include <QList>
#include <QString>
#include <QStringList>

// The notification center's decisions, without state: the labels of the
// targets, the summary of a choice, what its selector shows and the form body.
namespace notificationcenter {
// The four target levels, in the order the page shows them and the body carries them.
enum Level { Course = 0, SubCourse = 1, Lecture = 2, Student = 3 };
inline constexpr int kLevels = 4;
inline bool validLevel(int level) { return level >= 0 && level < kLevels; }

// Summaries longer than this are cut on their selector.
inline constexpr qsizetype kSummaryShown = 35;
// Between two names of a summary.
inline constexpr QLatin1StringView kSeparator{"  /  "};

// The labels of a level's items in reply order, in `language` (a course,
// sub-course or lecture by its `en` text for "en", else `ar`; a student as first
// name, a blank, last name, a missing part empty).
QStringList labels(const models::notification_teacher::NotificationTeacher &targets, Level level,
                   const QString &language);
// The ids of a level's items in reply order (a missing id is 0).
QList<qint64> ids(const models::notification_teacher::NotificationTeacher &targets, Level level);
// The chosen labels joined by the separator.
QString summary(const QStringList &chosen);
// The selector's text: the hint while the summary is empty, the summary whole up
// to 35 characters, else its first 35 and "...".
QString shownSummary(const QString &summary, const QString &hint);
// The translation key of the level's tick box and of its selector's title and hint.
QString tickKey(Level level);
QString titleKey(Level level);

// The chosen ids of each level, in the order the body carries them.
struct Choice
{
    bool checked = false;
    QList<qint64> ids;
};
// "title", "body", then "course_ids[n]", "sub_course_ids[n]", "class_ids[n]" and
// "student_ids[n]" for the ticked levels' ids (decimal), in list order.
NetworkService::Fields body(const QString &title, const QString &text, const QList<Choice> &levels);
} // namespace notificationcenter
