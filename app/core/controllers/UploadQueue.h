#pragma once

#include "models/teacher/UploadFileModel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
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
    using Sender = std::function<QCoro::Task<UploadOutcome>(const models::teacher::UploadFileModel &)>;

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

    // The multipart request of one item (the default sender).
    static QCoro::Task<UploadOutcome> callbackBacckgroundMethod(models::teacher::UploadFileModel item);
    static void setSender(Sender sender); // tests; empty restores the default

Q_SIGNALS:
    void queueChanged();
    void uploadingChanged();

private:
    void setUploading(const QStringList &names);
    void removeKey(QList<QueueItem> &list, qint64 key);
    void reportUploadFailure(const models::teacher::UploadFileModel &item, const QString &message);

    QList<QueueItem> m_uploadList;
    QList<QueueItem> m_uploadViewList;
    QList<qint64> m_uploadingId;
    QStringList m_uploading;
    qint64 m_nextKey = 1;
    qint64 m_nextCreateId = 1;
};
