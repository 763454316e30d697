#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/controllers/UploadQueue.h"
#include "models/UserModels.h"
#include "models/teacher/UploadFileModel.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <stdexcept>
#include <QtQml/qqmlregistration.h>

class LocalStorageService;

// Why a start-up step could not finish (a request, a missing or mistyped key).
class StartupError : public std::runtime_error
{
public:
    // What the user is told: an unusable reply, or a REST root that is not https.
    enum class Reason { BadReply, InsecureLink };
    explicit StartupError(const std::string &what, Reason reason = Reason::BadReply)
        : std::runtime_error(what), m_reason(reason)
    {}
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// The start-up requests, the version record for the update page, the device's
// phone-number history, and the teacher upload queue.
class MainController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    Q_PROPERTY(QVariant required READ required NOTIFY versionChanged)
    Q_PROPERTY(QVariant appWindowsDirectLink READ appWindowsDirectLink NOTIFY versionChanged)
    Q_PROPERTY(bool canSkip READ canSkip NOTIFY versionChanged)
    Q_PROPERTY(QVariantMap numberHistory READ numberHistoryMap NOTIFY numberHistoryChanged)
    // The lecture page's waiting and sending cards: key, id, funType, class_id, type, name_en, percent.
    Q_PROPERTY(QVariantList waitingUploads READ waitingUploads NOTIFY queueChanged)
    Q_PROPERTY(QVariantList sendingUploads READ sendingUploads NOTIFY sendingUploadsChanged)
    PEXA_PROPERTY(QString, liveLink, setLiveLink);
    PEXA_PROPERTY(QStringList, uploading, setUploading);
    PEXA_PROPERTY(QString, pickedIntroPath, setPickedIntroPath);

public:
    explicit MainController(QObject *parent = nullptr);
    ~MainController() override;

    void onInit() override;

    QCoro::Task<> initState();
    QCoro::Task<> initVersionState();
    QCoro::Task<> generateDeviceNumber();
    QCoro::Task<> getNumbersHistory();

    // The version record read from a reply's `data`; throws StartupError.
    void readVersionRecord(const QJsonValue &data);

    QVariant required() const { return m_required.toVariant(); }
    QVariant appWindowsDirectLink() const { return m_appWindowsDirectLink.toVariant(); }
    QJsonValue requiredValue() const { return m_required; }
    bool updateOffered() const; // `required` is 0 or 1
    bool canSkip() const;       // `required` is 0: the update is optional
    const models::profile::NumberHistory &numberHistory() const { return m_numberHistory; }
    QVariantMap numberHistoryMap() const { return m_numberHistory.toMap(); }

    // The download button: opens the link only when it is an http(s) address.
    Q_INVOKABLE bool openDownloadLink();
    // "Skip" of an optional update.
    Q_INVOKABLE void skipUpdate();

    // ---- teacher upload queue (UploadQueue)
    using QueueItem = UploadQueue::QueueItem;
    // The text id of a new element's item (a counter, never repeated).
    QString nextCreateId();
    // Puts an item into both lists and starts an examination (not awaited).
    // An item that can never fit the quota is refused with a message.
    bool addUpload(const models::teacher::UploadFileModel &item);
    QCoro::Task<> uploadInIos();
    QCoro::Task<> uploadInIosQueue(QueueItem entry);
    bool checker(qint64 key) const { return m_uploads.checker(key); }
    void sizeHandler(qint64 size, bool add);
    // Logout, a 403 and account deletion: nothing waiting is sent.
    void clearUploads();

    const QList<QueueItem> &uploadList() const { return m_uploads.uploadList(); }
    const QList<QueueItem> &uploadViewList() const { return m_uploads.uploadViewList(); }
    const QList<qint64> &uploadingId() const { return m_uploads.uploadingId(); }
    UploadQueue &uploads() { return m_uploads; }
    QVariantList waitingUploads() const { return m_uploads.waitingUploads(); }
    QVariantList sendingUploads() const { return m_uploads.sendingUploads(); }

    using UploadOutcome = UploadQueue::UploadOutcome;
    using Sender = UploadQueue::Sender;
    // The multipart request of one item (the default sender).
    static QCoro::Task<UploadOutcome> callbackBacckgroundMethod(models::teacher::UploadFileModel item,
                                                                UploadQueue::Progress progress = {});
    static void setSender(Sender sender); // tests; empty restores the default

Q_SIGNALS:
    void versionChanged();
    void numberHistoryChanged();
    void queueChanged();
    void sendingUploadsChanged();
    // An item's sent share in whole percent, told when it changes (100 once the last byte left).
    void uploadPercentChanged(qint64 key, int percent);
    // The start-up decision ended with an error: the splash offers a retry.
    void decisionFailed();

private:
    QJsonValue m_required;
    QJsonValue m_appGoogleStoreLink;
    QJsonValue m_appWindowsDirectLink;
    QJsonValue m_appAppleStoreLink;
    models::profile::NumberHistory m_numberHistory;

    UploadQueue m_uploads;
};
