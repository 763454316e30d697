#pragma once

#include <QTemporaryDir>
#include <memory>

class KeyValueStore;
class CredentialStore;

// A fresh data folder and fresh registries for one test: the key-value store
// (with an in-memory credential store), the language store and the log. Made
// and dropped, it leaves the app-wide state as a start finds it.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    // The controller registry, the router, Constans and the overlay as at a start.
    static void resetAppState();

    QString dataDir() const { return m_dir.path(); }
    // Registers LogService and a LocalStorageService over a store in the data folder.
    void openStore();
    // Drops the store (flushing it) and opens it again from disk, as after a restart.
    // `keyringSurvives` false: the secrets were in memory only (no lasting keyring) and are gone.
    void reopenStore(bool keyringSurvives = true);
    KeyValueStore &store();
    // The credential store survives a restart, like the system keyring does.
    CredentialStore &credentials();

private:
    QTemporaryDir m_dir;
    KeyValueStore *m_store = nullptr;
    std::shared_ptr<CredentialStore> m_credentials;
};
