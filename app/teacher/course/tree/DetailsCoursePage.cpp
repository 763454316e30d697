#include "teacher/course/tree/DetailsCoursePage.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "core/utils/Translation.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/tree/TeacherTreeRules.h"
#include "teacher/course/tree/TreePageOpening.h"

DetailsCourseState::DetailsCourseState(QObject *parent) : QObject(parent)
{
    // The start page's one, or one of its own when the page opens without it.
    m_controller = ControllerRegistry::instance().ensure<CourseTeacherController>();
    connect(m_controller, &CourseTeacherController::updated, this, &DetailsCourseState::shownChanged);
    connect(&constans(), &Constans::teacherTreeFromHomeChanged, this, &DetailsCourseState::shownChanged);
    m_courseId = constans().teacherCourseId();
}

void DetailsCourseState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariant id = arguments.value(QStringLiteral("id"));
    if (id.isValid() && !id.isNull() && id.toInt() > 0)
        constans().setTeacherCourseId(id.toInt());
    m_courseId = constans().teacherCourseId();
    Q_EMIT courseChanged();
    Q_EMIT shownChanged();
}

void DetailsCourseState::setFailed(bool on)
{
    if (m_failed == on)
        return;
    m_failed = on;
    Q_EMIT failedChanged();
}

bool DetailsCourseState::headerHeld() const
{
    return m_controller && m_courseId > 0 && m_controller->currentCourseHeader().id == m_courseId;
}

QString DetailsCourseState::courseName() const
{
    return headerHeld() ? m_controller->currentCourseHeader().name.translated() : QString();
}

QString DetailsCourseState::title() const { return courseName(); }

QStringList DetailsCourseState::crumbLabels() const
{
    return {translate(QStringLiteral("My Courses")), TeacherTreeRules::shortName(courseName())};
}

QVariantList DetailsCourseState::crumbTargets() const
{
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::detailsCourse)};
}

QString DetailsCourseState::subscribersText() const
{
    if (!m_controller)
        return {};
    const auto &count = m_controller->subCourserDetails().subscribersCount;
    return count ? QString::number(*count) : QString();
}

QString DetailsCourseState::durationText() const
{
    if (!m_controller)
        return {};
    return TeacherTreeRules::durationText(m_controller->subCourserDetails().duration.value_or(QString()));
}

QString DetailsCourseState::termsText() const
{
    if (!m_controller || !m_controller->subCourserDetails().subCourses)
        return {};
    return QString::number(m_controller->subCourserDetails().subCourses->size());
}

bool DetailsCourseState::hasServices() const { return m_controller && !m_controller->servicesIds().isEmpty(); }

void DetailsCourseState::start()
{
    if (m_opening || m_courseId <= 0 || !m_controller)
        return;
    detach(open(), lcTeacherCourse, "course page opening", Report::Log);
}

QCoro::Task<> DetailsCourseState::open()
{
    QPointer<DetailsCourseState> self(this);
    QPointer<CourseTeacherController> c = m_controller;
    const int id = m_courseId;
    m_opening = true;
    setFailed(false);
    const auto done = finally([self] {
        if (self)
            self->m_opening = false;
    });
    auto opening = teachertree::openInTurn(
        c, c->currentCourseDetails(id), [c, id] { return c->CourseDetails(id); }, "course header", "course contents");
    const bool opened = co_await std::move(opening);
    if (self && !opened)
        setFailed(true);
}

bool DetailsCourseState::openSubscribers()
{
    if (!headerHeld())
        return false;
    return Router::instance().toNamed(routes::subscribers,
                                      {{QStringLiteral("record"), m_controller->currentCourseHeaderMap()},
                                       {QStringLiteral("word"), QStringLiteral("Course")}});
}

bool DetailsCourseState::newTerm()
{
    if (!headerHeld())
        return false;
    return Router::instance().toNamed(routes::newSubCourse, {{QStringLiteral("courseName"), courseName()},
                                                             {QStringLiteral("courseId"), m_courseId},
                                                             {QStringLiteral("isNew"), true}});
}
