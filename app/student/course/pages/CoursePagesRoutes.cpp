/*
 * Declares the course, sub-course and lecture routes, tying each to its QML page under pages/ in
 * the Pexa.Student.Course module and to the CourseBinding::dependencies they share.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/course/CourseController.h"

namespace {
QUrl coursePage(const char *file)
{
    return RouteTable::page(QStringLiteral("Pexa.Student.Course"), QStringLiteral("pages/") + QLatin1String(file));
}
} // namespace

PEXA_ROUTES(RouteDef{routes::courseDetails, coursePage("CourseDetails.qml"), CourseBinding::dependencies, {}},
            RouteDef{routes::subCourseDetails, coursePage("SubCourseDetails.qml"), CourseBinding::dependencies, {}},
            RouteDef{routes::lectureDetails, coursePage("LectureDetails.qml"), CourseBinding::dependencies, {}})
