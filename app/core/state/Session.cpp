/*
 * Emits levelsInvalid before navigating, so directly connected listeners have reacted when the
 * level selection is requested.
 */
#include "core/state/Session.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"

Session &Session::instance()
{
    static auto *s = new Session;
    return *s;
}

void Session::toLevelChoice()
{
    Q_EMIT levelsInvalid();
    Router::instance().offAllNamed(routes::initialSettings);
}
