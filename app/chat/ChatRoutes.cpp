#include "chat/ChatController.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{routes::chatMessages,
                     RouteTable::page(QStringLiteral("Pexa.Chat"), QStringLiteral("ChatMessages.qml")),
                     ChatBinding::dependencies,
                     {}})
