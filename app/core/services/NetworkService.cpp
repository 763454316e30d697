/*
 * Sends HTTP requests to the backend and turns the replies into an ApiReply, plain JSON, an
 * exception or something shown to the user. An operation builds its request with request(), which
 * takes the tokens from constans(), so a signed-in call needs readToken() to run first. send()
 * makes one attempt and reports a missing reply as status 0; sendWithRetries() repeats it for
 * reads. The methods ending in Reply hold the logic, and most of their plain counterparts just
 * await them and decode the body. Retry waits, jitter and time bounds are process-wide, so
 * changing one affects each instance.
 */
#include "core/services/NetworkService.h"

#include "core/controllers/ConnectionManagerController.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/LogService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "models/Record.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcNet, "pexa.net")

using namespace std::chrono_literals;

namespace {
NetworkService::Wait &retryWait()
{
    static NetworkService::Wait w = [](std::chrono::milliseconds ms) { return QCoro::sleepFor(ms); };
    return w;
}

std::function<double()> &jitterSource()
{
    // Gives a factor from 0.75 up to just under 1.25, so clients that failed together do not all
    // retry at the same moment.
    static std::function<double()> j = [] { return 0.75 + QRandomGenerator::global()->generateDouble() * 0.5; };
    return j;
}

std::chrono::milliseconds &attemptTimeout()
{
    static std::chrono::milliseconds t = std::chrono::seconds(10);
    return t;
}

// Without them a server that accepts the connection and never answers keeps the splash forever.
std::chrono::milliseconds &readConnectBound()
{
    static std::chrono::milliseconds t = std::chrono::seconds(60);
    return t;
}

// Bounds the whole exchange of getReply(), connecting included, since send() starts both timers
// together.
std::chrono::milliseconds &readReplyBound()
{
    static std::chrono::milliseconds t = std::chrono::seconds(100);
    return t;
}

void logUploadProgress(qint64 sent, qint64 total)
{
    // Qt gives -1 for an unknown total, and 0 would divide by zero. 512 of 2048 bytes logs as
    // 25.00 %.
    if (total <= 0)
        return;
    qCDebug(lcNet).noquote() << QStringLiteral("%1 Bytes of %2 Bytes - %3 % uploaded")
                                    .arg(sent)
                                    .arg(total)
                                    .arg(double(sent) * 100.0 / double(total), 0, 'f', 2);
}
}

// ---------------------------------------------------------------- reply

struct NetworkService::Reply
{
    QUrl url;
    int status = 0; // 0 when no reply arrived
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    bool timedOut = false;

    // Any HTTP status counts, so a 500 is an arrived reply and is not retried; retries are for
    // attempts that brought no status.
    bool arrived() const { return status > 0; }
    // No reply at all: a socket failure unless the time-out ended it.
    bool socketFailure() const { return !arrived() && !timedOut; }
};

// ---------------------------------------------------------------- set-up

NetworkService::NetworkService() : m_log(locator().get<LogService>()), m_nam(std::make_unique<QNetworkAccessManager>())
{
    (void)connection(); // made only once the root view registered its connectivity controller
    // Replies are deleted once control is back in the event loop after they finish, so send() must
    // take all it needs from a reply before it suspends again.
    m_nam->setAutoDeleteReplies(true);
}

LocalStorageService &NetworkService::storage() { return locator().get<LocalStorageService>(); }

ConnectionManagerController &NetworkService::connection()
{
    return *ControllerRegistry::instance().find<ConnectionManagerController>();
}

NetworkService::~NetworkService() = default;

QNetworkAccessManager &NetworkService::manager() const { return *m_nam; }

void NetworkService::setRetryWait(Wait wait)
{
    retryWait() = wait ? std::move(wait) : [](std::chrono::milliseconds ms) { return QCoro::sleepFor(ms); };
}

void NetworkService::setJitter(std::function<double()> j)
{
    jitterSource() = j ? std::move(j) : [] { return 0.75 + QRandomGenerator::global()->generateDouble() * 0.5; };
}

