/*
 * Loads one sub-course for its page and turns the loaded record into values the page can bind to.
 * Arguments come in first, then start() queues the load; the record stays in the shared
 * CourseController, while the cart and favourite flags are copied into the page's own state
 * object. Crumb names and optional parts are worked out from the controller on each read, so its
 * change signals are passed on as crumbsChanged.
 */
#include "student/course/pages/SubCourseDetailsPage.h"

#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "student/course/CourseController.h"
#include "student/course/pages/CoursePageRules.h"
#include "student/course/pages/CoursePageSupport.h"

#include <QTimer>

// ---- page state ----

SubCourseDetailsState::SubCourseDetailsState(QObject *parent)
    : QObject(parent), m_isFavorite(false), m_inCart(false), m_course(lecture::courseController())
{}

// ---- page flow ----

SubCourseDetailsFlow::SubCourseDetailsFlow(QObject *parent) : QObject(parent), m_state(new SubCourseDetailsState(this))
{
    if (auto *c = course()) {
        connect(c, &CourseController::subCourseDetailsChanged, this, &SubCourseDetailsFlow::crumbsChanged);
        connect(c, &CourseController::isLoadingChanged, this, &SubCourseDetailsFlow::crumbsChanged);
    }
}

QVariantMap SubCourseDetailsFlow::parts() const
{
    const CourseController *c = course();
    if (!c)
        return {};
    const auto &d = c->subCourseDetails();
    // Missing attendance and purchase flags count as 0 here, and a missing id tells the rule that
    // no sub-course is loaded.
    const auto p =
        coursepages::subCourseParts(c->isLoading(), d.subCourse.id.has_value(), int(d.lectures.size()),
                                    d.subCourse.hasAttendance.value_or(0), d.subCourse.isPurchased.value_or(0));
    return {{QStringLiteral("noContent"), p.noContent},
            {QStringLiteral("services"), p.services},
            {QStringLiteral("floatingBar"), p.floatingBar}};
}

CourseController *SubCourseDetailsFlow::course() const { return m_state ? m_state->course() : nullptr; }

void SubCourseDetailsFlow::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_subCourseId = coursepages::givenInt(arguments, "subCourseId");
    // A negative id is treated like a missing one, so startUp() falls back to the current
    // sub-course id.
    if (m_subCourseId && *m_subCourseId < 0)
        m_subCourseId.reset();
    m_fromNotification = arguments.value(QStringLiteral("fromNotification")).toBool();
    Q_EMIT argumentsChanged();
}

void SubCourseDetailsFlow::start()
{
    // The zero timer runs startUp() from the event loop, after the caller has returned, and not at
    // all if this object is destroyed first.
    QTimer::singleShot(0, this, [this] { startUp(); });
}

QCoro::Task<> SubCourseDetailsFlow::startUp()
{
    CourseController *c = course();
    if (!c)
        co_return;
    // The page can be closed while the request runs, so the pointer is checked after the wait,
    // before m_state is touched.
    QPointer<SubCourseDetailsFlow> self(this);
    c->setIsLoading(true);
    auto load = reported(c->getSubCourseDetails(m_subCourseId.value_or(constans().currentSubCourseId())), lcCoursePages,
                         "sub-course page load", Report::Log);
    const bool loaded = co_await std::move(load);
    if (!loaded || !self || !m_state)
        co_return;
    const auto &d = c->subCourseDetails();
    m_state->setInCart(d.inCart.value_or(0) == 1);
    m_state->setIsFavorite(d.isFavorite.value_or(0) == 1);
}

QStringList SubCourseDetailsFlow::crumbNames() const
{
    const CourseController *c = course();
    // Two empty names are returned, so the list has two entries before a load as well.
    if (!c || !c->subCourseDetails().subCourse.id)
        return {QString(), QString()};
    const auto &s = c->subCourseDetails().subCourse;
    return {coursepages::shortCourseName(s.courseName), s.name};
}
