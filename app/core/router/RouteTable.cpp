/*
 * Keeps the routes in the order they were added, finds one by name, and builds the resource
 * addresses of QML pages.
 */
#include "core/router/RouteTable.h"

RouteTable &RouteTable::instance()
{
    // Made on first use, so registrations that run before main find it ready.
    static RouteTable t;
    return t;
}

void RouteTable::add(RouteDef def) { m_routes.push_back(std::move(def)); }

const RouteDef *RouteTable::find(const QString &name) const
{
    // The pointer leads into the vector; a later add() may invalidate it.
    for (const auto &r : m_routes)
        if (r.name == name)
            return &r;
    return nullptr;
}

QUrl RouteTable::page(const QString &pathInApp) { return QUrl(QStringLiteral("qrc:/qt/qml/Pexa/") + pathInApp); }

QUrl RouteTable::page(const QString &module, const QString &pathInFeature)
{
    // "Pexa.Account" and "A.qml" give qrc:/qt/qml/Pexa/Account/A.qml.
    return QUrl(QStringLiteral("qrc:/qt/qml/") + QString(module).replace(QLatin1Char('.'), QLatin1Char('/'))
                + QLatin1Char('/') + pathInFeature);
}

QString RouteTable::address(const QString &module, const char *pathInFeature)
{
    return page(module, QString::fromUtf8(pathInFeature)).toString();
}
