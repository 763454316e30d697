/*
 * Ties five route names to QML pages of the Pexa.Account module. Four of them name
 * SignInBinding::dependencies as their binding; the initial settings page leaves that slot empty.
 */
#include "account/SignInController.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

namespace {
// The name passes through QLatin1String, so it has to be plain Latin-1.
QUrl accountPage(const char *file) { return RouteTable::page(QStringLiteral("Pexa.Account"), QLatin1String(file)); }
}

// The sign-in pages share the controller their binding registers.
PEXA_ROUTES(RouteDef{routes::initialSettings, accountPage("InitialSettings.qml"), {}, {}},
            RouteDef{routes::login, accountPage("Login.qml"), SignInBinding::dependencies, {}},
            RouteDef{routes::signup, accountPage("NewAccount.qml"), SignInBinding::dependencies, {}},
            RouteDef{routes::signUpForm, accountPage("SignUpForm.qml"), SignInBinding::dependencies, {}},
            RouteDef{routes::verification, accountPage("Verification.qml"), SignInBinding::dependencies, {}})
