#pragma once

#include "core/state/SelfRegistration.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <vector>

// One named page: a QML page and an optional binding that registers the
// page's controllers before the page is built.
struct RouteDef
{
    QString name;
    QUrl page;
    std::function<void()> binding;
    QVariantMap defaults; // the page's arguments when the caller gives none
    // A push or replace of this route while it is on top is refused: the quiz
    // flow moves to its next question by rebuilding the one page it has.
    bool notOverItself = false;
};

// The route table. Feature folders add their routes with PEXA_ROUTES in their
// own files; names are matched exactly and the first entry wins.
class RouteTable
{
public:
    static RouteTable &instance();

    void add(RouteDef def);
    const RouteDef *find(const QString &name) const;
    const std::vector<RouteDef> &routes() const { return m_routes; }

    // Page URL of a QML file of the core module, by its path inside app/.
    static QUrl page(const QString &pathInApp);
    // Page URL of a QML file of a feature module ("Pexa.Account"), by its
    // path inside the feature's folder.
    static QUrl page(const QString &module, const QString &pathInFeature);
    // The same address as a text, as dialogs take it ("childSource", "body").
    static QString address(const QString &module, const char *pathInFeature);

private:
    std::vector<RouteDef> m_routes;
};

using RouteRegistrar = SelfRegistrar<RouteTable, RouteDef>;

#define PEXA_ROUTES(...) PEXA_SELF_REGISTER(RouteRegistrar, pexaRoutes_, __VA_ARGS__)
