#include "core/utils/Translation.h"

#include "core/utils/Language.h"

#include <QFile>
#include <QJSEngine>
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
    if (error.error != QJsonParseError::NoError)
        qCCritical(lcTranslation) << "unreadable table" << path << error.errorString();
    Translation::Table table;
    table.reserve(o.size());
    for (auto it = o.begin(); it != o.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return table;
}

using Tables = QHash<QString, Translation::Table>;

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

QString Translation::lookup(const QString &key, const QString &language) const
{
    const auto &tables = keys();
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
