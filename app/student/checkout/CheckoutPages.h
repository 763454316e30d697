#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the checkout module's dialogs, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace CheckoutPages {
inline const QString kModule = QStringLiteral("Pexa.Student.Checkout");
inline const QString kTermsDialog = RouteTable::address(kModule, "CartTermsDialogWidget");
inline const QString kFriendCouponChoice = RouteTable::address(kModule, "TypesFriendCoupon");
inline const QString kWriteCodeCoupon = RouteTable::address(kModule, "WriteCodeCoupon");
inline const QString kPaymentStats = RouteTable::address(kModule, "PaymentStats");
inline const QString kInstallmentsSheet = RouteTable::address(kModule, "payment/InstallmentsBottomSheet");
}
