/*
 * Registers the chat pages with the router, pairing each route with its QML page and the binding
 * that provides its controller.
 */
#include "chat/ChatController.h"
#include "chat/ChatTeacherController.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// The first two routes share ChatBinding, so the inbox and the conversation work on the same
// ChatController.
PEXA_ROUTES(RouteDef{routes::chatMessages,
                     RouteTable::page(QStringLiteral("Pexa.Chat"), QStringLiteral("ChatMessages.qml")),
                     ChatBinding::dependencies,
                     {}},
            // The teacher's inbox and a lecture's conversations.
            RouteDef{routes::allChats,
                     RouteTable::page(QStringLiteral("Pexa.Chat"), QStringLiteral("AllChats.qml")),
                     ChatBinding::dependencies,
                     {}},
            RouteDef{routes::chatPage,
                     RouteTable::page(QStringLiteral("Pexa.Chat"), QStringLiteral("ChatPage.qml")),
                     ChatTeacherBinding::dependencies,
                     {}})
