#pragma once

#include "core/services/CredentialStore.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>

// The persistent key-value store: a JSON file in the data folder, loaded whole
// at open so reads are immediate, written atomically in the background.
// Secret keys never reach the file: they live in the credential store.
class KeyValueStore : public QObject
{
    Q_OBJECT
public:
    static const QSet<QString> &secretKeys(); // "token", "guestToken", "code", "password"

    // Opens the store in `folder` and loads the secrets.
    static QCoro::Task<std::unique_ptr<KeyValueStore>> open(QString folder, std::unique_ptr<CredentialStore> secrets);
    ~KeyValueStore() override;

    // The value with the kind it was written with, or an invalid QVariant.
    QVariant get(const QString &key) const;
    bool contains(const QString &key) const;
    // Text, yes/no, integer, real or list of texts; any other kind is not stored.
    bool set(const QString &key, const QVariant &value);
    void remove(const QString &key);
    QCoro::Task<> clear();

    // Writes pending changes now (also done on the event loop and at destruction).
    void flush();
    // Waits until the secrets reached the credential store.
    QCoro::Task<> flushSecrets();

    QString filePath() const { return m_path; }
    const CredentialStore &credentials() const { return *m_credentials; }

    static bool isStorableKind(const QVariant &value);

private:
    KeyValueStore(QString path, std::unique_ptr<CredentialStore> secrets);
    void load();
    void scheduleWrite();
    void scheduleSecretsWrite();

    QString m_path;
    std::unique_ptr<CredentialStore> m_credentials;
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_secrets;
    bool m_writeQueued = false;
    bool m_secretsDirty = false;
    int m_secretWrites = 0;
};