// Zero or a negative bound restores 10 s, so the time-out cannot be switched off here.
void NetworkService::setAttemptTimeout(std::chrono::milliseconds bound)
{
    attemptTimeout() = bound.count() > 0 ? bound : std::chrono::seconds(10);
}

void NetworkService::setReadBounds(std::chrono::milliseconds connect, std::chrono::milliseconds reply)
{
    readConnectBound() = connect.count() > 0 ? connect : std::chrono::seconds(60);
    readReplyBound() = reply.count() > 0 ? reply : std::chrono::seconds(100);
}

// Doubles per attempt: with factor 1, attempt 1 waits 400 ms, attempt 7 waits 25600 ms, and
// attempt 8 would give 51200 ms and is cut to 30000. The cut comes after the jitter, so 30 s is a
// hard limit, and before the cast, so a large n cannot overflow the integer.
std::chrono::milliseconds NetworkService::retryDelay(int n, double factor)
{
    const double ms = 200.0 * std::pow(2.0, n) * factor;
    return std::chrono::milliseconds(qint64(std::min(ms, 30000.0)));
}

// The set decides the identity: the signed-in sets carry the Bearer token, the visitor sets the
// guest token, JsonAnonymous neither. The form sets leave Content-Type to the caller.
QList<QPair<QByteArray, QByteArray>> NetworkService::headers(HeaderSet set, const QString &token,
                                                             const QString &guestToken)
{
    QList<QPair<QByteArray, QByteArray>> h;
    auto add = [&h](const QByteArray &name, const QByteArray &value) { h.append(qMakePair(name, value)); };
    add("Accept", "application/json");
    const bool json =
        set == HeaderSet::JsonSignedIn || set == HeaderSet::JsonVisitor || set == HeaderSet::JsonAnonymous;
    if (json) {
        add("contentType", "application/json");
        add("Content-Type", "application/json");
    }
    if (set == HeaderSet::JsonSignedIn || set == HeaderSet::FormSignedIn)
        add("Authorization", "Bearer " + token.toUtf8());
    if (set == HeaderSet::JsonVisitor || set == HeaderSet::FormVisitor)
        add("guest", guestToken.toUtf8());
    add("locale", getLanguage().toUtf8());
    return h;
}

// Drops user info and query values but keeps the query names, so a query of phone=555 still shows
// phone without the number. The path is logged as it stands.
QString NetworkService::loggableAddress(const QUrl &url)
{
    QUrl u = url;
    u.setUserInfo({});
    if (u.hasQuery()) {
        QUrlQuery q(u);
        QUrlQuery bare;
        for (const auto &item : q.queryItems())
            bare.addQueryItem(item.first, QString());
        u.setQuery(bare);
    }
    return u.toString();
}

// Plain text joining: uploadFileReply() passes "user/send_message" without a leading slash, so the
// base address has to end with one.
QUrl NetworkService::address(const QString &path) const { return QUrl(constans().baseUrl() + path); }

// Copies the stored token to constans(), where request() picks it up. A request built without this
// step would carry whatever token was put there last.
QString NetworkService::readToken()
{
    const QString token = storage().getString(QStringLiteral("token"));
    constans().setToken(token);
    return token;
}

// Refreshes the token as a side effect, in time for request(), whose arguments are evaluated
// before its body runs. An empty token means a visitor.
NetworkService::HeaderSet NetworkService::identitySet(bool json)
{
    const bool signedIn = !readToken().isEmpty();
    if (json)
        return signedIn ? HeaderSet::JsonSignedIn : HeaderSet::JsonVisitor;
    return signedIn ? HeaderSet::FormSignedIn : HeaderSet::FormVisitor;
}

void NetworkService::preamble(const QString &path)
{
    connection().onInit();
    qCDebug(lcNet).noquote() << loggableAddress(address(path));
}

QNetworkRequest NetworkService::request(const QUrl &url, HeaderSet set, bool multipart) const
{
    QNetworkRequest req(url);
    for (const auto &h : headers(set, constans().token(), constans().guestToken())) {
        // A multipart body brings its own Content-Type with the boundary.
        if (multipart && h.first == "Content-Type")
            continue;
        req.setRawHeader(h.first, h.second);
    }
    return req;
}

