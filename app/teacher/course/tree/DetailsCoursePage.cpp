/*
 * Sets the shared tree page up for a course: the base gets the way to read and store the last
 * entered course id, and the two controller loads for header and contents. The getters work their
 * texts out from the controller's records on each call and keep no copy, so the page relies on the
 * change signal to read them again. The name, the subscriber list and the new term wait until the
 * held header is this course's.
 */
#include "teacher/course/tree/DetailsCoursePage.h"

#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/values/Constans.h"
#include "core/utils/Translation.h"
#include "teacher/course/tree/TeacherTreeRules.h"

#include <QQmlComponent>
#include <QQmlEngine>

DetailsCourseState::DetailsCourseState(QObject *parent)
    : TreePageState({[] { return constans().teacherCourseId(); }, [](int id) { constans().setTeacherCourseId(id); },
                     &CourseTeacherController::currentCourseDetails, &CourseTeacherController::CourseDetails,
                     "course header", "course contents"},
                    parent)
{}

// The controller's header can still belong to another course, so the ids must match; asking for an
// id above 0 first keeps a page opened without an id from matching a header whose id is 0.
bool DetailsCourseState::headerHeld() const
{
    return controller() && courseId() > 0 && controller()->currentCourseHeader().id == courseId();
}

QString DetailsCourseState::courseName() const
{
    return headerHeld() ? controller()->currentCourseHeader().name.translated() : QString();
}

QString DetailsCourseState::title() const { return courseName(); }

QStringList DetailsCourseState::crumbLabels() const
{
    return {translate(QStringLiteral("My Courses")), TeacherTreeRules::shortName(courseName())};
}

// One target for each entry of crumbLabels(), in the same order; change both lists together.
QVariantList DetailsCourseState::crumbTargets() const
{
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::detailsCourse)};
}

QString DetailsCourseState::subscribersText() const
{
    if (!controller())
        return {};
    const auto &count = controller()->subCourserDetails().subscribersCount;
    // A count of 0 shows as "0"; a missing count shows as empty text.
    return count ? QString::number(*count) : QString();
}

QString DetailsCourseState::durationText() const
{
    if (!controller())
        return {};
    return TeacherTreeRules::durationText(controller()->subCourserDetails().duration.value_or(QString()));
}

QString DetailsCourseState::termsText() const
{
    if (!controller() || !controller()->subCourserDetails().subCourses)
        return {};
    return QString::number(controller()->subCourserDetails().subCourses->size());
}

bool DetailsCourseState::hasServices() const { return controller() && !controller()->servicesIds().isEmpty(); }

bool DetailsCourseState::openSubscribers()
{
    // The header map goes along as the record, so without this test the list could open for
    // another course.
    if (!headerHeld())
        return false;
    return Router::instance().toNamed(routes::subscribers,
                                      {{QStringLiteral("record"), controller()->currentCourseHeaderMap()},
                                       {QStringLiteral("word"), QStringLiteral("Course")}});
}

bool DetailsCourseState::newTerm()
{
    if (!headerHeld())
        return false;
    return Router::instance().toNamed(routes::newSubCourse, {{QStringLiteral("courseName"), courseName()},
                                                             {QStringLiteral("courseId"), courseId()},
                                                             {QStringLiteral("isNew"), true}});
}

void DetailsCourseState::preloadSubCoursePage()
{
    QQmlEngine *engine = qmlEngine(this);
    const RouteDef *route = RouteTable::instance().find(QString(routes::detailsSubCourse));
    // A second call keeps the component already made, so the page is compiled once for each state;
    // without an engine or a known route nothing is made.
    if (!engine || !route || m_subCoursePage)
        return;
    m_subCoursePage = new QQmlComponent(engine, route->page, QQmlComponent::Asynchronous, this);
}
