/*
 * Keeps a JSON tree that clients read, delete from and follow over HTTP, and pushes changes to
 * them as server-sent events. handle checks the path and the user's rights, then answers once or
 * opens a stream. Writes go through set, which compares each stream's node before and after and
 * lets tell send the differences. control gives tests the same write without the rights check,
 * while reset reloads the demo tree and cuts the streams, so clients have to connect again.
 */
#include "Realtime.h"

#include "RunState.h"

#include <QRegularExpression>
#include <QTcpSocket>

namespace devserver {

namespace {
// Below these nodes the second path segment is a lecture id; below "intro" it is a teacher id.
// refusal relies on that difference.
const QStringList kLectureNodes{QStringLiteral("video"), QStringLiteral("note"), QStringLiteral("file")};
const QString kIntro = QStringLiteral("intro");
// Comments keep an idle stream from looking dead to the client.
constexpr int kKeepAliveMs = 15000;

CourseTree &tree()
{
    static CourseTree t;
    return t;
}

// Refuses an empty path and leading, trailing or double slashes: "video/7" passes, "video//7" does
// not. set splits without dropping empty parts, so such a path would create an empty key.
bool validPath(const QString &path)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*$"));
    return re.match(path).hasMatch();
}

// Returns a copy of the node with the value placed at the remaining keys. A null, undefined or
// empty result removes its key, so parents left empty vanish too: clearing "video/7/k1", the only
// entry, removes "k1", then "7", then "video".
QJsonValue withValue(const QJsonValue &node, const QStringList &keys, qsizetype at, const QJsonValue &value)
{
    if (at == keys.size())
        return value;
    // A plain value on the way down reads as an empty object, so writing below it replaces it.
    QJsonObject o = node.toObject();
    const QJsonValue child = withValue(o.value(keys.at(at)), keys, at + 1, value);
    if (child.isNull() || child.isUndefined() || (child.isObject() && child.toObject().isEmpty()))
        o.remove(keys.at(at));
    else
        o.insert(keys.at(at), child);
    return o;
}

// QJsonDocument takes only an array or object at the top, so the value is wrapped and the brackets
// cut off again: "[null]" becomes "null".
Reply json(int status, const QJsonValue &value)
{
    return Reply{status, QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1)};
}
} // namespace

void setCourseTree(CourseTree t) { tree() = std::move(t); }
const CourseTree &courseTree() { return tree(); }

Realtime::Realtime(DevServer &server) : m_server(server)
{
    m_keepAlive.setInterval(kKeepAliveMs);
    // A line that starts with a colon is a comment in the event stream format, so clients raise no
    // event for it.
    connect(&m_keepAlive, &QTimer::timeout, this, [this] {
        for (const Stream &s : std::as_const(m_streams))
            if (s.socket)
                s.socket->write(":\n\n");
    });
    m_keepAlive.start();
    reset();
}

// Cuts the streams while the members still exist, because the disconnect handlers change
// m_streams.
Realtime::~Realtime() { dropStreams(); }

void Realtime::reset()
{
    // The tree is replaced without set, so no stream would hear of it; a client that reconnects
    // gets the new content as its first event.
    dropStreams();
    // The processing acted out for the run ends with it.
    for (QObject *job : findChildren<QObject *>(QStringLiteral("processing"), Qt::FindDirectChildrenOnly))
        delete job;
    const QJsonObject demo = m_server.data(QStringLiteral("rtdb.json")).toObject();
    m_root = demo.value(QLatin1String("tree")).toObject();
    m_owners = demo.value(QLatin1String("lecture_owners")).toObject();
    m_log = QJsonArray();
    m_nextKey = 0;
    m_tickMs = 1000;
}

void Realtime::dropStreams()
{
    // abort() can emit disconnected at once, and its handler edits m_streams. Emptying the list
    // first keeps this loop on a copy of its own.
    for (const Stream &s : std::exchange(m_streams, {}))
        if (s.socket)
            s.socket->abort();
}