void NetworkService::logStatus(const Reply &r) const
{
    qCDebug(lcNet).noquote() << loggableAddress(r.url) << "status" << r.status;
}

// ---------------------------------------------------------------- sending

QCoro::Task<NetworkService::Reply> NetworkService::send(QByteArray method, QNetworkRequest req, QByteArray body,
                                                        QHttpMultiPart *multipart, std::chrono::milliseconds bound,
                                                        BytesProgress onProgress,
                                                        std::chrono::milliseconds connectBound)
{
    QNetworkReply *reply = multipart ? m_nam->post(req, multipart) : m_nam->sendCustomRequest(req, method, body);
    // The manager does not take ownership of the multipart; as a child of the reply it lives
    // through the upload and is deleted with it.
    if (multipart)
        multipart->setParent(reply);
    Reply out;
    out.url = req.url();
    // A bound that ends the attempt as a time-out.
    auto bind = [&out, reply](QTimer &t, std::chrono::milliseconds ms) {
        // Zero means no bound at all, which is what the POST operations pass.
        if (ms.count() <= 0)
            return;
        t.setSingleShot(true);
        QObject::connect(&t, &QTimer::timeout, reply, [&out, reply] {
            // Set before abort(), which finishes the reply at once and can resume the coroutine
            // below inside this call; set afterwards, the flag would be missed and the time-out
            // taken for a lost connection.
            out.timedOut = true;
            reply->abort();
        });
        t.start(ms);
    };
    QTimer timer;
    bind(timer, bound);
    if (onProgress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, onProgress);
    // Connect time-out: the request must have reached the server by then.
    QTimer connectTimer;
    bind(connectTimer, connectBound);
    auto connected = [&connectTimer] { connectTimer.stop(); };
    // Whichever sign comes first stops the connect timer: the request went out, headers came back,
    // or body bytes left.
    QObject::connect(reply, &QNetworkReply::requestSent, &connectTimer, connected);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &connectTimer, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &connectTimer, [connected](qint64 sent, qint64) {
        if (sent > 0)
            connected();
    });
    co_await reply;
    timer.stop();
    connectTimer.stop();
    // Without a reply the attribute is an invalid QVariant and toInt() gives 0, the value
    // arrived() tests for.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        out.body = reply->readAll();
    out.error = reply->error();
    // Qt can end a request with a time-out that neither timer caused; callers need it under the
    // same flag.
    if (!out.arrived() && (out.error == QNetworkReply::TimeoutError))
        out.timedOut = true;
    logStatus(out);
    co_return out;
}

// Repeats a GET until a status of any kind arrives, up to kMaxAttempts. build runs anew for each
// attempt, so where it calls identitySet(), a sign-in or sign-out during a wait changes the
// identity sent next. With retryTimeOut false a time-out is raised at once, while lost connections
// are still retried.
QCoro::Task<NetworkService::Reply>
NetworkService::sendWithRetries(QString path, std::function<QNetworkRequest()> build, std::chrono::milliseconds bound,
                                bool refreshBeforeRaise, std::chrono::milliseconds connectBound, bool retryTimeOut)
{
    for (int attempt = 1;; ++attempt) {
        // GCC 12 may destroy temporaries of a co_await expression twice: make the task first.
        auto attemptTask = send("GET", build(), {}, nullptr, bound, {}, connectBound);
        Reply r = co_await std::move(attemptTask);
        if (r.arrived())
            co_return r;
        if (r.timedOut && !retryTimeOut)
            throw ApiException::timedOut();
        // The last attempt raises without a further wait. With refreshBeforeRaise the connectivity
        // controller's onInit() runs once more first.
        if (attempt == kMaxAttempts) {
            if (refreshBeforeRaise)
                connection().onInit();
            if (r.timedOut)
                throw ApiException::timedOut();
            throw ApiException::noInternet();
        }
        qCDebug(lcNet).noquote() << "retrying" << loggableAddress(address(path)) << "after attempt" << attempt;
        auto waitTask = retryWait()(retryDelay(attempt, jitterSource()()));
        co_await std::move(waitTask);
    }
}

