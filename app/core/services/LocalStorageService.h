#pragma once

#include "models/InstallmentModels.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class KeyValueStore;
class LogService;

// Typed access to the key-value store, one trace line per access. The lines
// name the key only: values hold phone and device numbers and secrets.
class LocalStorageService
{
public:
    // The store handle is shared by every user of the service.
    explicit LocalStorageService(KeyValueStore *store);

    QVariant getFromDisk(const QString &key) const;
    void saveToDisk(const QString &key, const QVariant &value);
    void removeFromDisk(const QString &key);
    QCoro::Task<> clearStorage();

    // Typed reads with the caller's default for a missing key.
    QString getString(const QString &key, const QString &fallback = {}) const;
    int getInt(const QString &key, int fallback = 0) const;
    bool getBool(const QString &key, bool fallback = false) const;

    // "installments" holds the JSON text of the plan being paid.
    void saveInstallment(const models::installments::Installments &plan);
    // No value and no error when nothing is stored; an error when the text is unreadable.
    models::ReadResult<models::installments::Installments> getInstallment() const;
    void deleteKey();

    // Id lists kept as JSON texts ("stories", "seen_videos").
    QCoro::Task<> saveSeenStory(const QString &key, const QList<int> &ids);
    QList<std::optional<int>> getSeenStories() const;
    QList<std::optional<int>> getFirstTimeIntroVideos() const;

    KeyValueStore &store() const { return *m_store; }

private:
    QList<std::optional<int>> idList(const QString &key) const;

    KeyValueStore *m_store;
    LogService *m_log;
};
