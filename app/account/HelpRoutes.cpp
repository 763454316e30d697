/*
 * Registers the contact and help centre pages of the Pexa.Account module, both without a binding.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

namespace {
QUrl helpPage(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Account"), QLatin1String(file)); }
}

PEXA_ROUTES(RouteDef{routes::contactUs, helpPage("ContactUs.qml"), {}, {}},
            RouteDef{routes::helpCenter, helpPage("HelpCenter.qml"), {}, {}})