// An empty path gives the whole tree. A missing node gives null, and so does a path that goes
// below a plain value.
QJsonValue Realtime::value(const QString &path) const
{
    QJsonValue v = m_root;
    for (const QString &key : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        v = v.toObject().value(key);
    return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
}

void Realtime::set(const QString &path, const QJsonValue &value)
{
    // Taken before the tree changes, one snapshot per stream, as tell needs both sides to find the
    // difference.
    QList<QJsonObject> before;
    for (const Stream &s : std::as_const(m_streams))
        before << this->value(s.path).toObject();
    m_root = withValue(m_root, path.split(QLatin1Char('/')), 0, value).toObject();
    // Writing to a socket may end its stream and shorten m_streams. The copy keeps the indexes in
    // step with `before`.
    const QList<Stream> streams = m_streams;
    for (qsizetype i = 0; i < streams.size(); ++i)
        if (streams.at(i).socket)
            tell(streams.at(i), before.at(i), this->value(streams.at(i).path).toObject());
}

// Zero-padded because JSON objects are ordered by key as text: "k00000002" sorts before
// "k00000010", while "k2" would come after "k10".
QString Realtime::newKey()
{
    // Demo keys start with "e"; later ones sort after them, in the order made.
    return QStringLiteral("k%1").arg(++m_nextKey, 8, 10, QLatin1Char('0'));
}

// The course tree's answer wins over the demo owners and those set by control. An unknown lecture
// gives 0.
qint64 Realtime::lectureOwner(qint64 lectureId)
{
    if (tree().lectureOwner)
        if (const qint64 owner = tree().lectureOwner(m_server, lectureId); owner > 0)
            return owner;
    return m_owners.value(QString::number(lectureId)).toInteger();
}

// Only fills a gap; an owner already known is kept.
void Realtime::adoptLecture(qint64 lectureId, qint64 teacherId)
{
    if (lectureOwner(lectureId) <= 0)
        m_owners.insert(QString::number(lectureId), teacherId);
}

// Returns 0 when access is allowed, otherwise the HTTP status to send. For "video/7/k00000001" the
// check is on lecture 7, so deeper paths follow the same rule.
int Realtime::refusal(const Request &r, const QString &path)
{
    const QJsonObject user = run::user(m_server, r);
    if (user.isEmpty())
        return 401;
    if (user.value(QLatin1String("role_id")).toInt() != 2)
        return 403;
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return 403; // whole nodes belong to the server
    bool number = false;
    const qint64 child = parts.at(1).toLongLong(&number);
    if (!number || child <= 0)
        return 403;
    const qint64 me = user.value(QLatin1String("id")).toInteger();
    if (parts.at(0) == kIntro)
        return child == me ? 0 : 403;
    if (kLectureNodes.contains(parts.at(0)))
        return lectureOwner(child) == me ? 0 : 403;
    return 403;
}

void Realtime::logRequest(const Request &r, const QString &path, int status)
{
    QJsonObject headers;
    for (const auto &h : r.headers)
        headers.insert(QString::fromLatin1(h.first), QString::fromUtf8(h.second));
    m_log.append(QJsonObject{{QStringLiteral("method"), r.method},
                             {QStringLiteral("path"), path},
                             {QStringLiteral("status"), status},
                             {QStringLiteral("headers"), headers}});
}

void Realtime::handle(const Request &r, QTcpSocket *socket)
{
    const QString path = r.path;
    const bool stream = r.method == QLatin1String("GET") && r.header("Accept").contains("text/event-stream");
    int status = validPath(path) ? refusal(r, path) : 400;
    // Checked last, so a PUT to another teacher's node is answered 403 and not 405.
    if (status == 0 && r.method != QLatin1String("GET") && r.method != QLatin1String("DELETE"))
        status = 405;
    // Refused requests are logged as well, with their status; 0 stands for success and is written
    // as 200.
    logRequest(r, path, status ? status : 200);
    if (status) {
        writeReply(socket, json(status, QJsonObject{{QStringLiteral("error"), QStringLiteral("permission denied")}}));
        return;
    }
    // The one case that leaves the socket open; the others close it through writeReply.
    if (stream)
        return openStream(path, socket);
    if (r.method == QLatin1String("DELETE")) {
        set(path, QJsonValue::Null);
        writeReply(socket, json(200, QJsonValue::Null));
        return;
    }
    writeReply(socket, json(200, value(path)));
}

void Realtime::openStream(const QString &path, QTcpSocket *socket)
{
    // No Content-Length, as the body goes on until one side disconnects.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\n"
                  "Connection: keep-alive\r\n\r\n");
    m_streams.append(Stream{QPointer<QTcpSocket>(socket), path});
    // Also drops entries whose socket object is already deleted, since their QPointer has turned
    // null.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_streams.removeIf([socket](const Stream &s) { return !s.socket || s.socket == socket; });
    });
    // The first event carries the whole node, so the client has a base for the differences that
    // follow. For "video/7" the key is "7".
    send(socket, "value",
         QJsonObject{{QStringLiteral("key"), path.section(QLatin1Char('/'), -1)},
                     {QStringLiteral("value"), value(path)},
                     {QStringLiteral("previousKey"), QJsonValue::Null}});
}