// ---------------------------------------------------------------- decoding

namespace {
QJsonValue decodeJson(const QByteArray &body)
{
    // Wrapped in a list so that a bare number or text decodes too.
    QJsonParseError err;
    const QJsonDocument d = QJsonDocument::fromJson("[" + body + "]", &err);
    // An empty body makes "[]" and a body of 1,2 makes a list of two; neither is one value, so
    // both are refused along with broken JSON.
    if (err.error != QJsonParseError::NoError || d.array().size() != 1)
        throw DecodeError(QStringLiteral("reply is not JSON: ") + err.errorString());
    return d.array().at(0);
}

// Callers hand statuses in this range to returnResponse(), which may throw; others, such as 404 or
// 500, are read as ordinary bodies and, unless handled by status, returned for the caller to
// judge.
bool isDecoded(int status) { return status >= 200 && status <= 219; }
}

ApiReply ApiReply::read(int status, QByteArray body, QString address)
{
    ApiReply out;
    out.status = status;
    out.address = std::move(address);
    try {
        const models::Envelope e = models::readEnvelope(body);
        out.isObject = e.isObject;
        out.success = e.success;
        out.message = e.message;
    } catch (const models::ReadError &) {
        // The fast parser refuses some JSON the general one takes (a whole
        // number beyond 64 bits); only a body neither takes is not JSON.
        const QJsonValue v = decodeJson(body);
        out.isObject = v.isObject();
        const QJsonObject o = v.toObject();
        // A success that is missing or not a boolean leaves out.success as constructed; the text
        // "false" is not converted.
        const QJsonValue success = o.value(QLatin1String("success"));
        if (success.isBool())
            out.success = success.toBool();
        out.message = o.value(QLatin1String("message")).toString();
    }
    out.body = std::move(body);
    return out;
}

// Parses the kept body again on each call, and throws DecodeError when it is not JSON, as with the
// bare reply of getStatusReply().
QJsonValue ApiReply::json() const { return decodeJson(body); }

void ApiReply::logRefusal(const QString &error) const
{
    // The error names the key path and the kinds only, never a value.
    qCWarning(lcNet).noquote() << "record refused," << address << "status" << status << ":" << error;
}

ApiReply NetworkService::returnResponse(const Reply &r)
{
    switch (r.status) {
    case 200: return ApiReply::read(r.status, r.body, loggableAddress(r.url));
    case 400: throw ApiException(ApiException::Kind::BadRequest, QString::fromUtf8(r.body));
    case 401:
    case 403: throw ApiException(ApiException::Kind::Unauthorised, QString::fromUtf8(r.body));
    default: throw ApiException::badStatus(r.status);
    }
}

bool NetworkService::showIfFailed(const QJsonValue &result)
{
    // A value that is no object becomes an empty one here, so lists and numbers are not reported.
    // The result tells whether a message was shown.
    const QJsonObject o = result.toObject();
    const QJsonValue success = o.value(QLatin1String("success"));
    if (!success.isBool() || success.toBool())
        return false;
    showCustomSnackBar(o.value(QLatin1String("message")).toString());
    return true;
}

bool NetworkService::showIfFailed(const ApiReply &reply)
{
    if (reply.success != false)
        return false;
    showCustomSnackBar(reply.message);
    return true;
}

// ---------------------------------------------------------------- operations

QCoro::Task<ApiReply> NetworkService::getReply(QString path)
{
    preamble(path);
    const QUrl url = address(path);
    // Sent without identity. Connecting may take 60 s and the whole exchange 100 s by default, and
    // a time-out is not retried, so a silent server is waited for once and not again per attempt.
    auto task = sendWithRetries(
        path, [this, url] { return request(url, HeaderSet::JsonAnonymous, false); }, readReplyBound(), false,
        readConnectBound(), false);
    const Reply r = co_await std::move(task);
    ApiReply result = isDecoded(r.status) ? returnResponse(r) : ApiReply::read(r.status, r.body, loggableAddress(url));
    showIfFailed(result);
    co_return result;
}

