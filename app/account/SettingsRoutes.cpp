#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

namespace {
QUrl settingsPage(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Account"), QLatin1String(file)); }
}

// The profile wizard is not built yet: its route holds a placeholder naming it.
PEXA_ROUTES(RouteDef{routes::setting, settingsPage("Setting.qml"), {}, {}},
            RouteDef{routes::termsAndPolicy, settingsPage("TermsAndPolicy.qml"), {}, {}},
            RouteDef{
                routes::profile, RouteTable::page(QStringLiteral("core/pages/Initial/RoutePlaceholder.qml")), {}, {}})
