/*
 * Registers the cart route, tying its name to the Cart.qml page and its controller binding.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/cart/CartController.h"

PEXA_ROUTES(RouteDef{routes::cart,
                     RouteTable::page(QStringLiteral("Pexa.Student.Cart"), QStringLiteral("Cart.qml")),
                     CartBinding::dependencies,
                     {}})
