/*
 * Runs the start-up and picks the first page. start makes the controllers and, after a delay,
 * calls decide, which loads the live link, the version and the stored session into constans(),
 * runs the Decision steps and asks firstPage where to go. The state is kept in file-wide variables
 * shared by all instances of the page: the appearance number turns away outdated calls, and
 * g_running allows one decision at a time. A failure opens no page but shows a message, after
 * which retry can decide again.
 */
#include "core/startup/SplashState.h"

#include "core/controllers/ConnectionManagerController.h"
#include "core/controllers/MainController.h"
#include "core/values/Constans.h"
#include "core/startup/StartupSteps.h"
#include "core/platform/StartupProfile.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/services/BackgroundTasks.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Translation.h"
#include "core/utils/WindowManager.h"
#include "core/widgets/Overlay.h"
#include "models/UserModels.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSplash, "pexa.splash")

// The core's own places in the start-up; the features add theirs beside their controllers.
PEXA_STARTUP(StartupStep::put<MainController>(StartupPhase::PageCreated, 50),
             StartupStep{StartupPhase::Decision, 140, QStringLiteral("MainController.getNumbersHistory"),
                         [] { return ControllerRegistry::instance().find<MainController>()->getNumbersHistory(); }},
             // Course saves the last run of this user left unanswered.
             StartupStep::now(StartupPhase::Decision, 160, QStringLiteral("BackgroundTasks.resume"),
                              [] { locator().get<BackgroundTasks>().resume(); }), )

namespace {
// Raised by each start. It cannot be a member, since the delayed decision may run after its page
// is gone.
int g_appearance = 0;
bool g_running = false;
QElapsedTimer g_wait;
qint64 g_waitMs = 0;
// Holds the preloaded home's compiled types until the first page is made.
QPointer<QQmlComponent> g_preloaded;

// The order must match the levels array in decide, which pairs the two by index.
const QStringList kLevelKeys = {QStringLiteral("sectionData"), QStringLiteral("unvData"),
                                QStringLiteral("subjectData")};

// A stored value must have the kind it is read as.
QVariant stored(LocalStorageService &storage, const QString &key, QMetaType::Type kind)
{
    const QVariant v = storage.getFromDisk(key);
    // A missing value passes and later reads as an empty text or 0. A whole number may come back
    // as Int or LongLong, so both are accepted: role_id stored as the number 2 passes, as the text
    // "2" it throws.
    if (v.isValid() && v.metaType().id() != kind
        && !(kind == QMetaType::LongLong && v.metaType().id() == QMetaType::Int))
        throw StartupError(QStringLiteral("stored %1 has the wrong kind").arg(key).toStdString());
    return v;
}
}

SplashState::SplashState(QObject *parent) : QObject(parent) {}

int SplashState::appearance() { return g_appearance; }

qint64 SplashState::lastWaitMs() { return g_waitMs; }

void SplashState::start()
{
    registerControllers();
    // Waits for the first frame, so that preparing the next page does not hold up the splash
    // itself.
    if (QQuickWindow *window = WindowManager::instance().window())
        connect(window, &QQuickWindow::frameSwapped, this, &SplashState::preloadHome, Qt::SingleShotConnection);
    // The number is copied into the delayed call. When the page appears twice within the delay,
    // the first call carries 1, finds 2 and stops.
    const int mine = ++g_appearance;
    // Not cancelled when the page goes away; a newer appearance makes it stale.
    g_wait.start();
    QTimer::singleShot(kDelayMs, &ControllerRegistry::instance(), [mine] {
        g_waitMs = g_wait.elapsed();
        startupMark("decision");
        decide(mine);
    });
}

void SplashState::preloadHome()
{
    QQmlEngine *engine = qmlEngine(this);
    // One preload at a time is enough, and the guess needs a store to read from.
    if (!engine || g_preloaded || !locator().isRegistered<LocalStorageService>())
        return;
    // Only a guess: the decision still reads the store and picks the page.
    const bool teacher = locator().get<LocalStorageService>().getFromDisk(QStringLiteral("role_id")).toInt() == 2;
    const RouteDef *route = RouteTable::instance().find(teacher ? routes::homePageTeacher : routes::home);
    if (!route)
        return;
    // A wrong guess costs only the loading, since the page is opened by its route name later. The
    // engine is the parent, so the component cannot outlive it, and the QPointer then turns null.
    g_preloaded = new QQmlComponent(engine, route->page, QQmlComponent::Asynchronous, engine);
}

// Takes the current appearance number, so the call is not stale; while a decision is running it
// does nothing.
void SplashState::retry()
{
    if (g_running)
        return;
    decide(g_appearance);
}

void SplashState::registerControllers() { StartupSteps::instance().runNow(StartupPhase::PageCreated); }

