#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// Until the page is built the route holds a placeholder naming it, with the logout.
PEXA_ROUTES(RouteDef{
    routes::homePageTeacher,
    RouteTable::page(QStringLiteral("Pexa.Teacher.Home"), QStringLiteral("TeacherHomePlaceholder.qml")),
    {},
    {}})
