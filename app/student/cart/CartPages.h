#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the cart module's dialogs and cards, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace CartPages {
inline const QString kModule = QStringLiteral("Pexa.Student.Cart");
inline const QString kSelectMethodAlert = RouteTable::address(kModule, "SelectMethodAlertDialog");
inline const QString kDeleteCartConfirmation = RouteTable::address(kModule, "DeleteCartWidgetConfirmation");
inline const QString kSorryFriendCoupon = RouteTable::address(kModule, "SorryFriendCoupon");
inline const QString kSuccessfullyPaid = RouteTable::address(kModule, "SuccessfullyPaidDialogWidget");
inline const QString kWithdrawPopUp = RouteTable::address(kModule, "WithdrawPopUp");
inline const QString kWithdrawSureSheet = RouteTable::address(kModule, "WithdrawSureBottomSheet");
inline const QString kWithdrawSheet = RouteTable::address(kModule, "WithdrawBottomSheet");
inline const QString kAddressForm = RouteTable::address(kModule, "AddressFormDialog");
}
