/*
 * Talks to a realtime database over HTTP: read() awaits one GET, remove() sends a DELETE and
 * leaves failures to the log, and watch() gives an object that turns a held event stream into
 * signals. In HttpWatch, take() cuts the bytes into lines, dispatch() turns a finished event into
 * a signal, and ended() opens the stream again after a delay or fails for good. The bearer token
 * is fetched anew for each request. A rejected root leaves m_root empty, which all three entry
 * points refuse. Watches begin from the event loop, so the owner must connect right after watch().
 */
#include "core/services/HttpRealtimeDatabase.h"

#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"

#include <QCoro/QCoroNetworkReply>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcRtdb, "pexa.rtdb")

namespace {
constexpr int kReadTimeoutMs = 30000;
// The stand-in and the service send a comment well within this while idle.
constexpr int kStreamIdleMs = 60000;
// A stream that sends more than this without a blank line is not one.
constexpr qsizetype kMaxEvent = 8 * 1024 * 1024;

QByteArray authorization()
{
    // Callers take an empty result as nobody being signed in and send no request.
    if (!locator().isRegistered<LocalStorageService>())
        return {};
    const QString token = locator().get<LocalStorageService>().getString(QStringLiteral("token"));
    return token.isEmpty() ? QByteArray() : "Bearer " + token.toUtf8();
}

QNetworkRequest requestFor(const QUrl &url, const QByteArray &auth, bool stream)
{
    QNetworkRequest req(url);
    req.setRawHeader("Authorization", auth);
    req.setRawHeader("Accept", stream ? "text/event-stream" : "application/json");
    // A redirect comes back as its 3xx status instead of being followed, so the token does not
    // travel on to another address. The cache is bypassed because a node's value changes at the
    // server.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Counts the time without data, not the length of the transfer: a stream may stay open for
    // hours if something arrives within each 60 seconds.
    req.setTransferTimeout(stream ? kStreamIdleMs : kReadTimeoutMs);
    return req;
}

int statusOf(QNetworkReply *reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

// Any JSON value, a bare null or number included.
std::optional<QJsonValue> parseValue(const QByteArray &bytes)
{
    QJsonParseError error{};
    // The brackets turn the body into an array, so "null" becomes "[null]" with one element. An
    // empty body gives none and "1,2" gives two; the size check turns both down.
    const QJsonDocument d = QJsonDocument::fromJson("[" + bytes + "]", &error);
    if (error.error != QJsonParseError::NoError || d.array().size() != 1)
        return std::nullopt;
    return d.array().at(0);
}

// One watched node over a held GET; opened again when the stream drops.
class HttpWatch : public RealtimeWatch
{
public:
    HttpWatch(QNetworkAccessManager *manager, QUrl url, QString path)
        : m_manager(manager), m_url(std::move(url)), m_path(std::move(path))
    {}
    ~HttpWatch() override { drop(); }

    // Also runs for each reopening, so the rest of a broken event is cleared and m_open falls back
    // to false: changes are passed on only after the new stream's first `value`. The token is read
    // again too, so a reopening uses the current one and fails when there is none.
    void open()
    {
        if (!m_manager)
            return fail(QStringLiteral("no connection manager"));
        const QByteArray auth = authorization();
        if (auth.isEmpty())
            return fail(QStringLiteral("nobody is signed in"));
        m_buffer.clear();
        m_event.clear();
        m_data.clear();
        m_open = false;
        QNetworkReply *reply = m_manager->get(requestFor(m_url, auth, true));
        reply->setParent(this);
        m_reply = reply;
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] { take(reply); });
        connect(reply, &QNetworkReply::finished, this, [this, reply] { ended(reply); });
    }

    // Started by the owner once it has connected, so the first value is not missed.
    void start()
    {
        QPointer<HttpWatch> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->open();
        });
    }

