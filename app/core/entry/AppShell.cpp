/*
 * Gives QML one shared object for the window width, the UI language and its fonts, and starts the
 * first page. Language and font reads go straight to their helpers, so nothing is cached here.
 * appMain hands over the window before it loads the root view and calls start() once that view is
 * ready.
 */
#include "core/entry/AppShell.h"

#include "core/controllers/ConnectionManagerController.h"
#include "core/controllers/DeepLinkingController.h"
#include "core/values/Constans.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/widgets/shared/AppFonts.h"

#include <QJSEngine>

AppShell &AppShell::instance()
{
    static auto *s = new AppShell;
    return *s;
}

AppShell *AppShell::create(QQmlEngine *, QJSEngine *)
{
    auto *s = &instance();
    // Without this the QML engine would take ownership of the static instance and delete it at
    // shutdown.
    QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
    return s;
}

void AppShell::start()
{
    ControllerRegistry::instance().put(new DeepLinkingController);
    ControllerRegistry::instance().put(new ConnectionManagerController);
    Router::instance().setHome(RouteTable::page(QStringLiteral("core/startup/Splash.qml")));
    Q_EMIT started();
}

bool AppShell::rightToLeft() const { return isRightToLeft(getLanguage()); }
QString AppShell::language() const { return getLanguage(); }
QString AppShell::fontFamily() const { return getFont(); }
QString AppShell::arabicFontFamily() const { return appfonts::arabic(); }
QString AppShell::latinFontFamily() const { return appfonts::latin(); }
QString AppShell::fontFor(const QString &text) const { return appfonts::forText(text); }

// A window that is gone, or not yet laid out at width 0, yields the default.
qreal AppShell::width() const { return m_window && m_window->width() > 0 ? m_window->width() : kDefaultWidth; }

void AppShell::setWindow(QWindow *window)
{
    if (window == m_window)
        return;
    // Taken before the swap, so replacing no window by one 1280 wide emits nothing.
    const qreal before = width();
    disconnect(m_resized);
    disconnect(m_gone);
    m_window = window;
    if (window) {
        m_resized = connect(window, &QWindow::widthChanged, this, &AppShell::widthChanged);
        // A closed test window leaves the default, not a dangling width.
        m_gone = connect(window, &QObject::destroyed, this, &AppShell::widthChanged);
    }
    if (width() != before)
        Q_EMIT widthChanged();
}
