#include "core/entry/AppEntry.h"

#include "core/controllers/AppController.h"
#include "core/values/Settings.h"
#include "core/entry/AppShell.h"
#include "core/entry/PexaEntry.h"
#include "core/platform/InstanceLock.h"
#include "core/platform/ResidentMemory.h"
#include "core/platform/StartupProfile.h"
#include "core/services/AuthService.h"
#include "core/services/BackgroundTasks.h"
#include "core/services/HttpRealtimeDatabase.h"
#include "core/services/KeyValueStore.h"
#include "core/services/LocalStorageService.h"
#include "core/services/LogService.h"
#include "core/services/NavigationService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/services/StoreTrouble.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/WindowManager.h"
#include "core/widgets/shared/AppFonts.h"
#include "core/widgets/shared/EngineSetup.h"
#include "core/router/RouteTable.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickStyle>
#include <cstdio>
#include <memory>

Q_LOGGING_CATEGORY(lcEntry, "pexa.entry")

namespace {
QStringList &argumentsStore()
{
    static QStringList a;
    return a;
}
}

const QStringList &entryArguments() { return argumentsStore(); }

QCoro::Task<> setupLocator()
{
    auto &l = locator();
    l.registerLazySingleton<NavigationService>([] { return new NavigationService; });
    // Its creation needs ConnectionManagerController, which the root view registers.
    l.registerLazySingleton<NetworkService>([] { return new NetworkService; });
    l.registerLazySingleton<LogService>([] { return new LogService; });
    l.registerLazySingleton<AuthService>([] { return new AuthService; });
    l.registerLazySingleton<BackgroundTasks>([] { return new BackgroundTasks; });
    l.registerLazySingleton<RealtimeDatabase>([] { return new HttpRealtimeDatabase(Settings::rtdbRoot()); });
    // The store lives until the process ends, like the registry.
    std::unique_ptr<KeyValueStore> store =
        co_await KeyValueStore::open(Settings::dataDir(), CredentialStore::makeDefault());
    l.registerSingleton<LocalStorageService>(new LocalStorageService(store.release()));
}

QCoro::Task<> setupWindowSize() { co_await setScreenSize(); }

namespace {
// Starts loading the files in the background. The components hold the
// compiled types until `holder` goes.
void preloadQml(QQmlEngine *engine, const QList<QUrl> &urls, QObject *holder)
{
    for (const QUrl &url : urls)
        new QQmlComponent(engine, url, QQmlComponent::Asynchronous, holder);
}
}

QCoro::Task<bool> appMain(QQuickView *view, QStringList arguments)
{
    argumentsStore() = std::move(arguments);
    startupMark("entry");
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    installSharedViews(view->engine());
    // The root view and the first page compile on the engine's loader thread
    // while the store opens (the keyring answers over D-Bus); they are made
    // from the compiled types once the store is there.
    auto preloaded = std::make_unique<QObject>();
    preloadQml(view->engine(),
               {RouteTable::page(QStringLiteral("core/MyApp.qml")),
                RouteTable::page(QStringLiteral("core/startup/Splash.qml"))},
               preloaded.get());
    co_await setupLocator();
    startupMark("store");
    WindowManager::instance().attach(view);
    AppShell::instance().setWindow(view);
    setupWindowSize();
    LanguageStore::instance().open(Settings::dataDir());
    auto *app = ControllerRegistry::instance().put(new AppController);
    co_await app->detectLanguageLocale();

    view->setResizeMode(QQuickView::SizeRootObjectToView);
    startupMark("language");
    view->setSource(RouteTable::page(QStringLiteral("core/MyApp.qml")));
    startupMark("root view");
    if (view->status() != QQuickView::Ready) {
        for (const auto &e : view->errors())
            qCCritical(lcEntry).noquote() << e.toString();
        co_return false;
    }
    // The root view is complete: it registers its controllers and opens the first page.
    AppShell::instance().start();
    // The message bar exists now: a store that cannot reach the disk is told.
    tellStoreTrouble(locator().get<LocalStorageService>().store());
    startupMark("first page");
    preloaded.reset();
    // For the start-up benchmark: the first frame that shows the first page ends the run.
    const bool quitAfterFirstFrame = qEnvironmentVariableIsSet("PEXA_QUIT_AFTER_FIRST_FRAME");
    QObject::connect(
        view, &QQuickWindow::frameSwapped, view,
        [quitAfterFirstFrame] {
            startupMark("first frame");
            if (!quitAfterFirstFrame)
                return;
            std::printf("first frame rss_kb=%ld\n", residentKilobytes());
            std::fflush(stdout);
            QCoreApplication::quit();
        },
        Qt::SingleShotConnection);
    co_return true;
}

namespace {
QCoro::Task<> runApp(QQuickView *view, QStringList arguments)
{
    // Kept out of the condition: g++ 12 mishandles co_await there.
    const bool started = co_await appMain(view, std::move(arguments));
    if (!started)
        QCoreApplication::exit(1);
}
}

namespace {
// True when this program is the one that runs on its data folder.
bool holdDataFolder(QQuickView *view)
{
    // Lives until the process ends; its lock goes with it, or is found stale after a crash.
    auto *lock = new InstanceLock(Settings::dataDir(), QCoreApplication::instance());
    switch (lock->acquire()) {
    case InstanceLock::Result::HeldByOther:
        std::fputs(lock->otherAsked() ? "PEXA is already running with this data folder: its window was brought "
                                        "forward.\n"
                                      : "PEXA is already running with this data folder.\n",
                   stderr);
        return false;
    case InstanceLock::Result::Acquired:
        QObject::connect(lock, &InstanceLock::showRequested, view, [view] {
            if (!view->isVisible())
                return; // still starting: it shows itself when ready
            view->setWindowStates(view->windowStates() & ~Qt::WindowMinimized);
            view->raise();
            view->requestActivate();
        });
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, lock, &InstanceLock::release);
        return true;
    case InstanceLock::Result::Unavailable: return true;
    }
    return true;
}
}

extern "C" Q_DECL_EXPORT bool pexa_app_main(QQuickView *view, const PexaEngineProject *project)
{
    if (!view || !view->engine())
        return false;
    if (!holdDataFolder(view)) {
        // Not a failure to start: the running window is the one the user wants.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        return true;
    }
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // The first page's texts need the tables: read while the store opens.
    Translation::preload();
    warmFontsInBackground();
    runApp(view, project ? project->arguments : QStringList());
    return true;
}
