#pragma once

#include "core/router/RouteTable.h"

#include <QString>

// The addresses of the subscriptions module's dialogs, each written once; a dialog's
// address names its file as the dialog layer takes it, most without ".qml".
namespace SubscriptionsPages {
inline const QString kModule = QStringLiteral("Pexa.Student.Subscriptions");
inline const QString kLockedCourseSheet = RouteTable::address(kModule, "CouseLockedBottomSheet");
}