// The blank line ends the event. Compact JSON has no line breaks, so the data fits on one "data:"
// line.
void Realtime::send(QTcpSocket *socket, const QByteArray &event, const QJsonObject &data)
{
    socket->write("event: " + event + "\ndata: " + QJsonDocument(data).toJson(QJsonDocument::Compact) + "\n\n");
}

// Compares direct children only: a new progress value deep in an entry is sent as "changed" with
// that child's full value.
void Realtime::tell(const Stream &s, const QJsonObject &before, const QJsonObject &after)
{
    const auto event = [&s, this](const char *name, const QString &key, const QJsonValue &value,
                                  const QString &previous) {
        if (s.socket)
            send(
                s.socket, name,
                QJsonObject{{QStringLiteral("key"), key},
                            {QStringLiteral("value"), value},
                            {QStringLiteral("previousKey"), previous.isEmpty() ? QJsonValue() : QJsonValue(previous)}});
    };
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            event("removed", it.key(), QJsonValue::Null, {});
    QString previous;
    // Goes through the children in key order, so `previous` names the sibling before. With "a"
    // present and "b" new, "b" is added after "a"; the first child gets null.
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            event("added", it.key(), it.value(), previous);
        else if (before.value(it.key()) != it.value())
            event("changed", it.key(), it.value(), previous);
        // Set for unchanged children too, as they count as neighbours.
        previous = it.key();
    }
}

Reply Realtime::control(const Request &r)
{
    if (r.method == QLatin1String("GET")) {
        const QString path = r.query.queryItemValue(QStringLiteral("path"));
        const qint64 lecture = r.query.queryItemValue(QStringLiteral("finished")).toLongLong();
        // Without "finished" the lecture reads as 0, for which the list is normally empty.
        return ok(QJsonObject{{QStringLiteral("value"), path.isEmpty() ? QJsonValue(m_root) : value(path)},
                              {QStringLiteral("requests"), m_log},
                              {QStringLiteral("finished"), finishedElements(m_server, lecture)}});
    }
    // The steps run in a fixed order: owners, tick, drop, move, write. A request with both "drop"
    // and "path" therefore cuts the streams before the write, and they don't hear of it.
    const QJsonObject o = r.jsonBody();
    const QJsonObject owners = o.value(QLatin1String("owners")).toObject();
    for (auto it = owners.begin(); it != owners.end(); ++it)
        m_owners.insert(it.key(), it.value());
    if (o.contains(QLatin1String("tick_ms")))
        m_tickMs = std::max(1, o.value(QLatin1String("tick_ms")).toInt(1000));
    if (o.value(QLatin1String("drop")).toBool())
        dropStreams();
    // Only sends the event and leaves the tree alone, where order follows from the keys. It
    // reaches streams opened on exactly this path.
    if (const QJsonObject move = o.value(QLatin1String("move")).toObject(); !move.isEmpty()) {
        const QString path = move.value(QLatin1String("path")).toString();
        for (const Stream &s : std::as_const(m_streams))
            if (s.socket && s.path == path)
                send(s.socket, "moved",
                     QJsonObject{{QStringLiteral("key"), move.value(QLatin1String("key"))},
                                 {QStringLiteral("value"),
                                  value(path + QLatin1Char('/') + move.value(QLatin1String("key")).toString())},
                                 {QStringLiteral("previousKey"), move.value(QLatin1String("previousKey"))}});
    }
    // A "path" without a "value" deletes the node, because the missing value is undefined and
    // withValue removes the key.
    if (o.contains(QLatin1String("path"))) {
        const QString path = o.value(QLatin1String("path")).toString();
        if (!validPath(path))
            return fail(QStringLiteral("not a node path"), 400);
        set(path, o.value(QLatin1String("value")));
    }
    return ok(QJsonValue::Null);
}

}
