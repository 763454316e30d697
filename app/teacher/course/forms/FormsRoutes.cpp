#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/course/forms/NewCourseController.h"

PEXA_ROUTES(RouteDef{routes::newCourse,
                     RouteTable::page(QStringLiteral("Pexa.Teacher.Course"), QStringLiteral("forms/NewCourse.qml")),
                     NewCourseBinding::dependencies,
                     {}})
