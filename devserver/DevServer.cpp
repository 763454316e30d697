/*
 * Answers HTTP requests from registered endpoints, demo JSON files and in-memory state.
 * handleRequest turns a Qt request into a Request and routes it by path prefix to the control
 * commands, the realtime database, the map tiles, the REST root or a page outside it. REST
 * requests go through serve, which logs them, applies a scripted reply or a delay if there is one,
 * and otherwise sends what answer returns. answer runs dispatch over the endpoint table, then
 * shows the reply to the observers. Scripts, state and log last until reset; parsed data files
 * stay cached.
 */
#include "DevServer.h"

#include "Realtime.h"
#include "Tiles.h"
#include "UploadReader.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace devserver {

namespace {
// Each prefix ends in a slash, so cutting it off leaves a path without a leading one:
// "/public/api/version/is_live" becomes "version/is_live", the form endpoints register.
const QString kRoot = QStringLiteral("/public/api/");
const QString kControl = QStringLiteral("/__control/");
const QString kTiles = QStringLiteral("/tiles/");   // map tiles for the location view
const QString kRealtime = QStringLiteral("/rtdb/"); // the realtime database

// The names are compared with Endpoint::method, so a request that ends up as "OTHER" can reach
// only endpoints registered for "*".
QString methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    default: return QStringLiteral("OTHER");
    }
}

// A script may set a status that is not listed here; it still goes out with its own number, 503 as
// "503 Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}

// HTTP header names ignore case. The first match wins, and a missing header gives the same empty
// result as an empty one.
QByteArray Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// The match is exact, so "en-US" counts as Arabic.
QString Request::locale() const { return header("locale") == "en" ? QStringLiteral("en") : QStringLiteral("ar"); }

// A body that is not a JSON object gives an empty object, so callers' lookups fall back to their
// defaults.
QJsonObject Request::jsonBody() const { return QJsonDocument::fromJson(body).object(); }

bool Request::isMultipart() const { return header("Content-Type").startsWith("multipart/form-data"); }

QByteArray Request::delimiter() const
{
    const QByteArray type = header("Content-Type");
    const int b = type.indexOf("boundary=");
    if (!isMultipart() || b < 0)
        return {};
    // Skips the nine characters of "boundary=". For `multipart/form-data; boundary="abc"; x=1`
    // this leaves `"abc"; x=1`, the next step `"abc"`, and the result is `--abc`.
    QByteArray boundary = type.mid(b + 9).trimmed();
    if (const int semicolon = boundary.indexOf(';'); semicolon >= 0)
        boundary = boundary.left(semicolon).trimmed();
    // Runs after the cut at the semicolon, since the closing quote is at the end only once later
    // parameters are gone.
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    return boundary.isEmpty() ? QByteArray() : "--" + boundary;
}

QList<Request::Part> Request::multipartParts() const
{
    // A streamed request has an empty body; its parts were gathered while it was read, so parsing
    // here would find nothing.
    if (streamed)
        return parts;
    MultipartCounter counter(delimiter());
    counter.feed(body);
    return counter.parts();
}

// A name sent twice keeps its last value, as insert replaces the earlier one. Callers that need
// repeats or order use multipartParts.
QHash<QString, QString> Request::formFields() const
{
    QHash<QString, QString> out;
    if (isMultipart()) {
        for (const Part &p : multipartParts())
            out.insert(p.name, p.isFile ? QStringLiteral("file:%1:%2").arg(p.fileName).arg(p.bytes)
                                        : QString::fromUtf8(p.value));
        return out;
    }
    const QUrlQuery q(QString::fromUtf8(body));
    for (const auto &item : q.queryItems(QUrl::FullyDecoded))
        out.insert(item.first, item.second);
    return out;
}

Reply envelope(bool success, const QString &message, const QJsonValue &data, int status)
{
    QJsonObject o{
        {QStringLiteral("success"), success}, {QStringLiteral("message"), message}, {QStringLiteral("data"), data}};
    return Reply{status, QJsonDocument(o).toJson(QJsonDocument::Compact)};
}

