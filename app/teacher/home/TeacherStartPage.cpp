/*
 * Loads the first pages of courses and active classes for the start page and folds both outcomes
 * into one loading flag and one failed flag. The constructor sets up the controllers and, given a
 * token and a drawer, requests the short profile; start() then runs load().
 */
#include "teacher/home/TeacherStartPage.h"

#include "account/MyDrawerController.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/home/TeacherHomeLog.h"

TeacherStartState::TeacherStartState(QObject *parent) : QObject(parent)
{
    auto &registry = ControllerRegistry::instance();
    m_home = registry.ensure<HomeTeacherController>();
    // The cards and the tree pages rely on it; one that is there stays.
    registry.put(new CourseTeacherController);
    if (!constans().token().isEmpty())
        if (auto *drawer = registry.findOrNull<MyDrawerController>())
            detach(drawer->myprofileShort(), lcTeacherHome, "short profile", Report::Log);
}

void TeacherStartState::start()
{
    // m_loading is true from construction, so it can't serve as this guard: the very first start()
    // would be refused.
    if (m_running || !m_home)
        return;
    detach(load(), lcTeacherHome, "teacher start lists", Report::Log);
}

QCoro::Task<> TeacherStartState::load()
{
    QPointer<TeacherStartState> self(this);
    QPointer<HomeTeacherController> home = m_home;
    m_running = true;
    m_loading = true;
    m_failed = false;
    Q_EMIT loadingChanged();
    // Both pages at once; each is awaited to its end.
    auto courses = reported(home->getCourses(0), lcTeacherHome, "first courses page", Report::Log);
    // A QCoro task runs as soon as it is called, so this request leaves before the courses are
    // awaited.
    auto classes = reported(home->getActiveCourses(0), lcTeacherHome, "first classes page", Report::Log);
    const bool coursesLoaded = co_await std::move(courses);
    const bool classesLoaded = co_await std::move(classes);
    if (!self)
        co_return;
    m_running = false;
    m_loading = false;
    m_failed = !coursesLoaded || !classesLoaded;
    Q_EMIT loadingChanged();
}
