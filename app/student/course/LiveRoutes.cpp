#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// Pushed by the teacher's live video action with rtmpLink, streamKey and videoId.
PEXA_ROUTES(RouteDef{routes::streamScreen,
                     RouteTable::page(QStringLiteral("Pexa.Student.Course"), QStringLiteral("StreamScreen.qml")),
                     {},
                     {}})
