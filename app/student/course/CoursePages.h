#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the course module's dialogs, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace CoursePages {
inline const QString kModule = QStringLiteral("Pexa.Student.Course");
inline const QString kAddOnsPicker = RouteTable::address(kModule, "widgets/WindowsAddationBasket");
inline const QString kAttendanceSheet = RouteTable::address(kModule, "widgets/AttendensBasket");
inline const QString kVideoQrDialog = RouteTable::address(kModule, "lecture/VideoQrDialog");
inline const QString kSubscribeBody = RouteTable::address(kModule, "blocks/SubscribeDialogWidget");
inline const QString kWhatsappAlert = RouteTable::address(kModule, "blocks/WhatsappAlertDialog");
inline const QString kStreamDisconnected = RouteTable::address(kModule, "StreamDisconnectedBackdrop");
inline const QString kStreamConfirmStop = RouteTable::address(kModule, "StreamConfirmStop");
}
