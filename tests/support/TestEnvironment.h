#pragma once

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <memory>

class KeyValueStore;
class CredentialStore;

// A fresh data folder and fresh registries for one test: the key-value store
// (with an in-memory credential store), the language store and the log.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString dataDir() const { return m_dir.path(); }
    // Registers LogService and a LocalStorageService over a store in the data folder.
    void openStore();
    // Drops the store (flushing it) and opens it again from disk, as after a restart.
    // `keyringSurvives` false: the secrets were in memory only (no lasting keyring) and are gone.
    void reopenStore(bool keyringSurvives = true);
    KeyValueStore &store();
    // The credential store survives a restart, like the system keyring does.
    CredentialStore &credentials();

    // Runs a task on the event loop until it completes.
    template <class T>
    static T wait(QCoro::Task<T> &&task);
    static void wait(QCoro::Task<> &&task);

private:
    QTemporaryDir m_dir;
    KeyValueStore *m_store = nullptr;
    std::shared_ptr<CredentialStore> m_credentials;
};

#include <QCoro/QCoroTask>
template <class T>
T TestEnvironment::wait(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}
