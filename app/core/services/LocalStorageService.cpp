/*
 * Gives typed reads and writes over a KeyValueStore it does not own, with a trace line naming the
 * key. The plain accessors go through getFromDisk(), saveToDisk() and removeFromDisk(); the id
 * list methods talk to the store directly and log through qDebug() instead. Structured data, the
 * installment plan and the id lists, is kept as JSON text, because the store holds a few simple
 * kinds only.
 */
#include "core/services/LocalStorageService.h"

#include "core/services/KeyValueStore.h"
#include "core/services/LogService.h"
#include "core/services/ServiceLocator.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

LocalStorageService::LocalStorageService(KeyValueStore *store) : m_store(store), m_log(&locator().get<LogService>())
{
    m_log->i(QStringLiteral("(TRACE) LocalStorageService: opened"));
}

QVariant LocalStorageService::getFromDisk(const QString &key) const
{
    const QVariant v = m_store->get(key);
    m_log->i(QStringLiteral("(TRACE) LocalStorageService:_getFromDisk. key: ") + key);
    return v;
}

void LocalStorageService::saveToDisk(const QString &key, const QVariant &value)
{
    m_log->i(QStringLiteral("(TRACE) LocalStorageService:_saveToDisk. key: ") + key);
    m_store->set(key, value);
}

void LocalStorageService::removeFromDisk(const QString &key)
{
    m_log->i(QStringLiteral("(TRACE) LocalStorageService:Remove from desk. key: ") + key);
    m_store->remove(key);
}

QCoro::Task<> LocalStorageService::clearStorage() { co_await m_store->clear(); }

// The fallback stands for a missing key only: a stored empty text is returned as it is.
QString LocalStorageService::getString(const QString &key, const QString &fallback) const
{
    const QVariant v = getFromDisk(key);
    return v.isValid() ? v.toString() : fallback;
}

// A stored value that does not convert gives 0 from toInt(), not the fallback.
int LocalStorageService::getInt(const QString &key, int fallback) const
{
    const QVariant v = getFromDisk(key);
    return v.isValid() ? v.toInt() : fallback;
}

bool LocalStorageService::getBool(const QString &key, bool fallback) const
{
    const QVariant v = getFromDisk(key);
    return v.isValid() ? v.toBool() : fallback;
}

void LocalStorageService::saveInstallment(const models::installments::Installments &plan)
{
    saveToDisk(QStringLiteral("installments"), QString::fromUtf8(models::toBytes(plan.toJson())));
}

models::ReadResult<models::installments::Installments> LocalStorageService::getInstallment() const
{
    const QVariant stored = getFromDisk(QStringLiteral("installments"));
    if (!stored.isValid())
        return {};
    return models::readBytes<models::installments::Installments>(stored.toString().toUtf8());
}

void LocalStorageService::deleteKey() { removeFromDisk(QStringLiteral("installments")); }

// Replaces the stored list instead of adding to it: ids 3 and 7 are stored as "[3,7]". flush()
// runs before the coroutine returns, so the list does not wait for the event loop to be written.
QCoro::Task<> LocalStorageService::saveSeenStory(const QString &key, const QList<int> &ids)
{
    QJsonArray a;
    for (int id : ids)
        a.append(id);
    const QString text = QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
    qDebug().noquote() << "save list" << key << ids.size();
    m_store->set(key, text);
    m_store->flush();
    co_return;
}

QList<std::optional<int>> LocalStorageService::idList(const QString &key) const
{
    QList<std::optional<int>> ids;
    const QString text = m_store->get(key).toString();
    // A missing key reads as empty text, so a first run gives an empty list and not an exception.
    if (text.isEmpty())
        return ids;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw std::runtime_error("stored id list is not a JSON list: " + key.toStdString());
    for (const QJsonValue &v : doc.array()) {
        QString s;
        if (v.isDouble())
            s = QString::number(v.toInteger());
        else if (v.isString())
            s = v.toString();
        bool ok = false;
        const int n = s.toInt(&ok);
        // An entry that is no int keeps its place as nullopt, so the result is as long as the
        // stored list: [4,"7",true,3000000000] gives 4, 7, nullopt, nullopt.
        ids << (ok ? std::optional<int>(n) : std::nullopt);
    }
    return ids;
}

QList<std::optional<int>> LocalStorageService::getSeenStories() const
{
    auto ids = idList(QStringLiteral("stories"));
    qDebug() << "get list" << ids.size();
    return ids;
}

QList<std::optional<int>> LocalStorageService::getFirstTimeIntroVideos() const
{
    auto ids = idList(QStringLiteral("seen_videos"));
    qDebug() << "get list of videos" << ids.size();
    return ids;
}
