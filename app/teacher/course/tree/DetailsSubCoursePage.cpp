#include "teacher/course/tree/DetailsSubCoursePage.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/tree/TeacherTreeRules.h"
#include "teacher/course/tree/TreePageOpening.h"

DetailsSubCourseState::DetailsSubCourseState(QObject *parent) : QObject(parent)
{
    m_controller = ControllerRegistry::instance().ensure<CourseTeacherController>();
    connect(m_controller, &CourseTeacherController::updated, this, &DetailsSubCourseState::shownChanged);
    connect(m_controller, &CourseTeacherController::isLoadingChanged, this, &DetailsSubCourseState::shownChanged);
    connect(&constans(), &Constans::teacherTreeFromHomeChanged, this, &DetailsSubCourseState::shownChanged);
    m_subCourseId = constans().teacherSubCourseId();
}

void DetailsSubCourseState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariant id = arguments.value(QStringLiteral("id"));
    if (id.isValid() && !id.isNull() && id.toInt() > 0)
        constans().setTeacherSubCourseId(id.toInt());
    m_subCourseId = constans().teacherSubCourseId();
    Q_EMIT subCourseChanged();
    Q_EMIT shownChanged();
}

void DetailsSubCourseState::setFailed(bool on)
{
    if (m_failed == on)
        return;
    m_failed = on;
    Q_EMIT failedChanged();
}

int DetailsSubCourseState::courseId() const { return constans().teacherCourseId(); }

bool DetailsSubCourseState::headerHeld() const
{
    return m_controller && m_subCourseId > 0 && m_controller->currentSubCourse().id == m_subCourseId;
}

QString DetailsSubCourseState::name() const
{
    return headerHeld() ? m_controller->currentSubCourse().name.translated() : QString();
}

QString DetailsSubCourseState::courseName() const
{
    return headerHeld() ? m_controller->currentSubCourse().courseName.translated() : QString();
}

QString DetailsSubCourseState::title() const { return name(); }

QStringList DetailsSubCourseState::crumbLabels() const
{
    return {translate(QStringLiteral("My Courses")), TeacherTreeRules::shortName(courseName()), name()};
}

QVariantList DetailsSubCourseState::crumbTargets() const
{
    // The last crumb is this page: it does nothing.
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::detailsCourse),
            QString(routes::detailsSubCourse)};
}

QString DetailsSubCourseState::subscribersText() const
{
    if (!m_controller)
        return {};
    const auto &count = m_controller->subCourseDetailsModel().subscribersCount;
    return count ? QString::number(*count) : QString();
}

QString DetailsSubCourseState::durationText() const
{
    if (!m_controller)
        return {};
    return TeacherTreeRules::termDurationText(m_controller->subCourseDetailsModel().duration.value_or(QString()));
}

QString DetailsSubCourseState::lecturesText() const
{
    if (!m_controller || !m_controller->subCourseDetailsModel().lectures)
        return {};
    return QString::number(m_controller->subCourseDetailsModel().lectures->size());
}

void DetailsSubCourseState::start()
{
    if (m_opening || m_subCourseId <= 0 || !m_controller)
        return;
    detach(open(), lcTeacherCourse, "sub-course page opening", Report::Log);
}

QCoro::Task<> DetailsSubCourseState::open()
{
    QPointer<DetailsSubCourseState> self(this);
    QPointer<CourseTeacherController> c = m_controller;
    const int id = m_subCourseId;
    m_opening = true;
    setFailed(false);
    const auto done = finally([self] {
        if (self)
            self->m_opening = false;
    });
    auto opening = teachertree::openInTurn(
        c, c->currentSubCourseDetails(id), [c, id] { return c->SubCourseDetails(id); }, "sub-course header",
        "sub-course lectures");
    const bool opened = co_await std::move(opening);
    if (self && !opened)
        setFailed(true);
}

bool DetailsSubCourseState::openSubscribers()
{
    if (!m_controller || m_controller->isLoading() || !headerHeld())
        return false;
    return Router::instance().toNamed(routes::subscribers,
                                      {{QStringLiteral("record"), m_controller->currentSubCourseMap()},
                                       {QStringLiteral("word"), QString(ItemTypeWords::subCourse)}});
}

bool DetailsSubCourseState::newLecture()
{
    if (m_subCourseId <= 0)
        return false;
    return Router::instance().toNamed(routes::newLectureCourse, {{QStringLiteral("courseName"), courseName()},
                                                                 {QStringLiteral("subCourseName"), name()},
                                                                 {QStringLiteral("subCourseId"), m_subCourseId},
                                                                 {QStringLiteral("isNew"), true}});
}
