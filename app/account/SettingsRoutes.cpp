/*
 * Routes the settings page and the terms page to their QML files, both in the Pexa.Account module.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

namespace {
QUrl settingsPage(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Account"), QLatin1String(file)); }
}

PEXA_ROUTES(RouteDef{routes::setting, settingsPage("Setting.qml"), {}, {}},
            RouteDef{routes::termsAndPolicy, settingsPage("TermsAndPolicy.qml"), {}, {}})
