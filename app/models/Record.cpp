#include "models/Record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace models {

ReadError::ReadError(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , m_reason(reason)
{
}

void ReadError::prepend(const QString &step)
{
    const bool joined = m_path.isEmpty() || m_path.startsWith(QLatin1Char('['));
    m_path = step + (joined ? QString() : QStringLiteral(".")) + m_path;
}

QString ReadError::message() const
{
    return m_path.isEmpty() ? m_reason : m_path + QStringLiteral(": ") + m_reason;
}

Json parse(const QByteArray &bytes)
{
    Json out = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (out.is_discarded())
        throw ReadError(QStringLiteral("not JSON"));
    return out;
}

Json fromQJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        // QJsonDocument holds whole numbers as integers already; keep that form.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return v.toLongLong();
        return value.toDouble();
    }
    case QJsonValue::String:
        return value.toString().toStdString();
    case QJsonValue::Array: {
        Json out = Json::array();
        for (const QJsonValue &e : value.toArray())
            out.push_back(fromQJson(e));
        return out;
    }
    case QJsonValue::Object: {
        Json out = Json::object();
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out[it.key().toStdString()] = fromQJson(it.value());
        return out;
    }
    default:
        return nullptr;
    }
}

QByteArray toBytes(const Json &json)
{
    const std::string s = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QVariant toVariant(const Json &json)
{
    switch (json.type()) {
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue(json.get<qint64>());
    case Json::value_t::number_unsigned:
        return QVariant::fromValue(json.get<quint64>());
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(json.get_ref<const std::string &>());
    case Json::value_t::array: {
        QVariantList out;
        out.reserve(qsizetype(json.size()));
        for (const Json &e : json)
            out.append(toVariant(e));
        return out;
    }
    case Json::value_t::object: {
        QVariantMap out;
        for (auto it = json.begin(); it != json.end(); ++it)
            out.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return out;
    }
    default:
        return QVariant::fromValue(nullptr);
    }
}

QJsonValue toQJson(const Json &json)
{
    return QJsonValue::fromVariant(toVariant(json));
}

QString textForm(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString kindName(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return QStringLiteral("whole number");
    case Json::value_t::number_float:
        return QStringLiteral("real number");
    default:
        return QString::fromLatin1(value.type_name());
    }
}

namespace detail {

void wrongKind(const char *expected, const Json &value)
{
    throw ReadError(QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), kindName(value)));
}

void missing()
{
    throw ReadError(QStringLiteral("missing"));
}

const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void requireObject(const Json &value)
{
    if (!value.is_object())
        wrongKind("object", value);
}

std::optional<qint64> integer(const Json &value)
{
    if (value.is_number_integer() && !(value.is_number_unsigned() && value.get<quint64>() > quint64(LLONG_MAX)))
        return value.get<qint64>();
    wrongKind("whole number", value);
}

QString text(const Json &value)
{
    if (!value.is_string())
        wrongKind("text", value);
    return QString::fromStdString(value.get_ref<const std::string &>());
}

double realFromText(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(value.get_ref<const std::string &>()).trimmed().toDouble(&ok);
        if (ok)
            return d;
        throw ReadError(QStringLiteral("not a decimal number"));
    }
    wrongKind("number or text", value);
}

QDateTime dateTime(const Json &value)
{
    QString s = text(value);
    // A blank may stand for the "T" between date and time.
    if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
        s[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        throw ReadError(QStringLiteral("not an ISO 8601 date"));
    return dt;
}

Name name(const Json &value)
{
    requireObject(value);
    Name n;
    const Json *ar = member(value, "ar");
    const Json *en = member(value, "en");
    n.ar = isNull(ar) ? QString(QLatin1String("")) : textForm(*ar);
    n.en = isNull(en) ? QString(QLatin1String("")) : textForm(*en);
    return n;
}

Json writeText(const QString &text)
{
    return text.toStdString();
}

Json writeName(const Name &name)
{
    Json out = Json::object();
    out["ar"] = name.ar ? writeText(*name.ar) : Json();
    out["en"] = name.en ? writeText(*name.en) : Json();
    return out;
}

Json writeDateTime(const QDateTime &dt)
{
    return writeText(dt.toString(Qt::ISODateWithMs));
}

} // namespace detail
} // namespace models