QCoro::Task<std::optional<ApiReply>> NetworkService::getwithTokenReply(QString path)
{
    return getwithTokenImpl(std::move(path), false);
}

QCoro::Task<std::optional<ApiReply>> NetworkService::getwithTokenOnceReply(QString path)
{
    return getwithTokenImpl(std::move(path), true);
}

// An empty result means the status was already handled here, by handleSessionStatus() or by the
// message shown for 405, so callers have no body to read. With once set, a single attempt raises
// the same exceptions that the last retry would.
QCoro::Task<std::optional<ApiReply>> NetworkService::getwithTokenImpl(QString path, bool once)
{
    preamble(path);
    const QUrl url = address(path);
    Reply r;
    if (once) {
        auto task = send("GET", request(url, identitySet(true), false), {}, nullptr, attemptTimeout());
        r = co_await std::move(task);
        if (r.timedOut)
            throw ApiException::timedOut();
        if (!r.arrived())
            throw ApiException::noInternet();
    } else {
        auto task = sendWithRetries(
            path, [this, url] { return request(url, identitySet(true), false); }, attemptTimeout(), true);
        r = co_await std::move(task);
    }
    auto session = handleSessionStatus(r.status);
    const bool handled = co_await std::move(session);
    if (handled)
        co_return std::nullopt;
    if (r.status == 405) {
        showCustomSnackBar(ApiReply::read(r.status, r.body).message);
        co_return std::nullopt;
    }
    ApiReply result = isDecoded(r.status) ? returnResponse(r) : ApiReply::read(r.status, r.body, loggableAddress(url));
    showIfFailed(result);
    co_return result;
}

// For callers that look at the status: no session handling and no message shown, whatever arrived.
// A body that is not JSON gives a bare reply with status and body instead of a DecodeError.
QCoro::Task<ApiReply> NetworkService::getStatusReply(QString path)
{
    preamble(path);
    const QUrl url = address(path);
    auto task = sendWithRetries(
        path, [this, url] { return request(url, identitySet(true), false); }, attemptTimeout(), false);
    const Reply r = co_await std::move(task);
    try {
        co_return ApiReply::read(r.status, r.body, loggableAddress(url));
    } catch (const DecodeError &) {
        ApiReply bare;
        bare.status = r.status;
        bare.body = r.body;
        bare.address = loggableAddress(url);
        co_return bare;
    }
}

// Sent once and without a time limit: when no reply arrives the server may still have acted, so a
// repeat could post twice. Session statuses are handled first, then those settled by the status
// alone, then those that need the body.
QCoro::Task<std::optional<ApiReply>>
NetworkService::postwithtokenReply(QString path, JsonBody body, std::optional<ApiType> apiType, bool showPopupMessage)
{
    preamble(path);
    const QUrl url = address(path);
    m_log.wtf(loggableAddress(url));
    auto task = send("POST", request(url, identitySet(true), false), body.toJson(), nullptr, 0ms);
    const Reply r = co_await std::move(task);
    if (!r.arrived())
        throw ApiException::noInternet();

    auto session = handleSessionStatus(r.status);
    const bool handled = co_await std::move(session);
    if (handled)
        co_return std::nullopt;
    std::optional<ApiReply> result;
    switch (r.status) {
    case 443: showLoginDialog(apiType); co_return std::nullopt;
    case 420:
        Router::instance().toNamed(routes::verification,
                                   {{QStringLiteral("mode"), false}, {QStringLiteral("countdown"), 60}});
        co_return std::nullopt;
    // Returned with an empty body, which json() cannot decode; postwithtoken() therefore checks
    // for 407 first and gives the number itself.
    case 407: {
        ApiReply limited;
        limited.status = 407;
        limited.address = loggableAddress(url);
        co_return limited;
    }
    default: result = isDecoded(r.status) ? returnResponse(r) : ApiReply::read(r.status, r.body, loggableAddress(url));
    }

    const bool shown = showIfFailed(*result);
    // The dialogs for 430 to 432 come on top of the message above; the popup is for the statuses
    // without a display of their own.
    if (r.status == 430 || r.status == 431 || r.status == 432) {
        showStatusDialog(r.status);
    } else if (r.status == 405) {
        // Shown once: the general check above may already have shown it.
        if (!shown)
            showCustomSnackBar(result->message);
    } else if (showPopupMessage) {
        showPopup(result->message);
    }
    co_return result;
}

