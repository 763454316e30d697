#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"
#include "student/cart/CartController.h"

namespace {
// The checkout page's binding: the cart controller, made on first use.
void cartBinding()
{
    auto &registry = ControllerRegistry::instance();
    if (!registry.isRegistered<CartController>())
        registry.lazyPut<CartController>([] { return new CartController; });
}
} // namespace

// Until checkout lands the route shows the arguments it was opened with.
PEXA_ROUTES(RouteDef{
    routes::confirmation,
    RouteTable::page(QStringLiteral("Pexa.Student.Course"), QStringLiteral("ConfirmationPlaceholder.qml")),
    cartBinding,
    {}})
