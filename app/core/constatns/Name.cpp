/*
 * Converts a two-language text between JSON and its optional sides, and picks the side for a
 * language.
 */
#include "core/constatns/Name.h"

#include "core/utils/Language.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace {
QString textForm(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        const qint64 whole = qint64(d);
        // Whole numbers lose the decimal point: 5.0 gives "5", while 2.5 stays "2.5".
        return double(whole) == d ? QString::number(whole) : QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    default:
        return QString::fromUtf8(QJsonDocument::fromVariant(v.toVariant()).toJson(QJsonDocument::Compact));
    }
}
}

Name Name::fromJson(const QJsonObject &json)
{
    Name n;
    // A missing or null key yields a side that is set but empty, so toJson() then writes "" and
    // not null.
    n.ar = textForm(json.value(QLatin1String("ar")));
    n.en = textForm(json.value(QLatin1String("en")));
    return n;
}

QJsonObject Name::toJson() const
{
    QJsonObject o;
    // Null is written only for a side that was never set.
    o.insert(QLatin1String("ar"), ar ? QJsonValue(*ar) : QJsonValue(QJsonValue::Null));
    o.insert(QLatin1String("en"), en ? QJsonValue(*en) : QJsonValue(QJsonValue::Null));
    return o;
}

QString Name::translated() const { return translated(getLanguage()); }

QString Name::translated(const QString &language) const
{
    // Each language code other than "en" reads the Arabic side. An empty side does not fall back
    // to the other one.
    const auto &side = language == QLatin1String("en") ? en : ar;
    return side.value_or(QString());
}
