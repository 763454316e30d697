#include "account/SignInController.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

namespace {
QUrl accountPage(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Account"), QLatin1String(file)); }
}

// Until the level selection is built its route holds a placeholder naming it.
// The sign-in pages share the controller their binding registers.
PEXA_ROUTES(RouteDef{routes::initialSettings,
                     RouteTable::page(QStringLiteral("core/pages/Initial/RoutePlaceholder.qml")),
                     {},
                     {}},
            RouteDef{routes::login, accountPage("Login.qml"), SignInBinding::dependencies, {}},
            RouteDef{routes::signup, accountPage("NewAccount.qml"), SignInBinding::dependencies, {}},
            RouteDef{routes::signUpForm, accountPage("SignUpForm.qml"), SignInBinding::dependencies, {}},
            RouteDef{routes::verification, accountPage("Verification.qml"), SignInBinding::dependencies, {}})
