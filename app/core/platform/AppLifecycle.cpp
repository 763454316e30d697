/*
 * Holds the application state, fed by Qt's change signal, and reports both changes and returns to
 * active.
 */
#include "core/platform/AppLifecycle.h"

#include <QGuiApplication>

AppLifecycle &AppLifecycle::instance()
{
    static auto *l = new AppLifecycle;
    return *l;
}

AppLifecycle::AppLifecycle()
{
    // The cast fails without a GUI application; then only direct calls of setState change the
    // state.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_state = QGuiApplication::applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycle::setState);
    }
}

void AppLifecycle::setState(Qt::ApplicationState state)
{
    if (state == m_state)
        return;
    // Taken from the old state, so inactive to active emits resumed, after stateChanged.
    const bool wasAway = m_state != Qt::ApplicationActive;
    m_state = state;
    Q_EMIT stateChanged(state);
    if (state == Qt::ApplicationActive && wasAway)
        Q_EMIT resumed();
}
