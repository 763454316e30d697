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
// A file that cannot be read is kept beside the new one; a write that fails
// leaves the old file whole.
class KeyValueStore : public QObject
{
    Q_OBJECT
public:
    // What keeps the store from reaching the disk; the first one found is kept for the run.
    enum class Trouble { None, ReadOnlyFolder, WriteFailed };
    Q_ENUM(Trouble)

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

    Trouble trouble() const { return m_trouble; }
    // The path the unreadable file was moved to at open, or empty.
    QString brokenCopy() const { return m_brokenCopy; }

Q_SIGNALS:
    // Once per run, when the first trouble is found after the store opened.
    void troubleFound(KeyValueStore::Trouble trouble);

private:
    KeyValueStore(QString path, std::unique_ptr<CredentialStore> secrets);
    void load();
    void keepBrokenFile(const QString &reason);
    void checkWritable(const QString &folder);
    bool writeFile(const QByteArray &bytes, QString *error);
    void noteTrouble(Trouble trouble);
    void scheduleWrite();
    void scheduleSecretsWrite();

    QString m_path;
    std::unique_ptr<CredentialStore> m_credentials;
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_secrets;
    bool m_writeQueued = false;
    bool m_secretsDirty = false;
    int m_secretWrites = 0;
    Trouble m_trouble = Trouble::None;
    bool m_lastWriteFailed = false;
    QString m_brokenCopy;
};
