/*
 * Keeps the stack of open pages and tells the view through navigate what to show. A name is looked
 * up in RouteTable, becomes a stack entry with its own id, and that id is the scope for the
 * controllers made while the page is built. Leaving a page removes its scope and then finishes its
 * waiter, which resumes the coroutine that asked for a result. The order of steps in open and back
 * matters, since signal handlers and resumed coroutines can call the router again.
 */
#include "core/router/Router.h"

#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/LeavingPage.h"
#include "core/widgets/Overlay.h"

#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <QCoro/QCoroSignal>
#include <QSet>
#include <utility>

Q_LOGGING_CATEGORY(lcRouter, "pexa.router")

// Carries a page's result to the coroutine that pushed it.
class Router::Waiter : public QObject
{
    Q_OBJECT
public:
    // Remembers that the page has ended, because a signal emitted before anyone waits is lost.
    bool done = false;
    QVariant result;
Q_SIGNALS:
    void finished();
};

namespace {
// Dialogs and sheets belong to the pages under them: a new stack starts without them.
void closeOverlayDialogs()
{
    Overlay &overlay = Overlay::instance();
    while (overlay.dialogCount() > 0)
        overlay.back();
}
} // namespace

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

// The parameters are taken by value because the coroutine can outlive the caller's variables. The
// waiter is shared between this coroutine and the stack entry. A refused route gives an invalid
// QVariant, the same as a page that was replaced.
QCoro::Task<QVariant> Router::toNamedForResult(QString name, QVariantMap arguments)
{
    auto waiter = std::make_shared<Waiter>();
    if (!open(Push, name, arguments, waiter))
        co_return QVariant();
    // The page may already have closed while open() was running; waiting then would never end.
    if (!waiter->done)
        co_await qCoro(waiter.get(), &Waiter::finished);
    co_return waiter->result;
}

void Router::finish(const Entry &e, const QVariant &result)
{
    if (!e.waiter || e.waiter->done)
        return;
    // Set before the signal, since the coroutine reads the result once it resumes. The flag also
    // makes the first result the one that counts.
    e.waiter->done = true;
    e.waiter->result = result;
    Q_EMIT e.waiter->finished();
}

bool Router::open(Op op, const QString &name, const QVariantMap &arguments, std::shared_ptr<Waiter> waiter)
{
    // Points into the table, so no route may be added until this function is done with it.
    const RouteDef *def = RouteTable::instance().find(name);
    if (!def) {
        qCWarning(lcRouter) << "no route named" << name;
        Q_EMIT failed(name);
        return false;
    }
    if (def->notOverItself && (op == Push || op == Replace) && !m_stack.isEmpty() && m_stack.last().name == name) {
        qCInfo(lcRouter) << "not opened over itself:" << name;
        return false;
    }

    // With A and B on the stack, Push leaves nothing, Replace leaves B, and ReplaceAll leaves A
    // and B.
    QList<Entry> leaving;
    if (op == Replace && !m_stack.isEmpty())
        leaving << m_stack.last();
    else if (op == ReplaceAll)
        leaving = m_stack;
    QSet<int> leavingIds;
    for (const auto &e : leaving)
        leavingIds.insert(e.id);

    if (op == ReplaceAll)
        closeOverlayDialogs();
    auto &registry = ControllerRegistry::instance();
    registry.setLeaving(leavingIds);

    // The defaults stand in only for an empty map and are not merged: one argument given by the
    // caller drops them all.
    Entry entry{m_nextId++, name, arguments.isEmpty() ? def->defaults : arguments, def->page, std::move(waiter)};
    if (op == Replace && !m_stack.isEmpty())
        m_stack.removeLast();
    else if (op == ReplaceAll)
        m_stack.clear();
    // On the stack before the binding and navigate run, so arguments() and current() already
    // answer for the new page.
    m_stack.push_back(entry);

    // The scope stays open through both the binding and the navigate handlers, so it covers the
    // page's building as well.
    registry.beginScope(entry.id);
    if (def->binding)
        def->binding();
    LeavingPage::instance().clear();
    Q_EMIT navigate(op, def->page, entry.arguments);
    registry.endScope();

    // Only after navigate, so the old pages' controllers outlast the switch to the new page.
    for (const auto &e : leaving)
        registry.removeScope(e.id);
    LeavingPage::instance().clear();
    registry.setLeaving({});
    Q_EMIT currentChanged();
    // Last, because a resumed coroutine may navigate again and must find the stack and registry
    // settled.
    for (const auto &e : leaving)
        finish(e, {});
    return true;
}

bool Router::back(const QVariant &result)
{
    // The bottom page is never popped.
    if (m_stack.size() <= 1)
        return false;
    // Taken off first, so that last() below is the page being shown again.
    const Entry e = m_stack.takeLast();
    LeavingPage::instance().clear();
    Q_EMIT navigate(Pop, {}, m_stack.last().arguments);
    ControllerRegistry::instance().removeScope(e.id);
    LeavingPage::instance().clear();
    Q_EMIT currentChanged();
    // A value from QML arrives as a script value: hand the opener plain variants.
    finish(e, result.metaType() == QMetaType::fromType<QJSValue>() ? result.value<QJSValue>().toVariant() : result);
    return true;
}

// With A, B, C and D open, popUntil(B) pops D and C and returns 2. A name that is not on the stack
// pops everything down to the bottom page.
int Router::popUntil(const QString &name)
{
    int popped = 0;
    while (current() != name && back())
        ++popped;
    return popped;
}

void Router::setHome(const QUrl &page)
{
    closeOverlayDialogs();
    // The stack is emptied before any waiter resumes, so the loop runs over a list nobody else can
    // change.
    const QList<Entry> leaving = std::exchange(m_stack, {});
    for (const auto &e : leaving)
        finish(e, {});
    m_stack.push_back(Entry{0, QString(), {}, page});
    Q_EMIT navigate(ReplaceAll, page, {});
    Q_EMIT currentChanged();
}

QVariantMap Router::arguments() const { return m_stack.isEmpty() ? QVariantMap() : m_stack.last().arguments; }
QVariantMap Router::pageArguments() const
{
    // While the view builds a page lower in the stack, that page gets its own arguments instead of
    // the top one's; an index out of range means the top.
    if (m_buildingIndex >= 0 && m_buildingIndex < m_stack.size())
        return m_stack.at(m_buildingIndex).arguments;
    return arguments();
}

QString Router::current() const { return m_stack.isEmpty() ? QString() : m_stack.last().name; }
// 0 stands for an empty stack and is also the id setHome gives its page.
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
    // From bottom to top, the same order as names(), so equal indexes mean the same entry.
    QList<QUrl> p;
    for (const auto &e : m_stack)
        p << e.page;
    return p;
}

void Router::reset()
{
    // No navigate is emitted: only the stack is cleared, and waiting coroutines get an empty
    // result.
    const QList<Entry> leaving = std::exchange(m_stack, {});
    Q_EMIT currentChanged();
    for (const auto &e : leaving)
        finish(e, {});
}

#include "Router.moc"
