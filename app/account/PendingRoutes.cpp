#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// Pages the drawer and the home page open that are not built yet: each holds
// the placeholder naming it until its page registers the route (and drops its line here).
namespace {
RouteDef placeholder(QLatin1StringView name)
{
    return RouteDef{name, RouteTable::page(QStringLiteral("core/startup/RoutePlaceholder.qml")), {}, {}};
}
} // namespace

PEXA_ROUTES(placeholder(routes::notesStore),

            // The notification router's targets.
            placeholder(routes::chatMessages), placeholder(routes::billingTeacher))
