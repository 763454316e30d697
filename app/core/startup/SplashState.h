#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The splash page's state: registers the controllers that live for the whole
// run and, three seconds after the page appears, runs the start-up decision.
class SplashState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SplashState(QObject *parent = nullptr);

    static constexpr int kDelayMs = 3000;

    // The page appeared: registers the controllers and arms the timer.
    Q_INVOKABLE void start();
    // The failure message's "Try again".
    Q_INVOKABLE void retry();

    static void registerControllers();
    // The decision; false (and the message bar) when a step failed. A run
    // that a newer appearance of the page has replaced does nothing.
    static QCoro::Task<bool> decide(int appearance);
    // The first page for the state the decision has read.
    static QString firstPage();
    static int appearance();
    // How long the last timer ran, for the start-up benchmark (which counts the wait apart).
    static qint64 lastWaitMs();

private:
    // After the first frame: the stored role's home compiles in the background
    // during the wait, so the decision only makes it.
    void preloadHome();
};
