/*
 * Gives the course pages shared access to registered controllers, a strict reader for integer
 * route arguments and one way to open a lecture's chat. It keeps no state of its own: controllers
 * live in ControllerRegistry, and the chat name goes into constans().
 */
#include "student/course/pages/CoursePageSupport.h"

#include "core/controllers/DeepLinkingController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/values/Constans.h"
#include "student/course/CourseController.h"

Q_LOGGING_CATEGORY(lcCoursePages, "pexa.course.pages")

namespace lecture {
void forcePortraitOrientation(const char *who)
{
    qCDebug(lcCoursePages) << who << "asks for portrait only; a desktop window keeps its orientation";
}

CourseController *courseController() { return ControllerRegistry::instance().ensure<CourseController>(); }

void ensureDeepLinking() { ControllerRegistry::instance().ensure<DeepLinkingController>(); }
} // namespace lecture

namespace coursepages {
std::optional<int> givenInt(const QVariantMap &args, const char *key)
{
    const QVariant v = args.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Without the ok check an unreadable text would pass as 0 and look like a real id. "12" gives
    // 12, "abc" gives no value.
    bool ok = false;
    const int value = v.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

void pushChat(qint64 lectureId, const QString &name)
{
    // The name is stored before the navigation, so it is already in place when the chat route
    // opens.
    constans().setChatLectureName(name);
    Router::instance().toNamed(routes::chatMessages, {{QStringLiteral("lectureId"), lectureId},
                                                      {QStringLiteral("title"), name},
                                                      {QStringLiteral("isTeacher"), false},
                                                      {QStringLiteral("fromNotification"), false}});
}
} // namespace coursepages
