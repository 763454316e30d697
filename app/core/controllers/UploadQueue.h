#pragma once

#include "models/teacher/UploadFileModel.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// The teacher upload queue behind MainController: the waiting and shown
// lists, the items being sent, and the quota they draw on (Constans'
// `maxQueueUpload` and `uploadBudget`).
class UploadQueue : public QObject
{
    Q_OBJECT

public:
    struct QueueItem
    {
        qint64 key = 0; // unique for the run: the queue matches on it
        models::teacher::UploadFileModel item;
    };
    // What one request ended with.
    struct UploadOutcome
    {
        bool accepted = false;
        QString message; // the server's, when it gave one
    };
    // Bytes sent so far of the request's whole body.
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    using Sender = std::function<QCoro::Task<UploadOutcome>(const models::teacher::UploadFileModel &, Progress)>;

    explicit UploadQueue(QObject *parent = nullptr);
    ~UploadQueue() override;

    // The text id of a new element's item (a counter, never repeated).
    QString nextCreateId();
    // Puts an item into both lists and starts an examination (not awaited).
    // An item that can never fit the quota is refused with a message.
    bool addUpload(const models::teacher::UploadFileModel &item);
    QCoro::Task<> uploadInIos();
    QCoro::Task<> uploadInIosQueue(QueueItem entry);
    bool checker(qint64 key) const { return m_uploadingId.contains(key); }
    void sizeHandler(qint64 size, bool add);
    // Nothing waiting is sent.
    void clearUploads();

    const QList<QueueItem> &uploadList() const { return m_uploadList; }
    const QList<QueueItem> &uploadViewList() const { return m_uploadViewList; }
    const QList<qint64> &uploadingId() const { return m_uploadingId; }
    // The names being sent, as the progress line shows them.
    const QStringList &uploading() const { return m_uploading; }
    // The sent share of an item being sent, in whole percent; -1 before the first report.
    int percent(qint64 key) const { return m_percent.value(key, -1); }
    // For the pages: key, id, funType, class_id, type, name_en and percent of each item.
    QVariantList waitingUploads() const;
    QVariantList sendingUploads() const;

    // `sent` of `total` in whole percent, rounded down (0 for an empty total).
    static int wholePercent(qint64 sent, qint64 total);

    // The multipart request of one item (the default sender).
    static QCoro::Task<UploadOutcome> callbackBacckgroundMethod(models::teacher::UploadFileModel item,
                                                                Progress progress = {});
    static void setSender(Sender sender); // tests; empty restores the default

Q_SIGNALS:
    void queueChanged();
    void uploadingChanged();
    // An item's sent share changed (told only on a change; 100 once the last byte left).
    void uploadPercentChanged(qint64 key, int percent);

private:
    void setUploading(const QStringList &names);
    void removeKey(QList<QueueItem> &list, qint64 key);
    void reportUploadFailure(const models::teacher::UploadFileModel &item, const QString &message);
    void notePercent(qint64 key, qint64 sent, qint64 total);

    QList<QueueItem> m_uploadList;
    QList<QueueItem> m_uploadViewList;
    QList<qint64> m_uploadingId;
    QStringList m_uploading;
    QHash<qint64, int> m_percent;
    qint64 m_nextKey = 1;
    qint64 m_nextCreateId = 1;
};
