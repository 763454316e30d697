#pragma once

#include "core/listmodels/RecordListModel.h"
#include "models/CourseDetailsModels.h"
#include "models/HomeModels.h"

#include <QObject>

class CourseController;

// The course page's lists over the held course: its sub-courses, services,
// paper notes and attendance options, each row with the roles its card shows
// beside the record's fields. A change of the held course (a cart mark, a
// reload of the same course) changes the rows in place; another course
// replaces them.
class ContentRows : public QObject
{
    Q_OBJECT
public:
    explicit ContentRows(CourseController *course);

    RecordListModel *subCourses() { return &m_subCourses; }
    RecordListModel *services() { return &m_services; }
    RecordListModel *notes() { return &m_notes; }
    RecordListModel *attendances() { return &m_attendances; }

    void sync();

private:
    CourseController *m_course;
    RecordList<models::course_details::SubCourse> m_subCourses{1000};
    RecordList<models::course_details::SubCourse> m_services{1000};
    RecordList<models::home::Notes> m_notes{1000};
    RecordList<models::course_details::SubCourse> m_attendances{1000};
};
