/*
 * Takes the course controller from the registry and starts the load of the current courses as a
 * detached task, whose failure is reported as a message.
 */
#include "teacher/course/tree/CurrentCoursesPage.h"

#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "teacher/course/TeacherCourseLog.h"

CurrentCoursesState::CurrentCoursesState(QObject *parent) : QObject(parent)
{
    m_controller = ControllerRegistry::instance().ensure<CourseTeacherController>();
}

void CurrentCoursesState::start()
{
    if (m_controller)
        detach(m_controller->getCurrentCourses(), lcTeacherCourse, "current courses", Report::Message);
}
