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

// The level of a category pick: section, university, subject.
enum class Levels { level1, level2, level3 };
Q_ENUM_NS(Levels)

// What a subject pick reloads.
enum class FilterType { All, Courses, Packages };
Q_ENUM_NS(FilterType)
}

using ApiType = Enums::ApiType;
using Levels = Enums::Levels;
using FilterType = Enums::FilterType;