private:
    void drop()
    {
        // abort() can emit finished at once, so m_reply is cleared and the signals are cut first;
        // otherwise ended() would take this for a dropped stream and plan a reopening.
        if (QNetworkReply *r = m_reply.data()) {
            m_reply.clear();
            disconnect(r, nullptr, this, nullptr);
            r->abort();
            r->deleteLater();
        }
    }

    void fail(const QString &why)
    {
        if (m_failed)
            return;
        // Set before the signal, so the failure is told once; the signal comes last because a
        // handler may delete the watch.
        m_failed = true;
        drop();
        qCWarning(lcRtdb).noquote() << "watch of" << m_path << "ended:" << why;
        Q_EMIT failed();
    }

    void ended(QNetworkReply *reply)
    {
        if (reply != m_reply.data())
            return;
        const int status = statusOf(reply);
        const auto error = reply->error();
        m_reply.clear();
        reply->deleteLater();
        // A refusal or a redirect stays so; a server error may pass.
        if (status >= 300 && status < 500)
            return fail(QStringLiteral("status %1").arg(status));
        // Counts reopenings in a row: a `value` event sets it back to 0, so a stream that works
        // between its drops is not given up.
        if (++m_attempts > HttpRealtimeDatabase::kMaxReopenings)
            return fail(QStringLiteral("the stream could not be opened again"));
        qCDebug(lcRtdb).noquote() << "stream of" << m_path << "dropped (" << int(error) << "), opening again";
        QTimer::singleShot(HttpRealtimeDatabase::reopenDelay(m_attempts), this, [this] {
            if (!m_failed && !m_reply)
                open();
        });
    }

    void take(QNetworkReply *reply)
    {
        if (reply != m_reply.data())
            return;
        const int status = statusOf(reply);
        if (status != 200) {
            // A refusal's body is no stream; `finished` tells it.
            reply->readAll();
            return;
        }
        m_buffer += reply->readAll();
        QPointer<HttpWatch> self(this);
        // `from` walks over the complete lines, and an unfinished one stays in the buffer for the
        // next readyRead. For example, "event: added" sets m_event, "data: {}" sets m_data, and
        // the blank line after them calls dispatch().
        qsizetype from = 0;
        for (;;) {
            const qsizetype nl = m_buffer.indexOf('\n', from);
            if (nl < 0)
                break;
            QByteArray line = m_buffer.mid(from, nl - from);
            from = nl + 1;
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty()) {
                dispatch();
                // A handler may have deleted the watch or ended this stream during dispatch().
                // `self` is tested first, since the members are gone in the first case.
                if (!self || m_reply.data() != reply)
                    return;
                continue;
            }
            if (line.startsWith(':'))
                continue; // a comment: the stream is alive
            const qsizetype colon = line.indexOf(':');
            // A line without a colon is a field with an empty value. One blank after the colon is
            // not part of the value: "data: x" and "data:x" both give "x".
            const QByteArray field = colon < 0 ? line : line.left(colon);
            QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
            if (value.startsWith(' '))
                value.remove(0, 1);
            if (field == "event") {
                m_event = value;
            } else if (field == "data") {
                if (!m_data.isEmpty())
                    m_data += '\n';
                m_data += value;
            }
        }
        m_buffer.remove(0, from);
        // Both parts count, because an endless line grows the buffer while endless data lines grow
        // m_data. The abort leads to ended() with status 200, so it costs one reopening.
        if (m_buffer.size() + m_data.size() > kMaxEvent) {
            qCWarning(lcRtdb).noquote() << "stream of" << m_path << "sent an event too large; opening again";
            reply->abort(); // `finished` follows
        }
    }

    void dispatch()
    {
        const QByteArray event = std::exchange(m_event, QByteArray());
        const QByteArray data = std::exchange(m_data, QByteArray());
        if (event.isEmpty() && data.isEmpty())
            return;
        const std::optional<QJsonValue> parsed = parseValue(data);
        if (!parsed || !parsed->isObject()) {
            qCWarning(lcRtdb).noquote() << "stream of" << m_path << "sent an unreadable" << event << "event";
            return;
        }
        const QJsonObject o = parsed->toObject();
        if (event == "value") {
            // State is set before the signal, since the watch may be gone after it. A value that
            // is no object, such as null, is passed on as an empty object.
            m_open = true;
            m_attempts = 0;
            Q_EMIT ready(o.value(QLatin1String("value")).toObject());
            return;
        }
        if (!m_open)
            return; // the value that follows holds it
        const QString key = o.value(QLatin1String("key")).toString();
        if (key.isEmpty()) {
            qCWarning(lcRtdb).noquote() << "stream of" << m_path << "sent a" << event << "event without a key";
            return;
        }
        // A missing or null previousKey gives an empty string. Event names other than the four
        // below are passed over.
        const QString previous = o.value(QLatin1String("previousKey")).toString();
        const QJsonValue value = o.value(QLatin1String("value"));
        if (event == "added")
            Q_EMIT added(key, value, previous);
        else if (event == "changed")
            Q_EMIT changed(key, value);
        else if (event == "moved")
            Q_EMIT moved(key, previous);
        else if (event == "removed")
            Q_EMIT removed(key);
    }

    QPointer<QNetworkAccessManager> m_manager;
    QUrl m_url;
    QString m_path;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_buffer;
    QByteArray m_event;
    QByteArray m_data;
    bool m_open = false;
    bool m_failed = false;
    int m_attempts = 0;
};

// A watch that can never open: it fails once its owner has connected.
class RefusedWatch : public RealtimeWatch
{
public:
    // A signal sent from the constructor would reach nobody. The timer is bound to this object, so
    // a watch deleted before it fires stays silent.
    explicit RefusedWatch(QString why)
    {
        QTimer::singleShot(0, this, [this, why] {
            qCWarning(lcRtdb).noquote() << "watch refused:" << why;
            Q_EMIT failed();
        });
    }
};

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

