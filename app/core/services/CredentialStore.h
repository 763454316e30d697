#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>

// The protected store for secrets (the saved password, tokens, the one-time
// code). All secrets travel as one JSON object under one entry.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    // The stored secrets; an empty object when there are none or the store is unreachable.
    virtual QCoro::Task<QJsonObject> load() = 0;
    virtual QCoro::Task<bool> save(QJsonObject secrets) = 0;
    // False once the store turned out to be unreachable: secrets then live in memory only.
    virtual bool isPersistent() const = 0;
    virtual QString name() const = 0;

    // PEXA_KEYCHAIN=memory gives the memory store; otherwise the system keyring.
    static std::unique_ptr<CredentialStore> makeDefault();
};

// Keeps secrets for the life of the object only (tests, machines without a keyring).
class MemoryCredentialStore : public CredentialStore
{
public:
    QCoro::Task<QJsonObject> load() override;
    QCoro::Task<bool> save(QJsonObject secrets) override;
    bool isPersistent() const override { return false; }
    QString name() const override { return QStringLiteral("memory"); }

private:
    QJsonObject m_secrets;
};

// The system keyring through qtkeychain, never with a plain-file fallback.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("pexa"));
    QCoro::Task<QJsonObject> load() override;
    QCoro::Task<bool> save(QJsonObject secrets) override;
    bool isPersistent() const override { return m_reachable; }
    QString name() const override { return QStringLiteral("keyring"); }

private:
    QString m_service;
    bool m_reachable = true;
};
