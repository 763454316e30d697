/*
 * Turns a tap on a course card into either the locked-course sheet or the course page. The origin
 * flags in the shared constans() are written first, so they change even when a locked course ends
 * the call early.
 */
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "student/course/CourseController.h"
#include "student/subscriptions/SubscriptionsController.h"

void SubscriptionsController::openSearchCourse(const QVariantMap &course, int mode)
{
    auto &c = constans();
    if (mode == SearchAdvPage) {
        c.setFromSearchPage(true);
    } else {
        c.setFromSearchPur(true);
        c.setFromSubscription(false);
        c.setFromFav(false);
        c.setFromHome(false);
    }
    const qint64 id = course.value(QStringLiteral("id")).toLongLong();
    // An absent flag counts as open.
    if (course.value(QStringLiteral("is_locked")).toInt() == 1
        || course.value(QStringLiteral("is_blocked")).toInt() == 1) {
        // The locked-course sheet comes with the catalogue cards' controller operations.
        QMetaObject::invokeMethod(this, "showLockedCourse", Q_ARG(qint64, id));
        return;
    }
    c.setCurrentCourseId(int(id));
    if (mode == SubscriptionPage)
        c.setFromSubscription(true);
    // Only the advanced search can keep a raised fromFav here; the other modes lowered it above.
    c.setFromFav(mode == SubscriptionPage ? false : c.fromFav());
    c.setFromHome(false);
    Router::instance().toNamed(routes::courseDetails, {{QStringLiteral("id"), id}});
    // Looked up after the navigation; without a registered CourseController there is no flag to
    // raise.
    if (auto *course = ControllerRegistry::instance().findOrNull<CourseController>())
        course->setIsLoading(true);
}
