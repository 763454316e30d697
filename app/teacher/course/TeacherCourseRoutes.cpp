#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/course/TeacherHomeLists.h"

// A course card opens the course page with the teacher home's lists registered.
PEXA_ROUTES(RouteDef{routes::detailsCourse,
                     RouteTable::page(QStringLiteral("Pexa.Teacher.Course"), QStringLiteral("tree/DetailsCourse.qml")),
                     teachercourse::homeListsBinding,
                     {}})
