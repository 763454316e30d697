#pragma once

#include "DevServer.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QTcpSocket;

namespace devserver {

// What the stand-in's teacher course tree can tell the realtime database and
// the processing; each part may be left empty.
struct CourseTree
{
    // The teacher who owns a lecture; 0 when unknown.
    std::function<qint64(DevServer &, qint64 lectureId)> lectureOwner;
    // The lecture an element belongs to; 0 when unknown.
    std::function<qint64(DevServer &, qint64 elementId)> lectureOfElement;
    // An element whose processing ended joins its lecture: `kind` is "video",
    // "note" or "file", `element` the record as the lecture details hold it.
    std::function<void(DevServer &, qint64 lectureId, const QString &kind, const QJsonObject &element)> elementReady;
};
void setCourseTree(CourseTree tree);
const CourseTree &courseTree();

// The elements whose processing ended in this run for one lecture, as the
// lecture details list them: {"videos": [...], "notes": [...], "others": [...]}
// (Processing.cpp).
QJsonObject finishedElements(DevServer &s, qint64 lectureId);

// The realtime database of the stand-in at "/rtdb/": the progress nodes
// "video", "note", "file" (a child per lecture) and "intro" (a child per
// teacher). "GET /rtdb/<path>" gives the node's JSON value (null when
// absent), "DELETE" removes it, a GET that accepts "text/event-stream" holds
// the connection and sends "value" first, then "added", "changed", "moved"
// and "removed" as the tree changes (data {key, value, previousKey}),
// children in key order. Only a signed-in teacher's own lecture children and
// own "intro" child are answered: another's is 403, a whole node too.
//
// "/__control/rtdb": GET ?path= reads a node, with the log of the requests
// (and ?finished=<lecture> the elements processed for it); POST {"path",
// "value"} sets one (null removes), {"drop": true} drops the open streams,
// {"move": {"path", "key", "previousKey"}} sends a "moved", {"owners":
// {lecture: teacher}} adds lecture owners, {"tick_ms": n} sets the pace of
// the acted-out processing.
class Realtime : public QObject
{
    Q_OBJECT
public:
    explicit Realtime(DevServer &server);
    ~Realtime() override;

    // A request below "/rtdb/" (`r.path` without that prefix).
    void handle(const Request &r, QTcpSocket *socket);
    Reply control(const Request &r);

    QJsonValue value(const QString &path) const;
    // Sets the node (null removes it) and tells the streams that watch what changed.
    void set(const QString &path, const QJsonValue &value);
    // A key for a new entry, after every key given before it.
    QString newKey();
    // The lecture's owner, from the course tree, the demo data or this run's uploads.
    qint64 lectureOwner(qint64 lectureId);
    void adoptLecture(qint64 lectureId, qint64 teacherId);
    int tickMs() const { return m_tickMs; }

    // The demo entries again, streams closed, the log empty (the stand-in's reset).
    void reset();

private:
    struct Stream
    {
        QPointer<QTcpSocket> socket;
        QString path;
    };
    // 0 when allowed, else the refusal's status.
    int refusal(const Request &r, const QString &path);
    void openStream(const QString &path, QTcpSocket *socket);
    void send(QTcpSocket *socket, const QByteArray &event, const QJsonObject &data);
    void tell(const Stream &s, const QJsonObject &before, const QJsonObject &after);
    void logRequest(const Request &r, const QString &path, int status);
    void dropStreams();

    DevServer &m_server;
    QJsonObject m_root;
    QJsonObject m_owners; // lecture id -> teacher id
    QList<Stream> m_streams;
    QJsonArray m_log;
    QTimer m_keepAlive;
    qint64 m_nextKey = 0;
    int m_tickMs = 1000;
};

}
