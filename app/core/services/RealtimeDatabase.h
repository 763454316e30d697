#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>

// Why a one-time read of the realtime database failed (for the log: the node's
// path and the reason, never a token).
class RealtimeDatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A subscription to the children of one node. `ready` comes first with the
// node's whole value; the changes follow in the order the service sends them.
// A stream that drops is opened again and starts with a fresh `ready`. After
// `failed` nothing more comes.
class RealtimeWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // The node's children by key (empty when the node holds nothing).
    void ready(const QJsonObject &children);
    // `previousKey` is the child it follows; empty when it comes first.
    void added(const QString &key, const QJsonValue &value, const QString &previousKey);
    void changed(const QString &key, const QJsonValue &value);
    void moved(const QString &key, const QString &previousKey);
    void removed(const QString &key);
    void failed();
};

// The realtime database service the server reports upload processing in. The
// app reaches it through locator(); tests install their own. Paths are node
// names and ids joined by "/" ("video/17"); nothing else is ever sent.
class RealtimeDatabase
{
public:
    virtual ~RealtimeDatabase() = default;

    // The node's value once (null when it is absent); throws RealtimeDatabaseError.
    virtual QCoro::Task<QJsonValue> read(QString path) = 0;
    // Sets the node to no value; not awaited, a failure is logged.
    virtual void remove(QString path) = 0;
    virtual std::unique_ptr<RealtimeWatch> watch(QString path) = 0;

    // Segments of ASCII letters, digits, '_' and '-' joined by single '/'.
    static bool validPath(const QString &path);
};
