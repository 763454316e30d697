/*
 * Maps a class name and tag to a controller, or to a factory that makes it on first lookup,
 * together with the route that owns it. A new entry is stamped with the scope open at that moment;
 * beginScope() and endScope() nest these scopes, and removeScope() later takes out what a route
 * owns. For registration, a key held by a route marked as leaving counts as free, so the next page
 * can have its own instance.
 */
#include "core/state/ControllerRegistry.h"

#include "core/state/LeavingPage.h"

#include <QJSEngine>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRegistry, "pexa.registry")

namespace {
// Closes a removed controller at once; deletes it on the event loop, after
// `after` is gone when one is given.
void release(QPointer<Controller> c, QObject *after)
{
    // onClose may delete the controller itself, so the guarded pointer is tested again afterwards.
    if (c)
        c->onClose();
    if (!c)
        return;
    if (after)
        QObject::connect(after, &QObject::destroyed, c, &QObject::deleteLater);
    else
        c->deleteLater();
}
} // namespace

ControllerRegistry &ControllerRegistry::instance()
{
    static auto *r = new ControllerRegistry;
    return *r;
}

ControllerRegistry *ControllerRegistry::create(QQmlEngine *, QJSEngine *)
{
    auto *r = &instance();
    QJSEngine::setObjectOwnership(r, QJSEngine::CppOwnership);
    return r;
}

QString ControllerRegistry::key(const char *className, const QString &tag)
{
    QString k = QString::fromLatin1(className);
    if (!tag.isEmpty())
        k += QLatin1Char('#') + tag;
    return k;
}

void ControllerRegistry::adopt(Controller *c)
{
    // Without this the QML engine could claim a parentless controller that find() hands to a page,
    // and garbage-collect it.
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    c->onInit();
}

Controller *ControllerRegistry::putObject(const QString &key, Controller *c)
{
    auto it = m_entries.find(key);
    if (it != m_entries.end() && !isLeaving(*it)) {
        // The entry keeps the owner from its lazy registration, whatever scope is open now.
        if (!it->instance && it->factory) {
            // Registered lazily and not made yet: the ready instance is the one.
            it->instance = c;
            adopt(c);
            return c;
        }
        if (it->instance) {
            // The same pointer put twice must survive; a different one never had onInit run here,
            // so it is deleted without onClose.
            if (it->instance != c)
                delete c;
            return it->instance;
        }
    }
    if (it != m_entries.end())
        removeKey(key); // about to be removed with its route: replace it
    Entry e;
    e.instance = c;
    e.owner = m_scope;
    // Stored before adopt(), so onInit can already look this controller up.
    m_entries.insert(key, e);
    adopt(c);
    return c;
}

void ControllerRegistry::lazyPutFactory(const QString &key, Factory f)
{
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        if (!isLeaving(*it))
            return;
        removeKey(key);
    }
    Entry e;
    e.factory = std::move(f);
    e.owner = m_scope;
    m_entries.insert(key, e);
}

Controller *ControllerRegistry::findObject(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        throw NotFound(QStringLiteral("controller not registered: %1").arg(key).toStdString());
    // The factory stays in the entry, so a lazy controller destroyed elsewhere is made again here;
    // one that was put directly has no factory and throws.
    if (!it->instance) {
        if (!it->factory)
            throw NotFound(QStringLiteral("controller was deleted: %1").arg(key).toStdString());
        Controller *c = it->factory();
        it->instance = c;
        adopt(c);
    }
    return it->instance;
}

Controller *ControllerRegistry::ensureObject(const QString &key, const Factory &make)
{
    auto it = m_entries.find(key);
    if (it != m_entries.end() && !isLeaving(*it) && (it->instance || it->factory))
        return findObject(key);
    return putObject(key, make());
}

bool ControllerRegistry::isKeyRegistered(const QString &key) const
{
    auto it = m_entries.find(key);
    return it != m_entries.end() && (it->instance || it->factory);
}

bool ControllerRegistry::removeKey(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return false;
    // The entry goes before onClose runs, so code called from there finds the key free.
    QPointer<Controller> c = it->instance;
    m_entries.erase(it);
    release(c, nullptr);
    return true;
}

QObject *ControllerRegistry::find(const QString &typeName, const QString &tag)
{
    try {
        return findObject(key(typeName.toLatin1().constData(), tag));
    } catch (const NotFound &e) {
        qCWarning(lcRegistry) << e.what();
        return nullptr;
    }
}

bool ControllerRegistry::isRegistered(const QString &typeName, const QString &tag) const
{
    return isKeyRegistered(key(typeName.toLatin1().constData(), tag));
}

void ControllerRegistry::beginScope(int routeId)
{
    // From scope 0, beginScope(3) and beginScope(5) leave 0 and 3 stacked; two endScope() calls
    // then restore 3 and 0.
    m_scopeStack.push_back(m_scope);
    m_scope = routeId;
}

void ControllerRegistry::endScope() { m_scope = m_scopeStack.isEmpty() ? 0 : m_scopeStack.takeLast(); }

void ControllerRegistry::removeScope(int routeId)
{
    // Owner 0 marks controllers that belong to no route, so they are never removed this way.
    if (routeId == 0)
        return;
    // Keys are collected first because onClose may change the hash; take() on one already gone
    // yields an empty entry, which release() ignores.
    QStringList keys;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        if (it->owner == routeId)
            keys << it.key();
    // A page item sliding out keeps its route's controllers until it is gone.
    QObject *page = LeavingPage::instance().page();
    for (const QString &k : keys)
        release(m_entries.take(k).instance, page);
    m_leaving.remove(routeId);
}

int ControllerRegistry::ownerOf(const QString &typeName, const QString &tag) const
{
    auto it = m_entries.find(key(typeName.toLatin1().constData(), tag));
    return it == m_entries.end() ? -1 : it->owner;
}

void ControllerRegistry::clear()
{
    const QStringList keys = m_entries.keys();
    for (const QString &k : keys)
        removeKey(k);
    m_scope = 0;
    m_scopeStack.clear();
    m_leaving.clear();
}
