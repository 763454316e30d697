/*
 * Declares the routes of the course, term and lecture forms, giving them all the same binding so
 * that each finds NewCourseController and the element sheets' inputs in the registry.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/course/forms/NewCourseController.h"

namespace {
RouteDef form(QLatin1StringView name, const char *file)
{
    return RouteDef{name,
                    RouteTable::page(QStringLiteral("Pexa.Teacher.Course"), QString::fromLatin1(file)),
                    NewCourseBinding::dependencies,
                    {}};
}
} // namespace

PEXA_ROUTES(form(routes::newCourse, "forms/NewCourse.qml"), form(routes::newSubCourse, "forms/NewSubCourse.qml"),
            form(routes::newLectureCourse, "forms/NewLectureCourse.qml"))
