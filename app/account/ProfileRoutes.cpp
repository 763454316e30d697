#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

namespace {
QUrl accountPage(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Account"), QLatin1String(file)); }
} // namespace

// The profile wizard: its page and the four steps; they use the controllers registered at start-up.
PEXA_ROUTES(RouteDef{routes::profile, accountPage("Profile.qml"), {}, {}},
            RouteDef{routes::basicInformation, accountPage("BasicInformation.qml"), {}, {}},
            RouteDef{routes::alternateData, accountPage("AlternateData.qml"), {}, {}},
            RouteDef{routes::dateOfBirth, accountPage("DateOfBirth.qml"), {}, {}},
            RouteDef{routes::interests, accountPage("Interests.qml"), {}, {}})
