/*
 * Loads and saves the secrets as one JSON object, either in a member or through asynchronous
 * keychain jobs. makeDefault() picks the implementation by a setting. In the keychain one,
 * m_reachable starts true and the first real error clears it for the life of the object; from then
 * on save() returns false without starting a job.
 */
#include "core/services/CredentialStore.h"

#include "core/values/Settings.h"
#include "core/services/LogService.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <qt6keychain/keychain.h>

namespace {
const QString kEntry = QStringLiteral("secrets");
}

std::unique_ptr<CredentialStore> CredentialStore::makeDefault()
{
    if (Settings::memoryKeychain())
        return std::make_unique<MemoryCredentialStore>();
    return std::make_unique<KeychainCredentialStore>();
}

QCoro::Task<QJsonObject> MemoryCredentialStore::load() { co_return m_secrets; }

QCoro::Task<bool> MemoryCredentialStore::save(QJsonObject secrets)
{
    m_secrets = std::move(secrets);
    co_return true;
}

KeychainCredentialStore::KeychainCredentialStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<QJsonObject> KeychainCredentialStore::load()
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(kEntry);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // Data that is not a JSON object gives an empty object here, the same as no entry, and leaves
    // the store reachable.
    if (job->error() == QKeychain::NoError)
        co_return QJsonDocument::fromJson(job->binaryData()).object();
    // A missing entry is the normal state before the first save, so it must not close the store to
    // that save.
    if (job->error() != QKeychain::EntryNotFound) {
        m_reachable = false;
        LogService().i(QStringLiteral("credential store unreachable (%1); secrets are kept in memory for this session")
                           .arg(job->errorString()));
    }
    co_return QJsonObject();
}

QCoro::Task<bool> KeychainCredentialStore::save(QJsonObject secrets)
{
    if (!m_reachable)
        co_return false;
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(kEntry);
    // The object replaces the whole entry: to change one secret, the caller has to pass the others
    // along.
    job->setBinaryData(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError) {
        m_reachable = false;
        LogService().i(QStringLiteral("credential store unreachable (%1); secrets are kept in memory for this session")
                           .arg(job->errorString()));
        co_return false;
    }
    co_return true;
}
