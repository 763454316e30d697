#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QVariantMap>
#include <optional>

class CourseController;

Q_DECLARE_LOGGING_CATEGORY(lcCoursePages)

namespace lecture {
// Asks for portrait-up only; a desktop window has no orientation to lock, so it is logged.
void forcePortraitOrientation(const char *who);
// The registered course controller; one is registered when none is.
CourseController *courseController();
// Makes sure a DeepLinkingController is registered; a registered one is kept.
void ensureDeepLinking();
} // namespace lecture

namespace coursepages {
// A route argument that was given and is not null.
std::optional<int> givenInt(const QVariantMap &args, const char *key);
// The lecture chat page of a lecture.
void pushChat(qint64 lectureId, const QString &name);
} // namespace coursepages
