/*
 * Opens the course pages' two notices on the overlay and carries out what the group notice
 * confirms. Each opener packs a DialogRequest, hands it to Overlay and returns the number
 * openDialog gives back. The group notice keeps a callback inside its request; by default that
 * callback is openWhatsappGroup, which looks up the registered CourseController at the moment of
 * the tap, so it judges the course loaded then and not the one loaded when the notice opened.
 */
#include "student/course/blocks/CourseDialogs.h"

#include "core/state/ControllerRegistry.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/course/CoursePages.h"

#include <QQmlEngine>

CourseDialogs &CourseDialogs::instance()
{
    static CourseDialogs *one = new CourseDialogs;
    return *one;
}

CourseDialogs *CourseDialogs::create(QQmlEngine *, QJSEngine *)
{
    CourseDialogs *one = &instance();
    // The engine would otherwise own, and delete, an object returned from a singleton factory. C++
    // callers hold the same object through instance(), so it must outlive the engine.
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

QString CourseDialogs::subscribeBody() { return CoursePages::kSubscribeBody; }

QString CourseDialogs::whatsappSource() { return CoursePages::kWhatsappAlert; }

int CourseDialogs::showSubscribeDialog(int lectureId, int courseId)
{
    return Overlay::instance().openDialog(
        DialogRequest{QStringLiteral("CustomDialog"),
                      {{QStringLiteral("image"), QStringLiteral("assets/images/ic_subscribe.svg")},
                       {QStringLiteral("withImage"), true},
                       {QStringLiteral("body"), subscribeBody()},
                       {QStringLiteral("bodyProperties"),
                        QVariantMap{{QStringLiteral("lectureId"), lectureId}, {QStringLiteral("courseId"), courseId}}}},
                      false,
                      {}});
}

int CourseDialogs::showWhatsappAlert(std::function<void()> onConfirm)
{
    // Calling an empty std::function throws, so the default goes in before the callback is moved
    // into the request.
    if (!onConfirm)
        onConfirm = [] { CourseDialogs::instance().openWhatsappGroup(); };
    return Overlay::instance().openDialog(DialogRequest{QStringLiteral("WindowsDialog"),
                                                        {{QStringLiteral("childSource"), whatsappSource()}},
                                                        false,
                                                        [onConfirm = std::move(onConfirm)](int, const QString &action) {
                                                            // Any other action string leaves the callback unrun.
                                                            if (action == QLatin1String("confirm"))
                                                                onConfirm();
                                                        }});
}

bool CourseDialogs::openWhatsappGroup()
{
    const CourseController *c = ControllerRegistry::instance().findOrNull<CourseController>();
    // No controller, or a course without the purchase mark, counts as not bought. The null test
    // comes first because the second half reads through the pointer.
    if (!c || c->courseDetails().isPurchased.value_or(0) != 1) {
        Overlay::instance().showSnackBar(
            translate(QStringLiteral("sorry you cannot join group before you pay this course")));
        return false;
    }
    return UrlLauncher::instance().tryLaunch(c->courseDetails().whatsappLink.value_or(QString()));
}
