#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// Until the home is built the route holds its start page: the placeholder, the logout and the chat button.
PEXA_ROUTES(RouteDef{routes::homePageTeacher,
                     RouteTable::page(QStringLiteral("Pexa.Teacher.Home"), QStringLiteral("TeacherStart.qml")),
                     {},
                     {}})
