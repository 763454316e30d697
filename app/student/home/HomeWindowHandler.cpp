/*
 * Ties the main window to the student home while it is open. After start(), the window manager's
 * signals reach the handlers, which lock or resize the window or put the exit question; the
 * destructor undoes this. A separate benchmark hook can end the program after the first frame with
 * enough courses.
 */
#include "student/home/HomeWindowHandler.h"

#include "core/startup/SplashState.h"
#include "core/platform/ResidentMemory.h"
#include "core/platform/StartupProfile.h"
#include "core/utils/WindowManager.h"
#include "core/widgets/Overlay.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <cstdio>

HomeWindowHandler::HomeWindowHandler(QObject *parent) : QObject(parent) {}

HomeWindowHandler::~HomeWindowHandler()
{
    // A handler that never started must leave the close interception alone, as it did not set it.
    if (!m_started)
        return;
    auto &wm = WindowManager::instance();
    disconnect(&wm, nullptr, this, nullptr);
    wm.setPreventClose(false);
}

void HomeWindowHandler::start()
{
    // A second call would connect the signals again, and each event would then run its handler
    // twice.
    if (m_started)
        return;
    m_started = true;
    auto &wm = WindowManager::instance();
    connect(&wm, &WindowManager::maximized, this, &HomeWindowHandler::onWindowMaximize);
    connect(&wm, &WindowManager::unmaximized, this, &HomeWindowHandler::onWindowUnmaximize);
    connect(&wm, &WindowManager::closeRequested, this, &HomeWindowHandler::onWindowClose);
    wm.setPreventClose(true);
}

void HomeWindowHandler::onWindowMaximize() { lockWindow(); }

void HomeWindowHandler::onWindowUnmaximize()
{
    // The manager is a parameter, not a capture: the coroutine keeps its parameters across
    // co_await, while captures would die with the temporary lambda.
    [](WindowManager &wm) -> QCoro::Task<> {
        co_await wm.setSize(QSize(1280, 768));
        co_await wm.setResizable(false);
    }(WindowManager::instance());
}

void HomeWindowHandler::onWindowClose()
{
    [](HomeWindowHandler *self) -> QCoro::Task<> {
        auto ask = WindowManager::instance().isPreventClose();
        // The question appears only if interception is still on when the answer arrives.
        const bool intercepted = co_await std::move(ask);
        if (intercepted)
            self->askToExit();
    }(this);
}

void HomeWindowHandler::askToExit()
{
    // One question at a time: a second close request while it shows adds none.
    for (const QVariant &d : Overlay::instance().dialogs())
        if (d.toMap().value(QStringLiteral("properties")).toMap().value(QStringLiteral("child"))
            == QLatin1String("AreYouSureExitBottomSheet"))
            return;
    Overlay::instance().openDialog(DialogRequest{
        QStringLiteral("WindowsDialog"), {{QStringLiteral("child"), QStringLiteral("AreYouSureExitBottomSheet")}}});
}

void HomeWindowHandler::coursesShown(int count)
{
    static bool reported = false;
    // Unset or not a number reads as 0, which turns the hook off.
    const int wanted = qEnvironmentVariableIntValue("PEXA_QUIT_AFTER_HOME_COURSES");
    QQuickWindow *window = WindowManager::instance().window();
    if (reported || wanted <= 0 || count < wanted || !window)
        return;
    reported = true;
    startupMark("home courses");
    // The window is the context object, so the connection outlives this handler.
    connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            startupMark("home frame");
            std::printf("home rendered rss_kb=%ld wait_ms=%lld\n", residentKilobytes(),
                        static_cast<long long>(SplashState::lastWaitMs()));
            // Flushed before quitting so that a reader on a pipe gets the line.
            std::fflush(stdout);
            QCoreApplication::quit();
        },
        Qt::SingleShotConnection);
    // Requests a frame, as an idle scene might not swap another one.
    window->update();
}
