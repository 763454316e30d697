#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/cart/CartController.h"

// Until checkout lands the route shows the arguments it was opened with.
PEXA_ROUTES(RouteDef{
    routes::confirmation,
    RouteTable::page(QStringLiteral("Pexa.Student.Course"), QStringLiteral("ConfirmationPlaceholder.qml")),
    CartBinding::dependencies,
    {}})