// The result is true only when a page was opened; a stale call, a second one during a run and a
// failure all give false.
QCoro::Task<bool> SplashState::decide(int appearance)
{
    if (appearance != g_appearance || g_running)
        co_return false;
    // Nothing is awaited between the check and this line, so two calls on the same thread cannot
    // both get past it.
    g_running = true;
    auto &registry = ControllerRegistry::instance();
    auto *main = registry.find<MainController>();
    auto &c = constans();
    QString page;
    // The general message, kept unless a catch below recognises a more exact reason.
    QString failure = QStringLiteral("startupBadReply");
    try {
        auto &storage = locator().get<LocalStorageService>();
        auto live = main->initState();
        co_await std::move(live);
        // The link is known only once initState has finished; it is set ahead of the version check
        // and the Decision steps.
        c.setBaseUrl(main->liveLink());
        auto version = main->initVersionState();
        co_await std::move(version);

        // A value of the wrong kind throws here and ends the decision, so no page opens on a
        // half-read session.
        c.setDeviceNumber(stored(storage, QStringLiteral("device_number"), QMetaType::QString).toString());
        c.setRoleId(stored(storage, QStringLiteral("role_id"), QMetaType::LongLong).toInt());
        c.setToken(stored(storage, QStringLiteral("token"), QMetaType::QString).toString());
        c.setSavedPassword(stored(storage, QStringLiteral("password"), QMetaType::QString).toString());
        if (c.roleId() != 0 && c.token().isEmpty()) {
            // The token did not outlive the run (no lasting keyring): a signed-in
            // role without it would send every request as a visitor. End the
            // session as logout does here, without telling the server.
            qCInfo(lcSplash) << "signed-in role without a token: the session ends";
            auto end = locator().get<NetworkService>().endSessionLocally();
            co_await std::move(end);
            // The role was read before the store was cleared. If it stayed 2, firstPage would
            // still open the teacher's home.
            c.setRoleId(0);
        }

        // Drops the stored levels once, then leaves a mark. The mark is written last, so a run
        // that breaks off before it repeats the removal next time.
        if (!storage.getFromDisk(QStringLiteral("isCleared")).isValid()) {
            for (const auto &key : kLevelKeys)
                storage.removeFromDisk(key);
            storage.saveToDisk(QStringLiteral("isCleared"), true);
        }
        models::profile::SelectedSections *levels[] = {&c.sectionData, &c.unvData, &c.subjectData};
        // An unreadable selection ends the decision with an error that names its key.
        for (int i = 0; i < 3; ++i) {
            auto read = models::profile::readStoredSelection(storage.getFromDisk(kLevelKeys[i]));
            if (!read.ok())
                throw StartupError((kLevelKeys[i] + QStringLiteral(": ") + read.error).toStdString());
            *levels[i] = *read.value;
        }

        // Empty when the store held no device number, as on a first run; logging out keeps the
        // number, so it is not replaced then.
        if (c.deviceNumber().isEmpty()) {
            auto device = main->generateDeviceNumber();
            co_await std::move(device);
        }
        auto connectivity = registry.find<ConnectionManagerController>()->getConnectivityType();
        co_await std::move(connectivity);
        // The steps come after the session values are in constans(), so they can rely on role,
        // token and device number.
        auto steps = StartupSteps::instance().run(StartupPhase::Decision);
        co_await std::move(steps);
        page = firstPage();
    } catch (const ApiException &e) {
        qCWarning(lcSplash).noquote() << "start-up decision failed:" << e.what();
        // A time-out is told by its kind, a lacking connection by its message being that of
        // noInternet(); other API errors keep the general text.
        if (e.kind() == ApiException::Kind::TimeOut)
            failure = QStringLiteral("startupTimedOut");
        else if (e.message() == ApiException::noInternet().message())
            failure = QStringLiteral("startupFailed");
    } catch (const StartupError &e) {
        qCWarning(lcSplash).noquote() << "start-up decision failed:" << e.what();
        if (e.reason() == StartupError::Reason::InsecureLink)
            failure = QStringLiteral("startupInsecureLink");
    } catch (const std::exception &e) {
        qCWarning(lcSplash).noquote() << "start-up decision failed:" << e.what();
    }
    // Reached after the caught failures as well; if the flag stayed set, retry would be refused
    // from then on.
    g_running = false;
    // The page is set as the last step of the try block, so an empty one means that something
    // before it threw.
    if (page.isEmpty()) {
        Q_EMIT main->decisionFailed();
        showCustomSnackBar(translate(failure));
        co_return false;
    }
    startupMark("decided");
    Router::instance().offAllNamed(page);
    startupMark("page built");
    // The page is built by now and no longer needs the preload. Deleting a null pointer does
    // nothing, and the QPointer is null afterwards, so a later splash can preload again.
    delete g_preloaded;
    co_return true;
}

// The order matters: an offered update goes before everything else. Role 0 with an empty selection
// leads to the initial settings, role 0 with all selections made leads home, and role 2 gets the
// teacher's home even when a selection is empty.
QString SplashState::firstPage()
{
    auto &c = constans();
    if (ControllerRegistry::instance().find<MainController>()->updateOffered())
        return routes::versioning;
    // From here on a new 403 is handled again by NetworkService::statusCode403.
    c.setAfter403Res(false);
    if (c.anySelectionEmpty() && c.roleId() == 0) {
        c.setIsSplash(true);
        return routes::initialSettings;
    }
    return c.roleId() == 2 ? routes::homePageTeacher : routes::home;
}
