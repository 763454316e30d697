#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QCoro/QCoroTask>
#include <memory>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The navigation stack. C++ holds the truth; the root view's StackView follows
// the `navigate` signal synchronously, so a page is built while its route's
// controller scope is open.
class Router : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap arguments READ arguments NOTIFY currentChanged)
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentChanged)
    Q_PROPERTY(QVariantMap pageArguments READ pageArguments NOTIFY currentChanged)
public:
    enum Op { Push, Replace, ReplaceAll, Pop };
    Q_ENUM(Op)

    static Router &instance();
    static Router *create(QQmlEngine *, QJSEngine *);

    // Push a route; replace the current one with it; replace the whole stack with it.
    Q_INVOKABLE bool toNamed(const QString &name, const QVariantMap &arguments = {});
    Q_INVOKABLE bool offNamed(const QString &name, const QVariantMap &arguments = {});
    Q_INVOKABLE bool offAllNamed(const QString &name, const QVariantMap &arguments = {});
    // Leaves the current page; a page pushed with toNamedForResult hands `result` to its opener.
    Q_INVOKABLE bool back(const QVariant &result = {});
    // Pops until the current route is `name`, or down to the bottom page when no such
    // page lies below. Returns the number of pages popped.
    Q_INVOKABLE int popUntil(const QString &name);
    // Pushes a route and completes when that page leaves the stack: with the result
    // given to back(), or an invalid value when it was replaced or the route is unknown.
    QCoro::Task<QVariant> toNamedForResult(QString name, QVariantMap arguments = {});

    // The unnamed first page of the stack (the splash page at start).
    void setHome(const QUrl &page);

    QVariantMap arguments() const;
    // The arguments of the page being built: the top page's, or while the root view
    // builds the stack again, those of the page at the index it names.
    QVariantMap pageArguments() const;
    Q_INVOKABLE void setBuildingIndex(int index) { m_buildingIndex = index; }
    QString current() const;
    int depth() const { return int(m_stack.size()); }
    QStringList names() const;
    // The page of every route on the stack, bottom first (to build them again).
    Q_INVOKABLE QList<QUrl> pages() const;
    int currentRouteId() const;

    void reset(); // tests

Q_SIGNALS:
    void navigate(Router::Op op, const QUrl &page, const QVariantMap &arguments);
    void currentChanged();
    void failed(const QString &name);

private:
    // One instance, shared with QML through create().
    Router() = default;

    class Waiter;
    struct Entry
    {
        int id = 0;
        QString name;
        QVariantMap arguments;
        QUrl page;
        std::shared_ptr<Waiter> waiter; // set for a push that waits for its result
    };
    bool open(Op op, const QString &name, const QVariantMap &arguments, std::shared_ptr<Waiter> waiter = {});
    static void finish(const Entry &e, const QVariant &result);

    QList<Entry> m_stack;
    int m_nextId = 1;
    int m_buildingIndex = -1;
};
