#pragma once

#include "core/constatns/Enums.h"
#include "core/services/ApiException.h"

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

// A JSON request body that keeps its keys in the order given (QJsonObject
// sorts them); a QJsonObject converts to one in its own order.
class JsonBody
{
public:
    JsonBody() = default;
    JsonBody(std::initializer_list<std::pair<QString, QJsonValue>> fields);
    JsonBody(const QJsonObject &object);

    void insert(const QString &key, const QJsonValue &value);
    QStringList keys() const;
    QJsonObject toObject() const;
    QByteArray toJson() const;

private:
    QList<std::pair<QString, QJsonValue>> m_fields;
};

// A multipart form: text fields and files streamed from disk.
class MultipartForm
{
public:
    void addField(const QString &name, const QString &value);
    void addFile(const QString &name, const QString &path, const QString &fileName = {});
    // Text, number and yes/no values become fields; local file URLs become files.
    static MultipartForm fromMap(const QVariantMap &fields);

    // Files that cannot be opened are left out (and logged).
    QHttpMultiPart *build() const;

private:
    struct Part
    {
        QString name;
        QString value; // text, or the path of a file
        QString fileName;
        bool isFile = false;
    };
    QList<Part> m_parts;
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

    enum class HeaderSet { JsonSignedIn, JsonVisitor, JsonAnonymous, FormSignedIn, FormVisitor };

    NetworkService(LocalStorageService &storage, ConnectionManagerController &connection, LogService &log);
    // Takes the three collaborators from the registries; throws when the
    // connectivity controller is not registered yet.
    NetworkService();
    ~NetworkService();

    QCoro::Task<QJsonValue> get(QString path);
    QCoro::Task<Result> getwithToken(QString path);
    QCoro::Task<Result> postwithtoken(QString path, JsonBody body, std::optional<ApiType> apiType = std::nullopt,
                                      bool showPopupMessage = false);
    QCoro::Task<QJsonValue> postListwithtoken(QString path, Fields fields);
    QCoro::Task<QJsonValue> dioPost(QString path, QVariantMap fields);
    QCoro::Task<Result> postWithFormData(QString path, MultipartForm form);
    QCoro::Task<QJsonValue> uploadFile(Progress progress, QVariantMap fields, QString filePath);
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

    // Hooks for subsystems built later; each is empty until its owner sets it.
    struct Hooks
    {
        std::function<void()> sessionCleared;    // 403 and logout: the teacher upload queue is emptied
        std::function<void()> levelsInvalid;     // 410: the home controller drops its sections
        std::function<void()> registerOtpSend;   // 443 on the one-time-code sign-in
    };
    static Hooks &hooks();

private:
    struct Reply;
    using BytesProgress = std::function<void(qint64 sent, qint64 total)>;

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
    void logStatus(const Reply &r) const;

    static QJsonValue decodeJson(const QByteArray &body);
    static QJsonValue returnResponse(const Reply &r);
    static bool showIfFailed(const QJsonValue &result);
    static void showStatusDialog(int status, const QJsonValue &result);
    static void showLoginDialog(std::optional<ApiType> apiType);
    static void showPopup(const QString &message);

    LocalStorageService &m_storage;
    ConnectionManagerController &m_connection;
    LogService &m_log;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

// Accessors every caller uses on a reply.
namespace Helper {
QJsonValue getDatajson(const QJsonValue &reply);
// `data` as a list; throws DecodeError when it is not a list.
QJsonArray getData(const QJsonValue &reply);
}
