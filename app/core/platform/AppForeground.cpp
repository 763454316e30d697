/*
 * Keeps the last known application state and turns Qt's changes of it into stateChanged and
 * resumed.
 */
#include "core/platform/AppForeground.h"

#include <QGuiApplication>

AppForeground &AppForeground::instance()
{
    static auto *l = new AppForeground;
    return *l;
}

AppForeground::AppForeground()
{
    // Without a QGuiApplication at first use nothing is connected, and the state stays active
    // until setState is called.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_state = QGuiApplication::applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppForeground::setState);
    }
}

void AppForeground::setState(Qt::ApplicationState state)
{
    if (state == m_state)
        return;
    // Read before m_state is overwritten, or a return could not be told.
    const bool wasAway = m_state != Qt::ApplicationActive;
    m_state = state;
    Q_EMIT stateChanged(state);
    if (state == Qt::ApplicationActive && wasAway)
        Q_EMIT resumed();
}
