#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// Pages the drawer and the home page open that are not built yet: each holds
// the placeholder naming it until its page registers the route (and drops its line here).
namespace {
RouteDef placeholder(QLatin1StringView name, bool notOverItself = false)
{
    return RouteDef{name, RouteTable::page(QStringLiteral("core/startup/RoutePlaceholder.qml")), {}, {}, notOverItself};
}
} // namespace

PEXA_ROUTES( // The notification router's targets.
    placeholder(routes::billingTeacher))
