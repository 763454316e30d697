#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Enums {
Q_NAMESPACE
QML_ELEMENT

// Which sign-in path a request belongs to: what the dialog for a number that
// is not registered offers.
enum class ApiType { LoginWithPassword, LoginWithOtp };
Q_ENUM_NS(ApiType)
}

using ApiType = Enums::ApiType;
