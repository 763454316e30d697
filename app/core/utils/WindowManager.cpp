/*
 * Drives one top-level window: its size limits, maximised state, title and close requests.
 * attach() must come first, since the other calls skip a missing window, though the flags they set
 * are kept. State changes of the window come back through a signal, which renews the size lock and
 * then reports maximised edges. The tasks start when called and wait for nothing, so each has
 * finished when its call returns; setScreenSize() builds on that.
 */
#include "core/utils/WindowManager.h"

#include "core/values/Constans.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

WindowManager &WindowManager::instance()
{
    // Never deleted, so code that runs during exit can still use it.
    static auto *w = new WindowManager;
    return *w;
}

void WindowManager::attach(QQuickWindow *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!window)
        return;
    // Taking the present state means a window attached while maximised emits nothing until it
    // leaves that state.
    m_wasMaximized = window->windowStates() & Qt::WindowMaximized;
    window->installEventFilter(this);
    connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState) {
        // The lock is renewed before the signals go out. windowStates() is read instead of the
        // argument because several states, such as maximised and full screen, can hold together.
        applySizeLock();
        if (m_window)
            followState(m_window->windowStates());
    });
}

// Only the edges count: the window system may repeat a state.
void WindowManager::followState(Qt::WindowStates states)
{
    const bool now = states & Qt::WindowMaximized;
    if (now == m_wasMaximized)
        return;
    // Stored before emitting, so a slot that changes the window state again compares against the
    // new value.
    m_wasMaximized = now;
    if (now)
        Q_EMIT maximized();
    else
        Q_EMIT unmaximized();
}

bool WindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && m_preventClose) {
        event->ignore();
        Q_EMIT closeRequested();
        // Returning true keeps the event from the window, whose own handling could still close it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<> WindowManager::setPreventClose(bool on)
{
    m_preventClose = on;
    co_return;
}

QCoro::Task<bool> WindowManager::isPreventClose() const { co_return m_preventClose; }

QCoro::Task<> WindowManager::setSize(QSize size)
{
    if (m_window) {
        // A size lock of the old size would refuse the new one.
        m_window->setMinimumSize(QSize(0, 0));
        // (1 << 24) - 1 is 16777215, Qt's own upper bound for a window size, so it means no
        // maximum.
        m_window->setMaximumSize(QSize((1 << 24) - 1, (1 << 24) - 1));
        m_window->resize(size);
        // Locks to the requested size, because size() may still report the old one just after
        // resize().
        if (!m_resizable && !(m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            m_window->setMinimumSize(size);
            m_window->setMaximumSize(size);
        } else {
            applySizeLock();
        }
    }
    co_return;
}

QCoro::Task<> WindowManager::ensureInitialized() { co_return; }

QCoro::Task<> WindowManager::setMaximizable(bool on)
{
    m_maximizable = on;
    if (m_window)
        m_window->setFlag(Qt::WindowMaximizeButtonHint, on);
    co_return;
}

QCoro::Task<> WindowManager::setResizable(bool on)
{
    m_resizable = on;
    applySizeLock();
    co_return;
}

QCoro::Task<> WindowManager::maximize()
{
    if (m_window && m_maximizable)
        m_window->setWindowStates(m_window->windowStates() | Qt::WindowMaximized);
    co_return;
}

// A window that may not be resized keeps the size it has in each state.
void WindowManager::applySizeLock()
{
    if (!m_window)
        return;
    if (m_resizable) {
        m_window->setMinimumSize(QSize(0, 0));
        m_window->setMaximumSize(QSize((1 << 24) - 1, (1 << 24) - 1));
        return;
    }
    if (m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Leave the maximised size to the window system.
        m_window->setMinimumSize(QSize(0, 0));
        m_window->setMaximumSize(QSize((1 << 24) - 1, (1 << 24) - 1));
    } else {
        // Equal minimum and maximum leave one possible size, for example 1280 x 768.
        m_window->setMinimumSize(m_window->size());
        m_window->setMaximumSize(m_window->size());
    }
}

QCoro::Task<> WindowManager::waitUntilReadyToShow(ShowOptions options)
{
    if (!m_window)
        co_return;
    m_window->setColor(Qt::transparent);
    // The normal geometry is set even when the window opens maximised, so
    // that un-maximising (or a window system that cannot maximise) gives it.
    const bool maximized = m_window->windowStates() & Qt::WindowMaximized;
    if (maximized)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMaximized);
    m_window->setMinimumSize(QSize(0, 0));
    m_window->setMaximumSize(QSize((1 << 24) - 1, (1 << 24) - 1));
    m_window->resize(options.size);
    if (options.centred) {
        if (QScreen *s = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            // On an available area of 1920 x 1040 at 0,0 the centre is 959,519, so a 1280 x 768
            // window goes to 319,135.
            m_window->setPosition(r.center() - QPoint(options.size.width() / 2, options.size.height() / 2));
        }
    }
    if (maximized)
        m_window->setWindowStates(m_window->windowStates() | Qt::WindowMaximized);
    m_window->setFlag(Qt::WindowStaysOnTopHint, options.alwaysOnTop);
    // Must follow the resize and the restored state: a maximised window gets open limits, a normal
    // one is fixed at its size.
    applySizeLock();
    if (m_window->windowStates() & Qt::WindowMaximized)
        m_window->showMaximized();
    else
        m_window->show();
    m_window->requestActivate();
}

void WindowManager::setTitle(const QString &title)
{
    if (m_window)
        m_window->setTitle(title);
}

QCoro::Task<> lockWindow()
{
    auto &wm = WindowManager::instance();
    // Has to precede maximize(), which does nothing while maximising is off.
    co_await wm.setMaximizable(true);
    co_await wm.setResizable(false);
    co_await wm.maximize();
}

QCoro::Task<> setScreenSize()
{
    auto &wm = WindowManager::instance();
    co_await wm.ensureInitialized();
    constans().setWindowSize(QSize(1280, 768));
    wm.setTitle(QString::fromUtf8("PEXA | بيكسا"));
    // Not awaited, yet complete before the next line, so the window is already marked maximised
    // when it is shown. A real wait inside lockWindow() would break this order.
    lockWindow();
    wm.waitUntilReadyToShow({});
    co_return;
}
