/*
 * Loads the English and Arabic text tables from JSON resources and answers lookups by key and
 * language. Reading runs once on a background thread whose result is held in a shared future;
 * keys() starts that read if nobody has, waits for it and keeps the tables for the rest of the
 * run. Text requests end in lookup(), whereas bilingual names skip the tables and are turned into
 * a Name that picks its own side.
 */
#include "core/utils/Translation.h"

#include "core/utils/Language.h"
#include "core/values/Name.h"

#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <future>
#include <mutex>

Q_LOGGING_CATEGORY(lcTranslation, "pexa.translation")

namespace {
Translation::Table readTable(const QString &language)
{
    const QString path = QStringLiteral(":/qt/qml/Pexa/core/translations/%1.json").arg(language);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCCritical(lcTranslation) << "missing table" << path;
        return {};
    }
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll(), &error).object();
    // After a parse error the object is empty, so the table is too, and lookups move on to the
    // next table or the key.
    if (error.error != QJsonParseError::NoError)
        qCCritical(lcTranslation) << "unreadable table" << path << error.errorString();
    Translation::Table table;
    table.reserve(o.size());
    // A value that is not a string is stored as an empty text, which lookup() then returns as a
    // found entry.
    for (auto it = o.begin(); it != o.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return table;
}

using Tables = QHash<QString, Translation::Table>;

// One side of a name map: a text or a number as its text; missing, null or
// anything else is absent.
std::optional<QString> side(const QVariantMap &map, QLatin1String key)
{
    const QVariant v = map.value(key);
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toString();
    default: return std::nullopt;
    }
}

// A name as QML holds it (a record's map, or a JS object); anything else has no texts.
Name nameFrom(const QVariant &value)
{
    // A JS object from QML arrives wrapped in a QJSValue and must be unwrapped before it can be
    // read as a map.
    const QVariant plain =
        value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    if (plain.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = plain.toMap();
    return {side(map, QLatin1String("ar")), side(map, QLatin1String("en"))};
}

Tables readTables()
{
    return {{QStringLiteral("en"), readTable(QStringLiteral("en"))},
            {QStringLiteral("ar"), readTable(QStringLiteral("ar"))}};
}

std::shared_future<Tables> &reading()
{
    static std::shared_future<Tables> f;
    return f;
}
}

void Translation::preload()
{
    static std::once_flag once;
    // Later or concurrent callers return only once the future has been assigned, so get() in
    // keys() has a valid future to wait on.
    std::call_once(once, [] { reading() = std::async(std::launch::async, readTables).share(); });
}

Translation &Translation::instance()
{
    static auto *t = new Translation;
    return *t;
}

Translation *Translation::create(QQmlEngine *, QJSEngine *)
{
    auto *t = &instance();
    // C++ code uses the same instance through translate(), so a QML engine must not delete it.
    QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
    return t;
}

const QHash<QString, Translation::Table> &Translation::keys() const
{
    static const Tables tables = [] {
        preload();
        return reading().get();
    }();
    return tables;
}

QString Translation::t(const QString &key) const { return lookup(key, getLanguage()); }

QString Translation::name(const QVariant &name) const { return nameFrom(name).translated(); }

QString Translation::lookup(const QString &key, const QString &language) const
{
    const auto &tables = keys();
    // For an unknown code such as "fr" the first pass finds no table and the second tries Arabic.
    for (const QString &code : {language, QStringLiteral("ar")}) {
        const auto table = tables.constFind(code);
        if (table == tables.cend())
            continue;
        const auto text = table->constFind(key);
        if (text != table->cend())
            return *text;
    }
    return key;
}

QString translate(const QString &key) { return Translation::instance().t(key); }