bool RealtimeDatabase::validPath(const QString &path)
{
    // "chats/12/items" passes; an empty path, "/a" and "a//b" do not. Dots, '?' and '%' are not
    // accepted, so a path can neither climb with ".." nor add a query to the address built from
    // it.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*$"));
    return re.match(path).hasMatch();
}

bool HttpRealtimeDatabase::rootAllowed(const QUrl &root)
{
    // Paths are appended to the root as text, so a query or fragment in the root would swallow
    // them.
    if (!root.isValid() || root.host().isEmpty() || !root.userInfo().isEmpty() || root.hasQuery() || root.hasFragment())
        return false;
    const QString scheme = root.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopback(root.host()));
}

std::chrono::milliseconds HttpRealtimeDatabase::reopenDelay(int attempt)
{
    // Attempts 1 to 5 wait 500, 1000, 2000, 4000 and 8000 ms; the clamp keeps later ones at 8000.
    const int doublings = std::clamp(attempt - 1, 0, 4);
    return std::chrono::milliseconds(500 << doublings);
}

HttpRealtimeDatabase::HttpRealtimeDatabase(const QString &root) : m_manager(std::make_unique<QNetworkAccessManager>())
{
    // The closing slash parts root and path in address(): a root ending in "db" and the path "a/b"
    // make "db/a/b".
    QString r = root.trimmed();
    if (!r.isEmpty() && !r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    if (rootAllowed(QUrl(r)))
        m_root = r;
    else
        qCWarning(lcRtdb) << "the realtime database address is not allowed; nothing is read";
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpRealtimeDatabase::~HttpRealtimeDatabase() = default;

QUrl HttpRealtimeDatabase::address(const QString &path) const { return QUrl(m_root + path); }

// Failures are thrown as RealtimeDatabaseError and reach the caller when it awaits the task. A
// node answered with null is no failure: it gives a null value.
QCoro::Task<QJsonValue> HttpRealtimeDatabase::read(QString path)
{
    if (m_root.isEmpty())
        throw RealtimeDatabaseError("the realtime database address is not allowed");
    if (!validPath(path))
        throw RealtimeDatabaseError("not a node path");
    const QByteArray auth = authorization();
    if (auth.isEmpty())
        throw RealtimeDatabaseError("nobody is signed in");
    std::unique_ptr<QNetworkReply> reply(m_manager->get(requestFor(address(path), auth, false)));
    QNetworkReply *const running = reply.get();
    co_await running;
    const int status = statusOf(reply.get());
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        const QString why = status ? QStringLiteral("status %1").arg(status)
                                   : QStringLiteral("network error %1").arg(int(reply->error()));
        qCWarning(lcRtdb).noquote() << "read of" << path << "failed:" << why;
        throw RealtimeDatabaseError(QStringLiteral("read of %1 failed: %2").arg(path, why).toStdString());
    }
    const std::optional<QJsonValue> value = parseValue(reply->readAll());
    if (!value) {
        qCWarning(lcRtdb).noquote() << "read of" << path << "gave no JSON";
        throw RealtimeDatabaseError(QStringLiteral("read of %1 gave no JSON").arg(path).toStdString());
    }
    co_return *value;
}

void HttpRealtimeDatabase::remove(QString path)
{
    if (m_root.isEmpty() || !validPath(path)) {
        qCWarning(lcRtdb).noquote() << "clearing refused: not a node path or no allowed address";
        return;
    }
    const QByteArray auth = authorization();
    if (auth.isEmpty()) {
        qCWarning(lcRtdb).noquote() << "clearing of" << path << "skipped: nobody is signed in";
        return;
    }
    // Nobody waits for this reply, so its own finished handler logs a failure and then releases
    // it.
    QNetworkReply *reply = m_manager->deleteResource(requestFor(address(path), auth, false));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, path] {
        const int status = statusOf(reply);
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
            qCWarning(lcRtdb).noquote() << "clearing of" << path << "failed:"
                                        << (status ? QStringLiteral("status %1").arg(status)
                                                   : QStringLiteral("network error %1").arg(int(reply->error())));
        reply->deleteLater();
    });
}

std::unique_ptr<RealtimeWatch> HttpRealtimeDatabase::watch(QString path)
{
    if (m_root.isEmpty())
        return std::make_unique<RefusedWatch>(QStringLiteral("the realtime database address is not allowed"));
    if (!validPath(path))
        return std::make_unique<RefusedWatch>(QStringLiteral("not a node path"));
    // The watch keeps the manager in a QPointer, so one that outlives this object fails at its
    // next opening instead of using a deleted manager.
    auto w = std::make_unique<HttpWatch>(m_manager.get(), address(path), path);
    w->start();
    return w;
}
