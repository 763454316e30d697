#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Enums {
Q_NAMESPACE
QML_ELEMENT

// Which kind of items a category-level filter loads.
enum class FilterType { All, Courses, Packages };
Q_ENUM_NS(FilterType)

// Which of the three category levels (section, university, subject).
enum class Levels { level1, level2, level3 };
Q_ENUM_NS(Levels)

// Which sign-in path a request belongs to.
enum class ApiType { LoginWithPassword, LoginWithOtp };
Q_ENUM_NS(ApiType)

// "FilterType.All", "Levels.level2", ...
template<class E>
QString text(E value)
{
    const QMetaEnum m = QMetaEnum::fromType<E>();
    return QString::fromLatin1(m.enumName()) + QLatin1Char('.') + QString::fromLatin1(m.valueToKey(int(value)));
}
}

using FilterType = Enums::FilterType;
using Levels = Enums::Levels;
using ApiType = Enums::ApiType;
