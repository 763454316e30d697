#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the account module's dialogs, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace AccountPages {
inline const QString kModule = QStringLiteral("Pexa.Account");
inline const QString kGiftPopUp = RouteTable::address(kModule, "GiftPopUp");
inline const QString kVerificationCodeSheet = RouteTable::address(kModule, "VerficationCodeBottomSheet");
}