QCoro::Task<ApiReply> NetworkService::postListwithtokenReply(QString path, Fields fields)
{
    preamble(path);
    const QUrl url = address(path);
    m_log.wtf(loggableAddress(url));
    QByteArray form;
    for (const auto &f : fields) {
        if (!form.isEmpty())
            form += '&';
        // Both sides are encoded, so separators inside a value survive: the value "x y" for a and
        // "1&2" for b give a=x%20y&b=1%262.
        form += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
    }
    QNetworkRequest req = request(url, identitySet(false), false);
    req.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    auto task = send("POST", req, form, nullptr, 0ms);
    const Reply r = co_await std::move(task);
    if (!r.arrived())
        throw ApiException::noInternet();

    // Read whatever the status, so a body that is not JSON throws before the session is looked at.
    ApiReply result = ApiReply::read(r.status, r.body, loggableAddress(url));
    if (isDecoded(r.status)) {
        result = returnResponse(r);
    } else {
        auto session = handleSessionStatus(r.status); // the decoded body is still returned
        co_await std::move(session);
    }
    showIfFailed(result);
    co_return result;
}

QCoro::Task<QJsonValue> NetworkService::get(QString path)
{
    auto task = getReply(std::move(path));
    const ApiReply r = co_await std::move(task);
    co_return r.json();
}

QCoro::Task<NetworkService::Result> NetworkService::getwithToken(QString path)
{
    auto task = getwithTokenReply(std::move(path));
    const std::optional<ApiReply> r = co_await std::move(task);
    if (!r)
        co_return std::nullopt;
    co_return r->json();
}

QCoro::Task<NetworkService::Result> NetworkService::postwithtoken(QString path, JsonBody body,
                                                                  std::optional<ApiType> apiType, bool showPopupMessage)
{
    auto task = postwithtokenReply(std::move(path), std::move(body), apiType, showPopupMessage);
    const std::optional<ApiReply> r = co_await std::move(task);
    if (!r)
        co_return std::nullopt;
    if (r->status == 407)
        co_return QJsonValue(407);
    co_return r->json();
}

QCoro::Task<QJsonValue> NetworkService::postListwithtoken(QString path, Fields fields)
{
    auto task = postListwithtokenReply(std::move(path), std::move(fields));
    const ApiReply r = co_await std::move(task);
    co_return r.json();
}

// The status decides nothing once a reply has arrived: the body is returned as JSON, or as text
// when it does not parse.
QCoro::Task<QJsonValue> NetworkService::dioPost(QString path, QVariantMap fields)
{
    preamble(path);
    const QUrl url = address(path);
    m_log.wtf(loggableAddress(url));
    QNetworkRequest req = request(url, identitySet(true), true);
    // Redirects are not followed, so a 3xx comes back as the reply itself.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    auto task = send("POST", req, {}, MultipartForm::fromMap(fields).build(), 0ms, logUploadProgress);
    const Reply r = co_await std::move(task);
    if (!r.arrived())
        throw ApiException::noInternet();
    QJsonValue result;
    try {
        result = decodeJson(r.body);
    } catch (const DecodeError &) {
        result = QString::fromUtf8(r.body);
    }
    showIfFailed(result);
    co_return result;
}

