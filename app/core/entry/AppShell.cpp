#include "core/entry/AppShell.h"

#include "core/controllers/ConnectionManagerController.h"
#include "core/controllers/DeepLinkingController.h"
#include "core/values/Constans.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"

#include <QJSEngine>

AppShell &AppShell::instance()
{
    static auto *s = new AppShell;
    return *s;
}

AppShell *AppShell::create(QQmlEngine *, QJSEngine *)
{
    auto *s = &instance();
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