Reply ok(const QJsonValue &data, const QString &message) { return envelope(true, message, data); }
// The status defaults to 200, so a refusal shows only as "success": false in the body unless the
// caller also passes an HTTP error.
Reply fail(const QString &message, int status) { return envelope(false, message, QJsonValue::Null, status); }

// A plain string serves both languages; an object without the request's language gives an empty
// string.
QString pick(const Request &r, const QJsonValue &bilingual)
{
    if (bilingual.isString())
        return bilingual.toString();
    return bilingual.toObject().value(r.locale()).toString();
}

// The table is built on the first call, so registrars in other source files can fill it during
// static initialisation, in whatever order those files are initialised.
std::vector<Endpoint> &endpointTable()
{
    static std::vector<Endpoint> t;
    return t;
}

std::vector<Observer> &observerTable()
{
    static std::vector<Observer> t;
    return t;
}

DevServer::DevServer(QString dataDir, QObject *parent) : QAbstractHttpServer(parent), m_dataDir(std::move(dataDir)) {}

// Defined here because the header only declares Realtime, and unique_ptr needs the complete type
// to delete it.
DevServer::~DevServer() = default;

// Created on first use. Its constructor already loads the demo tree, so no reset has to follow.
Realtime &DevServer::realtime()
{
    if (!m_realtime)
        m_realtime = std::make_unique<Realtime>(*this);
    return *m_realtime;
}

// Reads a file on first request and keeps the result, a null value for a file that can't be
// opened, so the warning appears once per name. The reference points into m_data, and loading
// another file may move it: copy what must outlive the next call.
const QJsonValue &DevServer::data(const QString &file)
{
    auto it = m_data.find(file);
    if (it == m_data.end()) {
        QFile f(m_dataDir + QLatin1Char('/') + file);
        QJsonValue v;
        if (f.open(QIODevice::ReadOnly)) {
            const QJsonDocument d = QJsonDocument::fromJson(f.readAll());
            v = d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
        } else {
            qWarning("devserver: no data file %s", qPrintable(file));
        }
        it = m_data.insert(file, v);
    }
    return *it;
}

// Uses the Host header of the request, so links in a reply lead back by the address the client
// itself used.
QString DevServer::restRoot(const Request &r) const { return QStringLiteral("http://") + r.host + kRoot; }

// Goes straight to dispatch, so the inner request is not logged, scripted or shown to observers.
// "courses/7?page=2" becomes path "courses/7" with query "page=2". A handler that asks for its own
// path this way would recurse without end.
Reply DevServer::internal(const Request &like, const QString &path)
{
    Request r = like;
    r.method = QStringLiteral("GET");
    r.path = path.section(QLatin1Char('?'), 0, 0);
    r.query = QUrlQuery(path.section(QLatin1Char('?'), 1));
    r.body.clear();
    r.params.clear();
    return dispatch(r);
}

// Scripts queue up per path and are used in the order added. The method plays no part: a GET uses
// up a script meant for a POST to the same path.
void DevServer::script(const QString &path, const Script &s) { m_scripts[path].append(s); }

void DevServer::reset()
{
    m_scripts.clear();
    m_state = QJsonObject();
    m_log = QJsonArray();
    // A database that was never used needs no reset, and calling realtime() here would create one
    // for nothing.
    if (m_realtime)
        m_realtime->reset();
}

