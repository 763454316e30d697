#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QQuickWindow>
#include <QString>

// The window-management interface over the top-level window the host made.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    struct ShowOptions
    {
        QSize size{1280, 768};
        bool centred = true;
        bool alwaysOnTop = false;
        bool skipTaskbar = false;
    };

    static WindowManager &instance();

    void attach(QQuickWindow *window);
    QQuickWindow *window() const { return m_window; }

    QCoro::Task<> ensureInitialized();
    QCoro::Task<> setMaximizable(bool on);
    QCoro::Task<> setResizable(bool on);
    QCoro::Task<> maximize();
    // Applies the options once the window can be shown, then shows and focuses it.
    QCoro::Task<> waitUntilReadyToShow(ShowOptions options);
    void setTitle(const QString &title);

    // The normal (un-maximised) size of the window.
    QCoro::Task<> setSize(QSize size);

    // While on, a close request of the window is refused and arrives as
    // closeRequested instead.
    QCoro::Task<> setPreventClose(bool on);
    QCoro::Task<bool> isPreventClose() const;
    bool preventsClose() const { return m_preventClose; }

    bool isResizable() const { return m_resizable; }
    bool isMaximizable() const { return m_maximizable; }

Q_SIGNALS:
    void closeRequested();
    void maximized();
    void unmaximized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applySizeLock();
    void followState(Qt::WindowStates states);

    QPointer<QQuickWindow> m_window;
    bool m_resizable = true;
    bool m_maximizable = true;
    bool m_preventClose = false;
    bool m_wasMaximized = false;
};

// Window set-up of the entry point: 1280 x 768, centred, maximised, not resizable.
QCoro::Task<> setScreenSize();
// Maximising allowed, resizing off, window maximised.
QCoro::Task<> lockWindow();
