/*
 * Holds courses, sub-courses, lectures and students as plain values, gathered in lists that
 * NotificationTeacher owns. Ids are optional, so a missing id stays distinct from 0.
 */
#pragma once

#include "models/Record.h"

namespace models::notification_teacher {

struct CoursesTeacher
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<QString> nameAr{};
    PEXA_RECORD(CoursesTeacher)
};

struct SubCourseTeacher
{
    std::optional<qint64> id{};
    Name name{};
    PEXA_RECORD(SubCourseTeacher)
};

struct LecturesTeacher
{
    std::optional<qint64> id{};
    std::optional<QString> nameAr{};
    Name name{};
    PEXA_RECORD(LecturesTeacher)
};

struct StudentsTeacherClass
{
    std::optional<qint64> id{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    PEXA_RECORD(StudentsTeacherClass)
};

// The target groups of the teacher's notification center.
struct NotificationTeacher
{
    // Plain lists start empty, so an absent group and an empty one look the same to code using the
    // struct.
    QList<CoursesTeacher> courses{};
    QList<SubCourseTeacher> subCourses{};
    QList<LecturesTeacher> classes{};
    QList<StudentsTeacherClass> students{};
    PEXA_RECORD(NotificationTeacher)
};

} // namespace models::notification_teacher
