#include "student/course/widgets/HeartFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHeart, "pexa.heart")

namespace {
VectorArtboard::Look lookOf(const QJsonObject &o, const VectorArtboard::Look &base)
{
    VectorArtboard::Look l = base;
    if (o.contains(QStringLiteral("fill")))
        l.fill = QColor(o.value(QStringLiteral("fill")).toString());
    if (o.contains(QStringLiteral("stroke")))
        l.stroke = QColor(o.value(QStringLiteral("stroke")).toString());
    l.scale = o.value(QStringLiteral("scale")).toDouble(base.scale);
    return l;
}
} // namespace

std::optional<VectorArtboard> readVectorFile(const QByteArray &bytes, const QString &machine, const QString &input)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = doc.object();
    if (error.error != QJsonParseError::NoError || root.value(QStringLiteral("format")) != QLatin1String("pexa-vector"))
        return std::nullopt;
    const QJsonArray boards = root.value(QStringLiteral("artboards")).toArray();
    if (boards.isEmpty() || !boards.first().isObject())
        return std::nullopt;
    const QJsonObject b = boards.first().toObject();
    VectorArtboard a;
    a.name = b.value(QStringLiteral("name")).toString();
    a.width = b.value(QStringLiteral("width")).toDouble();
    a.height = b.value(QStringLiteral("height")).toDouble();
    a.path = b.value(QStringLiteral("path")).toString();
    a.strokeWidth = b.value(QStringLiteral("strokeWidth")).toDouble(1);
    if (a.width <= 0 || a.height <= 0 || a.path.isEmpty())
        return std::nullopt;
    a.rest = lookOf(b, {});
    for (const QJsonValue &m : b.value(QStringLiteral("stateMachines")).toArray()) {
        const QJsonObject sm = m.toObject();
        if (sm.value(QStringLiteral("name")).toString() != machine)
            continue;
        const QJsonObject in = sm.value(QStringLiteral("inputs")).toObject().value(input).toObject();
        if (in.value(QStringLiteral("type")).toString() != QLatin1String("boolean"))
            continue;
        a.initialInput = in.value(QStringLiteral("value")).toBool();
        a.off = lookOf(in.value(QStringLiteral("false")).toObject(), a.rest);
        a.on = lookOf(in.value(QStringLiteral("true")).toObject(), a.rest);
        a.durationMs = qBound(0, sm.value(QStringLiteral("durationMs")).toInt(), 5000);
        break;
    }
    return a;
}

HeartFile::HeartFile(QObject *parent) : QObject(parent) {}

void HeartFile::setSource(const QString &s)
{
    if (s == m_source)
        return;
    m_source = s;
    const QString file = s.startsWith(QLatin1String("assets/")) ? QStringLiteral(":/") + s : s;
    QFile f(file);
    m_board.reset();
    if (f.open(QIODevice::ReadOnly))
        m_board = readVectorFile(f.readAll(), QStringLiteral("State Machine 1"), QStringLiteral("Pressed"));
    if (!m_board)
        qCWarning(lcHeart) << "no artboard in" << s;
    m_pressed = m_board ? m_board->initialInput : false;
    Q_EMIT loadedChanged();
    Q_EMIT lookChanged();
}

void HeartFile::setPressed(bool p)
{
    if (!hasPressedInput() || p == m_pressed)
        return;
    m_pressed = p;
    Q_EMIT lookChanged();
}

VectorArtboard::Look HeartFile::look() const
{
    if (!m_board)
        return {};
    if (!m_board->on)
        return m_board->rest;
    return m_pressed ? *m_board->on : *m_board->off;
}
