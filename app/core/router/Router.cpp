#include "core/router/Router.h"

#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcRouter, "pexa.router")

Router &Router::instance()
{
    static auto *r = new Router;
    return *r;
}

Router *Router::create(QQmlEngine *, QJSEngine *)
{
    auto *r = &instance();
    QJSEngine::setObjectOwnership(r, QJSEngine::CppOwnership);
    return r;
}

bool Router::toNamed(const QString &name, const QVariantMap &arguments) { return open(Push, name, arguments); }
bool Router::offNamed(const QString &name, const QVariantMap &arguments) { return open(Replace, name, arguments); }
bool Router::offAllNamed(const QString &name, const QVariantMap &arguments)
{
    return open(ReplaceAll, name, arguments);
}

bool Router::open(Op op, const QString &name, const QVariantMap &arguments)
{
    const RouteDef *def = RouteTable::instance().find(name);
    if (!def) {
        qCWarning(lcRouter) << "no route named" << name;
        Q_EMIT failed(name);
        return false;
    }

    QList<Entry> leaving;
    if (op == Replace && !m_stack.isEmpty())
        leaving << m_stack.last();
    else if (op == ReplaceAll)
        leaving = m_stack;
    QSet<int> leavingIds;
    for (const auto &e : leaving)
        leavingIds.insert(e.id);

    auto &registry = ControllerRegistry::instance();
    registry.setLeaving(leavingIds);

    Entry entry{m_nextId++, name, arguments.isEmpty() ? def->defaults : arguments, def->page};
    if (op == Replace && !m_stack.isEmpty())
        m_stack.removeLast();
    else if (op == ReplaceAll)
        m_stack.clear();
    m_stack.push_back(entry);

    registry.beginScope(entry.id);
    if (def->binding)
        def->binding();
    Q_EMIT navigate(op, def->page, entry.arguments);
    registry.endScope();

    for (const auto &e : leaving)
        registry.removeScope(e.id);
    registry.setLeaving({});
    Q_EMIT currentChanged();
    return true;
}

bool Router::back()
{
    if (m_stack.size() <= 1)
        return false;
    const Entry e = m_stack.takeLast();
    Q_EMIT navigate(Pop, {}, m_stack.last().arguments);
    ControllerRegistry::instance().removeScope(e.id);
    Q_EMIT currentChanged();
    return true;
}

void Router::setHome(const QUrl &page)
{
    m_stack.clear();
    m_stack.push_back(Entry{0, QString(), {}, page});
    Q_EMIT navigate(ReplaceAll, page, {});
    Q_EMIT currentChanged();
}

QVariantMap Router::arguments() const { return m_stack.isEmpty() ? QVariantMap() : m_stack.last().arguments; }
QString Router::current() const { return m_stack.isEmpty() ? QString() : m_stack.last().name; }
int Router::currentRouteId() const { return m_stack.isEmpty() ? 0 : m_stack.last().id; }

QStringList Router::names() const
{
    QStringList n;
    for (const auto &e : m_stack)
        n << e.name;
    return n;
}

QList<QUrl> Router::pages() const
{
    QList<QUrl> p;
    for (const auto &e : m_stack)
        p << e.page;
    return p;
}

void Router::reset()
{
    m_stack.clear();
    Q_EMIT currentChanged();
}
