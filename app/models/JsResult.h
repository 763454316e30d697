#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace models {

// What the desktop video page hands back when it closes: whether the video was
// played to its end and the watched text. It travels through the router as a
// map, so a QML page can pass it to Router.back().
struct JsResult
{
    int completed = 0; // 1 when the player showed the end of the video
    QString watched;   // "00:00:00" when completed, else the progress text

    QVariant toVariant() const
    {
        return QVariantMap{{QStringLiteral("completed"), completed}, {QStringLiteral("watched"), watched}};
    }
    // Nothing for a page closed without a result (an invalid or foreign value).
    static std::optional<JsResult> fromVariant(const QVariant &v)
    {
        if (v.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        const QVariantMap m = v.toMap();
        if (!m.contains(QStringLiteral("completed")) || !m.contains(QStringLiteral("watched")))
            return std::nullopt;
        return JsResult{m.value(QStringLiteral("completed")).toInt(), m.value(QStringLiteral("watched")).toString()};
    }
    bool operator==(const JsResult &) const = default;
};
}
