/*
 * Gives a test its own data folder, service locator and application singletons, and puts them back
 * afterwards. The constructor resets the state and registers the lazy services, but storage exists
 * only after openStore(). The key-value store is owned here and lent to the LocalStorageService in
 * the locator, so teardown removes the service before deleting the store. Credentials are held
 * apart from the store, which lets reopenStore() imitate a restart with or without the saved
 * secrets.
 */
#include "TestEnvironment.h"

#include "Await.h"

#include "core/values/Constans.h"
#include "core/router/Router.h"
#include "core/services/BackgroundTasks.h"
#include "core/services/CredentialStore.h"
#include "core/services/KeyValueStore.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/LogService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/widgets/Overlay.h"
#include "student/catalogue/CatalogueMarks.h"

#include <QCoreApplication>

namespace {
// The data folder is the ground every test stands on: without it nothing after is meaningful.
template <class T>
T settle(QCoro::Task<T> &&task, const char *what)
{
    auto awaited = pexa::test::awaitTask(std::move(task));
    // qFatal ends the whole test run, so callers get a value and need no error path.
    if (!awaited)
        qFatal("%s %s", what, qPrintable(awaited.failure()));
    return awaited.take();
}

// Hands the shared credential store to one KeyValueStore at a time.
class SharedCredentials : public CredentialStore
{
public:
    // KeyValueStore::open takes sole ownership of its credential store; this wrapper is what it
    // owns, while the secrets behind it outlive it.
    explicit SharedCredentials(std::shared_ptr<CredentialStore> s) : m_s(std::move(s)) {}
    QCoro::Task<QJsonObject> load() override { co_return co_await m_s->load(); }
    QCoro::Task<bool> save(QJsonObject secrets) override { co_return co_await m_s->save(std::move(secrets)); }
    bool isPersistent() const override { return m_s->isPersistent(); }
    QString name() const override { return m_s->name(); }

private:
    std::shared_ptr<CredentialStore> m_s;
};
}

void TestEnvironment::resetAppState()
{
    ControllerRegistry::instance().clear();
    // Objects queued with deleteLater are destroyed now, without waiting for an event loop, and
    // before the singletons below are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Router::instance().reset();
    constans().reset();
    Overlay::instance().reset();
    CatalogueMarks::instance().reset();
}

TestEnvironment::TestEnvironment() : m_credentials(std::make_shared<MemoryCredentialStore>())
{
    qputenv("PEXA_DATA_DIR", m_dir.path().toUtf8());
    resetAppState();
    locator().reset();
    locator().registerLazySingleton<LogService>([] { return new LogService; });
    // As the entry point does; made at its first use.
    locator().registerLazySingleton<NetworkService>([] { return new NetworkService; });
    locator().registerLazySingleton<BackgroundTasks>([] { return new BackgroundTasks; });
    LanguageStore::instance().open(m_dir.path());
    constans().reset();
}

TestEnvironment::~TestEnvironment()
{
    resetAppState();
    // Secrets are written while the store still exists; the pointer is null if none was opened.
    if (m_store)
        settle(m_store->flushSecrets(), "flushing the secrets");
    locator().reset();
    delete m_store;
    LanguageStore::instance().clear();
    LogService::setSink({});
}

void TestEnvironment::openStore()
{
    auto store = settle(KeyValueStore::open(m_dir.path(), std::make_unique<SharedCredentials>(m_credentials)),
                        "opening the store");
    m_store = store.release();
    locator().registerSingleton<LocalStorageService>(new LocalStorageService(m_store));
}

void TestEnvironment::reopenStore(bool keyringSurvives)
{
    if (m_store) {
        settle(m_store->flushSecrets(), "flushing the secrets");
        m_store->flush();
    }
    // Takes the service out of the locator first, as it was built on the store deleted next.
    locator().registerSingleton<LocalStorageService>(nullptr);
    delete m_store;
    m_store = nullptr;
    // A fresh memory store starts without the old secrets; otherwise the reopened store loads them
    // from the same object.
    if (!keyringSurvives)
        m_credentials = std::make_shared<MemoryCredentialStore>();
    openStore();
}

// Needs an earlier openStore(), since the pointer is not checked.
KeyValueStore &TestEnvironment::store() { return *m_store; }
CredentialStore &TestEnvironment::credentials() { return *m_credentials; }
