#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the home module's dialogs, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace HomePages {
inline const QString kModule = QStringLiteral("Pexa.Student.Home");
inline const QString kNoteDetailsDialog = RouteTable::address(kModule, "cards/NoteDetailsDialog");
inline const QString kAddToCartToast = RouteTable::address(kModule, "AddToCartToast.qml");
inline const QString kAlertToAddCart = RouteTable::address(kModule, "AlertToAddCartBottomSheet");
inline const QString kChangeLevelSheet = RouteTable::address(kModule, "ChangeLevelBottomSheet");
}