void DevServer::record(const Request &r)
{
    QJsonObject headers;
    // A header sent more than once keeps its last value, since a JSON object holds one entry per
    // key.
    for (const auto &h : r.headers)
        headers.insert(QString::fromLatin1(h.first), QString::fromUtf8(h.second));
    QJsonObject entry{{QStringLiteral("method"), r.method},
                      {QStringLiteral("path"), r.path},
                      {QStringLiteral("query"), r.query.toString(QUrl::FullyDecoded)},
                      // As sent: a "&" inside a value stays "%26".
                      {QStringLiteral("rawQuery"), r.query.toString(QUrl::FullyEncoded)},
                      {QStringLiteral("headers"), headers}};
    if (r.isMultipart()) {
        // Fields as sent, files by name and size: an upload is never kept.
        const QByteArray delimiter = r.delimiter();
        QJsonArray parts;
        // Rebuilds the form as text, with an empty body in each file's section, so the log stays
        // small whatever the upload's size.
        QByteArray outline;
        for (const Request::Part &p : r.multipartParts()) {
            QJsonObject part{{QStringLiteral("name"), p.name}};
            QByteArray head = "Content-Disposition: form-data; name=\"" + p.name.toUtf8() + '"';
            if (p.isFile) {
                part.insert(QStringLiteral("filename"), p.fileName);
                part.insert(QStringLiteral("bytes"), p.bytes);
                part.insert(QStringLiteral("contentType"), QString::fromLatin1(p.contentType));
                head += "; filename=\"" + p.fileName.toUtf8() + '"';
                if (!p.contentType.isEmpty())
                    head += "\r\nContent-Type: " + p.contentType;
            } else {
                part.insert(QStringLiteral("value"), QString::fromUtf8(p.value));
            }
            parts.append(part);
            outline += delimiter + "\r\n" + head + "\r\n\r\n" + (p.isFile ? QByteArray() : p.value) + "\r\n";
        }
        outline += delimiter + "--\r\n";
        entry.insert(QStringLiteral("parts"), parts);
        // The form without its files' bytes, for tests that read the fields in order.
        entry.insert(QStringLiteral("body"), QString::fromUtf8(outline));
        // The size of the body as received, as the outline is shorter by the files' bytes. A
        // streamed body is empty, so its size comes from the count made while reading.
        entry.insert(QStringLiteral("bodySize"), r.streamed ? r.bodySize : qint64(r.body.size()));
    } else {
        entry.insert(QStringLiteral("body"), QString::fromUtf8(r.body));
    }
    m_log.append(entry);
}

// Control requests bypass serve, so reading the log or resetting leaves no entry in it.
Reply DevServer::control(const Request &r)
{
    const QString what = r.path;
    if (what == QLatin1String("requests"))
        return Reply{200, QJsonDocument(m_log).toJson(QJsonDocument::Compact)};
    if (what == QLatin1String("reset")) {
        reset();
        return ok(QJsonValue::Null);
    }
    if (what == QLatin1String("rtdb"))
        return realtime().control(r);
    // "raw" wins over "body" and is sent untouched, which lets a test send text that is not JSON.
    // With neither, the reply has an empty body.
    if (what == QLatin1String("script")) {
        const QJsonObject o = r.jsonBody();
        Script s;
        s.status = o.value(QLatin1String("status")).toInt(200);
        const QJsonValue body = o.value(QLatin1String("body"));
        if (o.contains(QLatin1String("raw")))
            s.body = o.value(QLatin1String("raw")).toString().toUtf8();
        else if (body.isObject())
            s.body = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
        else if (body.isArray())
            s.body = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
        s.delayMs = o.value(QLatin1String("delay_ms")).toInt(0);
        s.drop = o.value(QLatin1String("drop")).toBool(false);
        s.times = o.value(QLatin1String("times")).toInt(1);
        s.ownReply = o.value(QLatin1String("own_reply")).toBool(false);
        script(o.value(QLatin1String("path")).toString(), s);
        return ok(QJsonValue::Null);
    }
    return Reply{404, "{}"};
}

// Matches "teachers/{id}" against "teachers/7", filling the parameters.
static bool matchPath(const QString &pattern, const QString &path, QHash<QString, QString> &params)
{
    if (!pattern.contains(QLatin1Char('{')))
        return pattern == path;
    const QStringList want = pattern.split(QLatin1Char('/'));
    const QStringList got = path.split(QLatin1Char('/'));
    if (want.size() != got.size())
        return false;
    // Collected apart from params, so a pattern that fails halfway leaves the caller's parameters
    // as they were.
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < want.size(); ++i) {
        const QString &w = want.at(i);
        if (w.startsWith(QLatin1Char('{')) && w.endsWith(QLatin1Char('}'))) {
            // An empty segment is no value: "teachers/" does not match "teachers/{id}".
            if (got.at(i).isEmpty())
                return false;
            found.insert(w.mid(1, w.size() - 2), got.at(i));
        } else if (w != got.at(i)) {
            return false;
        }
    }
    params = found;
    return true;
}