// Reports failure by an empty result instead of an exception: no reply, a body that is not JSON or
// another std::exception on the way all end in nullopt.
QCoro::Task<NetworkService::Result> NetworkService::postWithFormData(QString path, MultipartForm form,
                                                                     BytesProgress progress)
{
    try {
        preamble(path);
        const QUrl url = QUrl(QString::fromUtf8(QUrl(constans().baseUrl()).toEncoded()) + path);
        // The header set is given outright, without identitySet(), so the token has to be
        // refreshed here.
        readToken();
        QNetworkRequest req = request(url, HeaderSet::JsonSignedIn, true);
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        req.setTransferTimeout(100000); // receive time-out
        auto onProgress = [progress = std::move(progress)](qint64 sent, qint64 total) {
            logUploadProgress(sent, total);
            if (progress)
                progress(sent, total);
        };
        auto task = send("POST", req, {}, form.build(), 0ms, onProgress, 60s);
        const Reply r = co_await std::move(task);
        if (!r.arrived()) {
            // The client's error text carries the full address: log the error's kind only.
            qCDebug(lcNet) << "postWithFormData failed:" << r.error;
            co_return std::nullopt;
        }
        const QJsonValue result = decodeJson(r.body);
        showIfFailed(result);
        co_return result;
    } catch (const std::exception &e) {
        qCDebug(lcNet) << "postWithFormData failed:" << e.what();
        co_return std::nullopt;
    }
}

QCoro::Task<ApiReply> NetworkService::uploadFileReply(Progress progress, Fields fields, QString filePath)
{
    const QUrl url = address(QStringLiteral("user/send_message"));
    qCDebug(lcNet).noquote() << loggableAddress(url);
    readToken();
    MultipartForm form;
    for (const auto &f : fields)
        form.addField(f.first, f.second);
    form.addFile(QStringLiteral("file"), filePath);
    auto task = send("POST", request(url, HeaderSet::JsonSignedIn, true), {}, form.build(), 0ms,
                     [progress](qint64 sent, qint64 total) {
                         // A total of -1 or 0 gives no percentage. 1 of 3 bytes is reported as 33.
                         if (progress && total > 0)
                             progress(std::round(double(sent) * 100.0 / double(total)));
                     });
    const Reply r = co_await std::move(task);
    // A missing reply has status 0 and so is refused here as well; r.error then tells what went
    // wrong.
    if (r.status < 200 || r.status > 299)
        throw HttpClientError(r.status,
                              QStringLiteral("upload refused: status %1, error %2").arg(r.status).arg(int(r.error)));
    co_return ApiReply::read(r.status, r.body, loggableAddress(url));
}

QCoro::Task<QJsonValue> NetworkService::uploadFile(Progress progress, Fields fields, QString filePath)
{
    auto task = uploadFileReply(std::move(progress), std::move(fields), std::move(filePath));
    const ApiReply r = co_await std::move(task);
    co_return r.json();
}

// ---------------------------------------------------------------- exceptions and helpers

ApiException::ApiException(Kind kind, QString message) : m_kind(kind), m_message(std::move(message))
{
    m_what = text().toUtf8();
}

QString ApiException::prefix() const
{
    // The switch has no default, so a compiler can point out a Kind without a prefix.
    switch (m_kind) {
    case Kind::FetchData: return QStringLiteral("Error During Communication: ");
    case Kind::TimeOut: return QStringLiteral("Connection Timeout: ");
    case Kind::BadRequest: return QStringLiteral("Invalid Request: ");
    case Kind::Unauthorised: return QStringLiteral("Unauthorised: ");
    }
    return {};
}

ApiException ApiException::noInternet()
{
    return ApiException(Kind::FetchData, QStringLiteral("No Internet connection"));
}
ApiException ApiException::timedOut() { return ApiException(Kind::TimeOut, QStringLiteral("Connection timedout")); }
// Shares Kind::FetchData with noInternet(), so the kind alone does not tell a bad status from a
// lost connection.
ApiException ApiException::badStatus(int status)
{
    return ApiException(Kind::FetchData,
                        QStringLiteral("Error occured while Communication with Server with StatusCode : ")
                            + QString::number(status));
}

// A reply that is no object, or has no data, gives an Undefined value and not an error; getData()
// refuses that value.
QJsonValue Helper::getDatajson(const QJsonValue &reply) { return reply.toObject().value(QLatin1String("data")); }

QJsonArray Helper::getData(const QJsonValue &reply)
{
    const QJsonValue data = getDatajson(reply);
    if (!data.isArray())
        throw DecodeError(QStringLiteral("data is not a list"));
    return data.toArray();
}
