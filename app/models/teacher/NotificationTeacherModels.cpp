/*
 * Binds the records for a teacher's notification targets to their JSON keys, one schema() per
 * struct. NotificationTeacher is the root: its lists name the other structs as element types, so
 * their schemas describe the items inside it. Each schema is a function-local static, built on the
 * first call and then shared by reference, which keeps it independent of the start-up order of
 * other globals.
 */
#include "models/teacher/NotificationTeacherModels.h"

namespace models::notification_teacher {

using namespace ::models::rules;

// Keys stand twice: once beside the member and its rule, once in the plain key list. A new or
// renamed key has to be entered in both.
const Schema<CoursesTeacher> &CoursesTeacher::schema()
{
    static const Schema<CoursesTeacher> s{{field<&CoursesTeacher::id, Int>("id"),
                                           field<&CoursesTeacher::name, NameL>("name"),
                                           field<&CoursesTeacher::nameAr, Text>("name_ar")},
                                          {"id", "name", "name_ar"}};
    return s;
}

const Schema<SubCourseTeacher> &SubCourseTeacher::schema()
{
    static const Schema<SubCourseTeacher> s{
        {field<&SubCourseTeacher::id, Int>("id"), field<&SubCourseTeacher::name, NameL>("name")}, {"id", "name"}};
    return s;
}

const Schema<LecturesTeacher> &LecturesTeacher::schema()
{
    // name_ar comes before name here, the reverse of CoursesTeacher.
    static const Schema<LecturesTeacher> s{{field<&LecturesTeacher::id, Int>("id"),
                                            field<&LecturesTeacher::nameAr, Text>("name_ar"),
                                            field<&LecturesTeacher::name, NameL>("name")},
                                           {"id", "name_ar", "name"}};
    return s;
}

const Schema<StudentsTeacherClass> &StudentsTeacherClass::schema()
{
    static const Schema<StudentsTeacherClass> s{{field<&StudentsTeacherClass::id, Int>("id"),
                                                 field<&StudentsTeacherClass::firstName, Text>("first_name"),
                                                 field<&StudentsTeacherClass::lastName, Text>("last_name")},
                                                {"id", "first_name", "last_name"}};
    return s;
}

const Schema<NotificationTeacher> &NotificationTeacher::schema()
{
    // The key "classes" holds LecturesTeacher items, so the JSON word and the struct name differ.
    static const Schema<NotificationTeacher> s{
        {field<&NotificationTeacher::courses, List<CoursesTeacher>>("courses"),
         field<&NotificationTeacher::subCourses, List<SubCourseTeacher>>("sub_courses"),
         field<&NotificationTeacher::classes, List<LecturesTeacher>>("classes"),
         field<&NotificationTeacher::students, List<StudentsTeacherClass>>("students")},
        {"courses", "sub_courses", "classes", "students"}};
    return s;
}

} // namespace models::notification_teacher
