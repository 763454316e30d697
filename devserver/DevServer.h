#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <memory>

namespace devserver {

class Realtime;

// One request as it arrived (kept for the request log).
struct Request
{
    // One part of a multipart body: a text field, or a file by its name and size.
    struct Part
    {
        QString name;
        QString fileName;
        QByteArray contentType;
        QByteArray value; // a text field's value; never a file's bytes
        qint64 bytes = 0; // a file's size
        bool isFile = false;
    };

    QString method;
    QString path; // below the REST root, without the query: "version/is_live"
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString host;                   // the Host header, for addresses that point back here
    QHash<QString, QString> params; // path parameters: "{id}" of "teachers/{id}"
    // A large body is read off the socket and counted, never kept: `body` stays
    // empty and its multipart parts are here.
    bool streamed = false;
    qint64 bodySize = 0;
    QList<Part> parts;

    QString param(const QString &name) const { return params.value(name); }

    QByteArray header(const QByteArray &name) const;
    QString locale() const; // "ar" unless the request says "en"
    QJsonObject jsonBody() const;
    // Form fields (urlencoded bodies); multipart fields as name -> text, a file
    // as "file:<file name>:<bytes>".
    QHash<QString, QString> formFields() const;
    bool isMultipart() const;
    // The parts of a multipart body, in order (the streamed ones, or read from `body`).
    QList<Part> multipartParts() const;
    // The boundary line of a multipart body ("--" + boundary), or empty.
    QByteArray delimiter() const;
};

struct Reply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
};

// The JSON envelope of the backend.
Reply envelope(bool success, const QString &message, const QJsonValue &data = QJsonValue::Null, int status = 200);
Reply ok(const QJsonValue &data, const QString &message = QString());
Reply fail(const QString &message, int status = 200);
// Picks the text of the request's language from {"ar": ..., "en": ...}.
QString pick(const Request &r, const QJsonValue &bilingual);

class DevServer;
using Handler = std::function<Reply(DevServer &, const Request &)>;

struct Endpoint
{
    QString method; // "GET", "POST", or "*" for any
    QString path;   // path below the REST root; a "{name}" segment matches any one segment
    Handler handler;
};

// Feature files add their endpoints with DEVSERVER_ENDPOINTS.
std::vector<Endpoint> &endpointTable();
struct EndpointRegistrar
{
    explicit EndpointRegistrar(std::initializer_list<Endpoint> e)
    {
        for (const auto &x : e)
            endpointTable().push_back(x);
    }
};
#define DEVSERVER_CAT2(a, b) a##b
#define DEVSERVER_CAT(a, b) DEVSERVER_CAT2(a, b)
#define DEVSERVER_ENDPOINTS(...)                                                                                       \
    static const ::devserver::EndpointRegistrar DEVSERVER_CAT(devEndpoints_, __LINE__){__VA_ARGS__};

// Files that follow what the endpoints answered (the acted-out processing of
// uploads) add observers with DEVSERVER_OBSERVERS; each sees every request of
// the REST root with the endpoint's reply.
using Observer = std::function<void(DevServer &, const Request &, const Reply &)>;
std::vector<Observer> &observerTable();
struct ObserverRegistrar
{
    explicit ObserverRegistrar(std::initializer_list<Observer> o)
    {
        for (const auto &x : o)
            observerTable().push_back(x);
    }
};
#define DEVSERVER_OBSERVERS(...)                                                                                       \
    static const ::devserver::ObserverRegistrar DEVSERVER_CAT(devObservers_, __LINE__){__VA_ARGS__};

// A reply scripted by a test for the next request(s) of a path.
struct Script
{
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    bool drop = false;     // close the connection without a reply
    int times = 1;         // how many requests it answers; -1 for all
    bool ownReply = false; // "own_reply": the endpoint's own reply, after the delay
};

// The local stand-in of the backend: the REST root at /public/api/, demo data
// from JSON files, in-memory state for one run, a request log and a control
// interface at /__control/.
class DevServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    explicit DevServer(QString dataDir, QObject *parent = nullptr);
    ~DevServer() override;

    // A demo data file of the data folder, parsed once ("version.json").
    const QJsonValue &data(const QString &file);
    // Per-run state that endpoints may keep (cart, orders, favourites...).
    QJsonObject &state() { return m_state; }
    QString restRoot(const Request &r) const;

    // The reply an endpoint would give to `path` asked with the headers of `like`
    // (one demo record built from another: the cart's rows from the course pages).
    Reply internal(const Request &like, const QString &path);

    void script(const QString &path, const Script &s);
    // Answers a request read off the socket by the stand-in's own reader (large bodies).
    void serve(const Request &r, QTcpSocket *socket);
    // Bodies above this size are read in chunks, counted and dropped.
    static constexpr qint64 kStreamAbove = 64ll * 1024 * 1024;
    void reset();
    const QJsonArray &requestLog() const { return m_log; }
    // The realtime database at "/rtdb/" (Realtime.h).
    Realtime &realtime();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Reply control(const Request &r);
    Reply dispatch(const Request &r);
    // The endpoint's own reply, as the observers see it.
    Reply answer(const Request &r);
    void record(const Request &r);

    QString m_dataDir;
    QHash<QString, QJsonValue> m_data;
    QHash<QString, QList<Script>> m_scripts;
    QJsonObject m_state;
    QJsonArray m_log;
    std::unique_ptr<Realtime> m_realtime;
};

void writeReply(QTcpSocket *socket, const Reply &reply);
}
