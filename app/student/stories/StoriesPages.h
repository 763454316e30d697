#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the stories module's dialogs, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace StoriesPages {
inline const QString kModule = QStringLiteral("Pexa.Student.Stories");
inline const QString kSubscribeDialog = RouteTable::address(kModule, "SubscribeDialog");
}
