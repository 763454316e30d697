#pragma once

#include "core/state/Controller.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <stdexcept>

class QQmlEngine;
class QJSEngine;

// Controllers by type (and optional tag).
//  - put: first registration wins; a second instance is dropped and the first returned;
//  - lazyPut: a factory, made and started at first lookup;
//  - find: a type nobody registered is an error (ControllerRegistry::NotFound);
//  - findOrNull: the registered instance or null, never registering anything;
//  - ensure: the registered instance, or a new one registered now (as put does);
//  - remove: drops the instance (onClose, then deleted on the event loop).
// Registrations made while a route scope is open belong to that route and are
// removed with it; the others live until the process ends.
class ControllerRegistry : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Registry)
    QML_SINGLETON
public:
    struct NotFound : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };
    using Factory = std::function<Controller *()>;

    static ControllerRegistry &instance();
    static ControllerRegistry *create(QQmlEngine *, QJSEngine *);

    template <class T>
    T *put(T *controller, const QString &tag = {})
    {
        return static_cast<T *>(putObject(key(T::staticMetaObject.className(), tag), controller));
    }

    template <class T>
    void lazyPut(std::function<T *()> factory, const QString &tag = {})
    {
        lazyPutFactory(key(T::staticMetaObject.className(), tag),
                       [f = std::move(factory)]() -> Controller * { return f(); });
    }

    template <class T>
    T *find(const QString &tag = {})
    {
        return static_cast<T *>(findObject(key(T::staticMetaObject.className(), tag)));
    }

    // The registered instance (a lazy one is made now), or null when there is none.
    template <class T>
    T *findOrNull(const QString &tag = {})
    {
        return isRegistered<T>(tag) ? find<T>(tag) : nullptr;
    }

    // The registered instance, or a new one registered now, in the open route scope
    // like put. An instance of a route leaving in this navigation is replaced.
    template <class T>
    T *ensure(const QString &tag = {})
    {
        return static_cast<T *>(ensureObject(key(T::staticMetaObject.className(), tag), [] { return new T; }));
    }

    template <class T>
    bool isRegistered(const QString &tag = {}) const
    {
        return isKeyRegistered(key(T::staticMetaObject.className(), tag));
    }

    template <class T>
    bool remove(const QString &tag = {})
    {
        return removeKey(key(T::staticMetaObject.className(), tag));
    }

    // For pages: look a controller up by its class name. Returns null (and logs)
    // when nothing is registered, so a page cannot crash the program.
    Q_INVOKABLE QObject *find(const QString &typeName, const QString &tag = {});
    Q_INVOKABLE bool isRegistered(const QString &typeName, const QString &tag = {}) const;

    // Route scopes (used by the router).
    void beginScope(int routeId);
    void endScope();
    int currentScope() const { return m_scope; }
    void setLeaving(const QSet<int> &routeIds) { m_leaving = routeIds; }
    void removeScope(int routeId);
    int ownerOf(const QString &typeName, const QString &tag = {}) const;

    // Drops everything (tests).
    void clear();

    static QString key(const char *className, const QString &tag);

private:
    // One instance, shared with QML through create().
    ControllerRegistry() = default;

    struct Entry
    {
        QPointer<Controller> instance;
        Factory factory;
        int owner = 0; // route id, 0 = lives until the process ends
    };

    Controller *putObject(const QString &key, Controller *c);
    void lazyPutFactory(const QString &key, Factory f);
    Controller *findObject(const QString &key);
    Controller *ensureObject(const QString &key, const Factory &make);
    bool isKeyRegistered(const QString &key) const;
    bool removeKey(const QString &key);
    bool isLeaving(const Entry &e) const { return e.owner != 0 && m_leaving.contains(e.owner); }
    void adopt(Controller *c);

    QHash<QString, Entry> m_entries;
    int m_scope = 0;
    QList<int> m_scopeStack;
    QSet<int> m_leaving;
};
