#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/router/Router.h"
#include "core/services/CredentialStore.h"
#include "core/services/KeyValueStore.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/LogService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"

#include <QCoreApplication>

namespace {
// Hands the shared credential store to one KeyValueStore at a time.
class SharedCredentials : public CredentialStore
{
public:
    explicit SharedCredentials(std::shared_ptr<CredentialStore> s) : m_s(std::move(s)) {}
    QCoro::Task<QJsonObject> load() override { co_return co_await m_s->load(); }
    QCoro::Task<bool> save(QJsonObject secrets) override { co_return co_await m_s->save(std::move(secrets)); }
    bool isPersistent() const override { return m_s->isPersistent(); }
    QString name() const override { return m_s->name(); }

private:
    std::shared_ptr<CredentialStore> m_s;
};
}

TestEnvironment::TestEnvironment() : m_credentials(std::make_shared<MemoryCredentialStore>())
{
    qputenv("PEXA_DATA_DIR", m_dir.path().toUtf8());
    ControllerRegistry::instance().clear();
    Router::instance().reset();
    locator().reset();
    locator().registerLazySingleton<LogService>([] { return new LogService; });
    // As the entry point does; made at its first use.
    locator().registerLazySingleton<NetworkService>([] { return new NetworkService; });
    LanguageStore::instance().open(m_dir.path());
    constans().reset();
}

TestEnvironment::~TestEnvironment()
{
    ControllerRegistry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Router::instance().reset();
    if (m_store)
        wait(m_store->flushSecrets());
    locator().reset();
    delete m_store;
    LanguageStore::instance().clear();
    LogService::setSink({});
}

void TestEnvironment::openStore()
{
    auto store = wait(KeyValueStore::open(m_dir.path(), std::make_unique<SharedCredentials>(m_credentials)));
    m_store = store.release();
    locator().registerSingleton<LocalStorageService>(new LocalStorageService(m_store));
}

void TestEnvironment::reopenStore(bool keyringSurvives)
{
    if (m_store) {
        wait(m_store->flushSecrets());
        m_store->flush();
    }
    locator().registerSingleton<LocalStorageService>(nullptr);
    delete m_store;
    m_store = nullptr;
    if (!keyringSurvives)
        m_credentials = std::make_shared<MemoryCredentialStore>();
    openStore();
}

KeyValueStore &TestEnvironment::store() { return *m_store; }
CredentialStore &TestEnvironment::credentials() { return *m_credentials; }

void TestEnvironment::wait(QCoro::Task<> &&task) { QCoro::waitFor(std::move(task)); }
