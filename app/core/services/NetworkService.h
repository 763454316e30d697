#pragma once

#include "core/values/Enums.h"
#include "core/services/ApiException.h"
#include "core/services/RequestBodies.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ConnectionManagerController;
class LocalStorageService;
class LogService;
class QNetworkAccessManager;
class QNetworkReply;
class QHttpMultiPart;

namespace models {
template <class T>
struct ReadResult;
template <class T>
ReadResult<T> readData(const QByteArray &replyBytes);
}

// A reply as it arrived: its status and body bytes, with the envelope's
// `success` and `message` read once.
struct ApiReply
{
    int status = 0;
    QByteArray body;
    bool isObject = false;
    std::optional<bool> success; // when `success` is a yes/no
    QString message;             // when `message` is a text
    QString address;             // as it may be logged

    // Reads the envelope; throws DecodeError when the body is not JSON.
    static ApiReply read(int status, QByteArray body, QString address = {});

    bool succeeded() const { return success == true; }
    // The record under `data`, read from the bytes by the record rules (include
    // the record's header). A refusal is logged with its key path.
    template <class T>
    models::ReadResult<T> record() const
    {
        auto result = models::readData<T>(body);
        if (!result.ok())
            logRefusal(result.error);
        return result;
    }
    // The body decoded by QJsonDocument, for loose fields no record covers
    // (whole-valued reals come back as integers there).
    QJsonValue json() const;

private:
    void logRefusal(const QString &error) const;
};

// The only road to the backend. Operations take a path below `baseUrl` and
// give the decoded reply, nothing (std::nullopt) after a handled status, or
// throw ApiException / DecodeError / HttpClientError.
class NetworkService
{
public:
    using Result = std::optional<QJsonValue>;
    using Fields = QList<QPair<QString, QString>>;
    using Progress = std::function<void(double)>;
    // Bytes of the body sent so far and its whole size, as the transport reports them.
    using BytesProgress = std::function<void(qint64 sent, qint64 total)>;

    enum class HeaderSet { JsonSignedIn, JsonVisitor, JsonAnonymous, FormSignedIn, FormVisitor };

    // Takes the three collaborators from the registries; throws when the
    // connectivity controller is not registered yet.
    NetworkService();
    ~NetworkService();

    // Replies for records: the same operations, giving the reply's bytes.
    QCoro::Task<ApiReply> getReply(QString path);
    QCoro::Task<std::optional<ApiReply>> getwithTokenReply(QString path);
    // One attempt only, for requests that change something on the server (a toggle,
    // a deletion): a retry after an attempt that did arrive would repeat it.
    QCoro::Task<std::optional<ApiReply>> getwithTokenOnceReply(QString path);
    // A signed-in or visitor GET with getwithToken's bound and retries whose reply
    // comes back as it arrived, whatever its status: no status is handled here
    // and a body that is not JSON is kept as bytes.
    QCoro::Task<ApiReply> getStatusReply(QString path);
    // Status 407 comes back as a reply of that status.
    QCoro::Task<std::optional<ApiReply>> postwithtokenReply(QString path, JsonBody body,
                                                            std::optional<ApiType> apiType = std::nullopt,
                                                            bool showPopupMessage = false);
    QCoro::Task<ApiReply> postListwithtokenReply(QString path, Fields fields);

