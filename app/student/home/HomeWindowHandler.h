#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The main window's events while the student home is open: maximise locks the
// size, un-maximise gives 1280 x 768 and no resizing, a close request asks
// first. The handlers are callable directly (an offscreen window sends none).
class HomeWindowHandler : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit HomeWindowHandler(QObject *parent = nullptr);
    // Stops listening and lets the window close again: the pages after this
    // one (splash, login) have no exit question of their own.
    ~HomeWindowHandler() override;

    // Listens to the window and intercepts its close requests.
    Q_INVOKABLE void start();

    Q_INVOKABLE void onWindowMaximize();
    Q_INVOKABLE void onWindowUnmaximize();
    Q_INVOKABLE void onWindowClose();
    // The exit question alone (also the page's back request).
    Q_INVOKABLE void askToExit();

    // For the cold-start benchmark (PEXA_QUIT_AFTER_HOME_COURSES=n): once n
    // course cards are shown, the next frame prints "home rendered" and ends the run.
    Q_INVOKABLE void coursesShown(int count);

private:
    bool m_started = false;
};
