#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application's foreground state, over QGuiApplication::applicationStateChanged.
// `resumed` fires when the application becomes active again after having been
// inactive, hidden or suspended; tests drive it through setState.
class AppForeground : public QObject
{
    Q_OBJECT
public:
    static AppForeground &instance();

    Qt::ApplicationState state() const { return m_state; }
    // What the platform reports (tests call it directly).
    void setState(Qt::ApplicationState state);

Q_SIGNALS:
    void stateChanged(Qt::ApplicationState state);
    void resumed();

private:
    AppForeground();
    Qt::ApplicationState m_state = Qt::ApplicationActive;
};