    // The same, decoded by QJsonDocument for loose fields.
    QCoro::Task<QJsonValue> get(QString path);
    QCoro::Task<Result> getwithToken(QString path);
    QCoro::Task<Result> postwithtoken(QString path, JsonBody body, std::optional<ApiType> apiType = std::nullopt,
                                      bool showPopupMessage = false);
    QCoro::Task<QJsonValue> postListwithtoken(QString path, Fields fields);
    QCoro::Task<QJsonValue> dioPost(QString path, QVariantMap fields);
    // File parts are read from disk as they go out: no body is held in memory.
    QCoro::Task<Result> postWithFormData(QString path, MultipartForm form, BytesProgress progress = {});
    // A multipart POST to "user/send_message": the text fields in the order given, then
    // the file part "file"; progress in whole percent. A refused status throws HttpClientError.
    QCoro::Task<QJsonValue> uploadFile(Progress progress, Fields fields, QString filePath);
    // The same, giving the reply for its record (ApiReply::record).
    QCoro::Task<ApiReply> uploadFileReply(Progress progress, Fields fields, QString filePath);
    QCoro::Task<> logOut();
    // Logout's local part, nothing sent: the upload queue is emptied and the store
    // cleared but for the device number, "finger", "face" and the saved password.
    QCoro::Task<> endSessionLocally();

    // The 403/410/411 handlers (also used by the other request operations).
    QCoro::Task<> statusCode403();
    // 403, 410 and 411: the handler runs; true when the status was one of them.
    QCoro::Task<bool> handleSessionStatus(int status);
    void statusCode410();
    void statusCode411();

    // The manager every request of this instance goes through; the registered
    // instance's is the program's one.
    QNetworkAccessManager &manager() const;

    // The headers of a set, in the order they are sent.
    static QList<QPair<QByteArray, QByteArray>> headers(HeaderSet set, const QString &token, const QString &guestToken);
    // The wait after the n-th failed attempt (n = 1 … 7) for a jitter factor in [0.75, 1.25].
    static std::chrono::milliseconds retryDelay(int n, double factor);
    static constexpr int kMaxAttempts = 8;

    // The address as it may be logged: query values removed.
    static QString loggableAddress(const QUrl &url);

    // Test seams: the wait between attempts and the jitter source.
    using Wait = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
    static void setRetryWait(Wait wait);
    static void setJitter(std::function<double()> jitter);
    // The bound of one getwithToken attempt; zero restores 10 s.
    static void setAttemptTimeout(std::chrono::milliseconds bound);
    // The bounds of one `get` attempt (the start-up reads): the request must reach
    // the server within `connect` and the reply arrive within `reply`; a time-out
    // ends the read at once. Zero restores 60 s / 100 s.
    static void setReadBounds(std::chrono::milliseconds connect, std::chrono::milliseconds reply);

private:
    struct Reply;

    QUrl address(const QString &path) const;
    QString readToken();
    HeaderSet identitySet(bool json);
    void preamble(const QString &path);
    QNetworkRequest request(const QUrl &url, HeaderSet set, bool multipart) const;
    QCoro::Task<Reply> send(QByteArray method, QNetworkRequest req, QByteArray body, QHttpMultiPart *multipart,
                            std::chrono::milliseconds bound, BytesProgress onProgress = {},
                            std::chrono::milliseconds connectBound = std::chrono::milliseconds(0));
    QCoro::Task<Reply> sendWithRetries(QString path, std::function<QNetworkRequest()> build,
                                       std::chrono::milliseconds bound, bool refreshBeforeRaise,
                                       std::chrono::milliseconds connectBound = std::chrono::milliseconds(0),
                                       bool retryTimeOut = true);
    QCoro::Task<std::optional<ApiReply>> getwithTokenImpl(QString path, bool once);
    void logStatus(const Reply &r) const;

    static ApiReply returnResponse(const Reply &r);
    static bool showIfFailed(const QJsonValue &result);
    static bool showIfFailed(const ApiReply &reply);
    static void showStatusDialog(int status);
    static void showLoginDialog(std::optional<ApiType> apiType);
    static void showPopup(const QString &message);

    // Looked up at each use: the store and the connectivity controller may be
    // replaced while the one service lives on.
    static LocalStorageService &storage();
    static ConnectionManagerController &connection();
    LogService &m_log;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

// Accessors every caller uses on a reply.
namespace Helper {
QJsonValue getDatajson(const QJsonValue &reply);
// `data` as a list; throws DecodeError when it is not a list.
QJsonArray getData(const QJsonValue &reply);
}
