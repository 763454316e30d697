#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the wallet module's dialogs, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace WalletPages {
inline const QString kModule = QStringLiteral("Pexa.Student.Wallet");
inline const QString kPointPopUp = RouteTable::address(kModule, "PointPopUp");
inline const QString kExistUserTransferBalance = RouteTable::address(kModule, "ExistUserTransferBalance");
inline const QString kJoinActiveClass = RouteTable::address(kModule, "qrscan/JoinActiveClass.qml");
inline const QString kJoinedActiveClass = RouteTable::address(kModule, "qrscan/JoinedActiveClassSuccessfully.qml");
inline const QString kShareCouponSheet = RouteTable::address(kModule, "coupons/ShareCouponFromCart");
}
