#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{routes::storyPageView,
                     RouteTable::page(QStringLiteral("Pexa.Student.Stories"), QStringLiteral("StoryPageView.qml")),
                     {},
                     {}})