Reply DevServer::dispatch(const Request &r)
{
    // Exact paths win over patterns, so "courses/search" is not taken by "courses/{id}".
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &e : endpointTable()) {
            if (e.method != QLatin1String("*") && e.method != r.method)
                continue;
            // The first pass skips paths with a "{", the second those without. Within a pass the
            // endpoint registered first wins.
            if ((pass == 0) == e.path.contains(QLatin1Char('{')))
                continue;
            Request withParams = r;
            if (matchPath(e.path, r.path, withParams.params))
                return e.handler(*this, withParams);
        }
    }
    return fail(QStringLiteral("no such endpoint: ") + r.path, 404);
}

// Returning true tells Qt that the request is taken; from then on the code called here must answer
// on the socket and close it.
bool DevServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request r;
    r.method = methodName(request.method());
    QString path = request.url().path();
    r.query = request.query();
    r.headers = request.headers();
    r.body = request.body();
    r.host = QString::fromLatin1(r.header("Host"));

    if (path.startsWith(kControl)) {
        r.path = path.mid(kControl.size());
        writeReply(socket, control(r));
        return true;
    }
    // The database writes its own log and may keep the socket open as an event stream, so it gets
    // the socket instead of returning a Reply.
    if (path.startsWith(kRealtime)) {
        r.path = path.mid(kRealtime.size());
        realtime().handle(r, socket);
        return true;
    }
    if (path.startsWith(kTiles)) {
        const auto png = tileForPath(path);
        writeReply(socket, png ? Reply{200, *png, "image/png"} : Reply{404, "{}"});
        return true;
    }
    if (!path.startsWith(kRoot)) {
        // Web pages outside the REST root (the payment page) register with a leading "/".
        r.path = path;
        // These pages go to dispatch directly, so they are not logged, scripted or observed.
        writeReply(socket, path.size() > 1 ? dispatch(r) : Reply{404, "{}"});
        return true;
    }
    r.path = path.mid(kRoot.size());
    serve(r, socket);
    return true;
}

void DevServer::serve(const Request &r, QTcpSocket *socket)
{
    record(r);

    auto it = m_scripts.find(r.path);
    if (it != m_scripts.end() && !it->isEmpty()) {
        // A copy, because removeFirst below may destroy the queued script while its values are
        // still needed.
        Script s = it->first();
        // Counts down in the queue: a script with times 2 stays after the first request and goes
        // with the second, making way for the next one. With zero or less it stays until reset.
        if (s.times > 0 && --it->first().times == 0)
            it->removeFirst();
        QPointer<QTcpSocket> sock(socket);
        // The endpoint runs now and only the sending waits, so its changes to the state are in
        // place before the reply arrives. A fixed reply or a drop runs neither endpoint nor
        // observers.
        const Reply reply = s.ownReply && !s.drop ? answer(r) : Reply{s.status, s.body};
        auto send = [sock, s, reply] {
            if (!sock)
                return;
            if (s.drop)
                sock->abort();
            else
                writeReply(sock, reply);
        };
        // The client may hang up during the wait; the QPointer is then null once the socket is
        // deleted. With `this` as context the timer dies with the server.
        if (s.delayMs > 0)
            QTimer::singleShot(s.delayMs, this, send);
        else
            send();
        return;
    }

    // A client can delay its own request with this header, but a waiting script takes precedence.
    // A missing or non-numeric value reads as 0.
    if (r.header("X-Delay-Ms").toInt() > 0) {
        QPointer<QTcpSocket> sock(socket);
        const Reply reply = answer(r);
        QTimer::singleShot(r.header("X-Delay-Ms").toInt(), this, [sock, reply] {
            if (sock)
                writeReply(sock, reply);
        });
        return;
    }
    writeReply(socket, answer(r));
}

// Observers run after the handler, so they see the state it left. Their request has no path
// parameters, as dispatch fills those in on a copy.
Reply DevServer::answer(const Request &r)
{
    const Reply reply = dispatch(r);
    for (const Observer &o : observerTable())
        o(*this, r, reply);
    return reply;
}

void DevServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket) { writeReply(socket, Reply{404, "{}"}); }

// Ends the connection after one reply. disconnectFromHost lets the pending bytes go out first,
// which abort would discard.
void writeReply(QTcpSocket *socket, const Reply &reply)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}
}
