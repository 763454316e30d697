#include "teacher/course/CourseTeacherController.h"

void CourseTeacherController::setLecture(models::teacher::Lectures lecture)
{
    m_lecture = std::move(lecture);
    Q_EMIT lectureChanged();
}
