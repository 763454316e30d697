#pragma once

#include "core/services/RealtimeDatabase.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

// The realtime database in memory. set() changes the tree and tells every
// watch what changed among the children of its node, as the service would.
// A watch gets its `ready` on the next turn of the event loop (or at
// releaseReady() while held), with the tree as it is then.
class FakeRealtimeDatabase : public RealtimeDatabase
{
public:
    // The paths remove() was called with, in order.
    QStringList removals;
    int reads = 0;
    // Reads throw while set.
    bool failReads = false;

    ~FakeRealtimeDatabase() override { *m_alive = false; }

    void set(const QString &path, const QJsonValue &value)
    {
        QList<QJsonObject> before;
        for (const Watch &w : std::as_const(m_watches))
            before << children(w.path);
        m_root = withValue(m_root, path.split(QLatin1Char('/')), 0, value).toObject();
        const QList<Watch> watches = m_watches;
        for (qsizetype i = 0; i < watches.size(); ++i)
            if (watches.at(i).live && watches.at(i).watch)
                tell(watches.at(i).watch, before.at(i), children(watches.at(i).path));
    }

    QJsonValue value(const QString &path) const
    {
        QJsonValue v = m_root;
        for (const QString &key : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            v = v.toObject().value(key);
        return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
    }

    // The service says a child moved (the order is the service's to tell).
    void move(const QString &path, const QString &key, const QString &previousKey)
    {
        for (const Watch &w : std::as_const(m_watches))
            if (w.live && w.watch && w.path == path)
                Q_EMIT w.watch->moved(key, previousKey);
    }

    // While held, new watches wait for releaseReady().
    void holdReady(bool hold) { m_hold = hold; }
    void releaseReady()
    {
        m_hold = false;
        for (Watch &w : m_watches)
            if (!w.live && w.watch)
                deliver(w.watch);
    }

    // Every stream dropped and opened again: each watch gets a fresh `ready`.
    void reopenAll()
    {
        for (Watch &w : m_watches)
            if (w.watch)
                deliver(w.watch);
    }

    int openWatches() const
    {
        int n = 0;
        for (const Watch &w : m_watches)
            n += w.watch ? 1 : 0;
        return n;
    }

    QCoro::Task<QJsonValue> read(QString path) override
    {
        ++reads;
        if (failReads)
            throw RealtimeDatabaseError("read refused");
        co_return value(path);
    }

    void remove(QString path) override
    {
        removals << path;
        set(path, QJsonValue::Null);
    }

    std::unique_ptr<RealtimeWatch> watch(QString path) override
    {
        auto w = std::make_unique<RealtimeWatch>();
        m_watches.append(Watch{QPointer<RealtimeWatch>(w.get()), path, false});
        if (!m_hold) {
            QPointer<RealtimeWatch> p(w.get());
            std::shared_ptr<bool> alive = m_alive;
            QTimer::singleShot(0, w.get(), [this, p, alive] {
                if (*alive && p && !m_hold)
                    deliver(p);
            });
        }
        return w;
    }

private:
    struct Watch
    {
        QPointer<RealtimeWatch> watch;
        QString path;
        bool live = false;
    };

    QJsonObject children(const QString &path) const { return value(path).toObject(); }

    void deliver(RealtimeWatch *watch)
    {
        for (Watch &w : m_watches)
            if (w.watch == watch) {
                w.live = true;
                Q_EMIT watch->ready(children(w.path));
                return;
            }
    }

    static void tell(QPointer<RealtimeWatch> w, const QJsonObject &before, const QJsonObject &after)
    {
        for (auto it = before.begin(); it != before.end() && w; ++it)
            if (!after.contains(it.key()))
                Q_EMIT w->removed(it.key());
        QString previous;
        for (auto it = after.begin(); it != after.end() && w; ++it) {
            if (!before.contains(it.key()))
                Q_EMIT w->added(it.key(), it.value(), previous);
            else if (before.value(it.key()) != it.value())
                Q_EMIT w->changed(it.key(), it.value());
            previous = it.key();
        }
    }

    static QJsonValue withValue(const QJsonValue &node, const QStringList &keys, qsizetype at, const QJsonValue &value)
    {
        if (at == keys.size())
            return value;
        QJsonObject o = node.toObject();
        const QJsonValue child = withValue(o.value(keys.at(at)), keys, at + 1, value);
        if (child.isNull() || (child.isObject() && child.toObject().isEmpty()))
            o.remove(keys.at(at));
        else
            o.insert(keys.at(at), child);
        return o;
    }

    QJsonObject m_root;
    QList<Watch> m_watches;
    bool m_hold = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
