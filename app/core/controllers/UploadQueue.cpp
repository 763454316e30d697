/*
 * Sends teacher files in parallel as long as their total size fits a byte budget kept in
 * constans(). A new item enters both lists; uploadInIos walks the queue and hands each fitting
 * item to uploadInIosQueue, which takes its size from the budget, sends it and gives the size
 * back. That cleanup starts further walks, which is how waiting items get their turn.
 * m_uploadViewList holds what still waits, m_uploadList also what is being sent, and m_uploadingId
 * the keys in flight.
 */
#include "core/controllers/UploadQueue.h"

#include "core/values/Constans.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

// The category the queue always logged under.
Q_LOGGING_CATEGORY(lcUploads, "pexa.main")

namespace {
UploadQueue::Sender &uploadSender()
{
    static UploadQueue::Sender s;
    return s;
}
}

UploadQueue::UploadQueue(QObject *parent) : QObject(parent) {}

UploadQueue::~UploadQueue() = default;

QString UploadQueue::nextCreateId() { return QString::number(m_nextCreateId++); }

bool UploadQueue::addUpload(const models::teacher::UploadFileModel &item)
{
    // Equality is refused too, because an upload starts only when its size is below the budget and
    // the budget tops out at the quota. With a quota of 100, a size of 99 is queued and 100 could
    // wait forever.
    if (item.size >= constans().maxQueueUpload()) {
        showCustomSnackBar(translate(QStringLiteral("uploadTooLarge")) + QLatin1Char(' ') + item.name_en);
        return false;
    }
    // The queue's own key tells entries apart, as two updates of one element carry the same item
    // id.
    const QueueItem entry{m_nextKey++, item};
    m_uploadViewList.append(entry);
    m_uploadList.append(entry);
    Q_EMIT queueChanged();
    // Not awaited, so true means queued, not sent.
    uploadInIos();
    return true;
}

QCoro::Task<> UploadQueue::uploadInIos()
{
    // The list can shrink during the await, hence the copy of the entry and the size read anew
    // each round. An item that slides into a position already passed is picked up by the walks
    // that a finished upload starts.
    for (int i = 0; i < m_uploadList.size(); ++i) {
        const QueueItem entry = m_uploadList.at(i);
        if (entry.item.size >= constans().uploadBudget())
            continue;
        // One bad item does not stop the others.
        auto upload = reported(uploadInIosQueue(entry), lcUploads, "upload", Report::Log);
        co_await std::move(upload);
    }
}

QCoro::Task<> UploadQueue::uploadInIosQueue(QueueItem entry)
{
    // Several walks can reach the same item, so the conditions are tested again here. Nothing
    // suspends between this test and the booking below, so a second walk finds the key already
    // taken.
    if (m_uploadList.isEmpty() || checker(entry.key) || entry.item.size >= constans().uploadBudget())
        co_return;
    removeKey(m_uploadViewList, entry.key);
    m_uploadingId.append(entry.key);
    sizeHandler(entry.item.size, false);
    const QString label = QLatin1Char(' ') + entry.item.name_en + QLatin1Char(' ');
    setUploading(m_uploading + QStringList{label});
    Q_EMIT queueChanged();

    // Declared before the guard that refers to it, so it still exists when the guard runs.
    UploadOutcome outcome;
    // The item leaves the queue and the next ones start, whether it went or not.
    const auto done = finally([this, &entry, &label, &outcome] {
        sizeHandler(entry.item.size, true);
        QStringList names = m_uploading;
        // Removes a single match, since two files in flight may share a name.
        names.removeOne(label);
        setUploading(names);
        removeKey(m_uploadList, entry.key);
        m_uploadingId.removeAll(entry.key);
        m_percent.remove(entry.key);
        Q_EMIT queueChanged();
        if (!outcome.accepted)
            reportUploadFailure(entry.item, outcome.message);

        // A copy, because uploadInIos can change m_uploadList while this loop runs.
        const QList<QueueItem> left = m_uploadList;
        for (const auto &other : left)
            if (other.item.size < constans().uploadBudget())
                uploadInIos();
    });
    // Thrown after the guard is set up, so an unreadable file still returns its budget, leaves the
    // queue and is reported to the user.
    if (!QFileInfo(entry.item.path).isReadable())
        throw std::runtime_error("the file cannot be read");
    // The queue may be emptied (a session end) while the request runs: it checks it still holds the key.
    QPointer<UploadQueue> self(this);
    const qint64 key = entry.key;
    Progress progress = [self, key](qint64 sent, qint64 total) {
        if (self && self->m_uploadingId.contains(key))
            self->notePercent(key, sent, total);
    };
    // The sender is looked up at each start; an empty one means the built-in request.
    auto task = uploadSender() ? uploadSender()(entry.item, progress)
                               : callbackBacckgroundMethod(entry.item, progress);
    outcome = co_await std::move(task);
}

void UploadQueue::sizeHandler(qint64 size, bool add)
{
    auto &c = constans();
    qint64 budget = c.uploadBudget();
    // With a quota of 100, taking 30 leaves 70 and returning it gives 100. Returning 30 once more
    // would make 130 and is ignored, as happens when an upload ends after clearUploads has
    // refilled the budget. Taking 80 from 70 is ignored too.
    if (add) {
        if (budget + size <= c.maxQueueUpload())
            budget += size;
    } else if (budget - size >= 0) {
        budget -= size;
    }
    if (budget > c.maxQueueUpload() || budget < 0)
        budget = c.maxQueueUpload();
    c.setUploadBudget(budget);
}

void UploadQueue::clearUploads()
{
    // Requests already running are not cancelled here. With their keys gone from m_uploadingId,
    // their progress reports are dropped.
    m_uploadList.clear();
    m_uploadViewList.clear();
    m_uploadingId.clear();
    m_percent.clear();
    setUploading({});
    constans().setUploadBudget(constans().maxQueueUpload());
    Q_EMIT queueChanged();
}

void UploadQueue::setUploading(const QStringList &names)
{
    if (m_uploading == names)
        return;
    m_uploading = names;
    Q_EMIT uploadingChanged();
}

void UploadQueue::removeKey(QList<QueueItem> &list, qint64 key)
{
    list.removeIf([key](const QueueItem &e) { return e.key == key; });
}

void UploadQueue::reportUploadFailure(const models::teacher::UploadFileModel &item, const QString &message)
{
    QString text = translate(QStringLiteral("uploadFailed")) + QLatin1Char(' ') + item.name_en;
    if (!message.isEmpty())
        text += QStringLiteral(": ") + message;
    showCustomSnackBar(text);
}

int UploadQueue::wholePercent(qint64 sent, qint64 total)
{
    if (total <= 0 || sent <= 0)
        return 0;
    if (sent >= total)
        return 100;
    // sent < total < 2^63 / 100 for any file a disk holds.
    return int(sent * 100 / total);
}

void UploadQueue::notePercent(qint64 key, qint64 sent, qint64 total)
{
    if (total <= 0) // the transport's closing report carries no size
        return;
    const int p = wholePercent(sent, total);
    auto it = m_percent.find(key);
    // Reports arrive more often than the percentage moves: 501 and 509 of 1000 bytes both give 50
    // and raise one signal.
    if (it != m_percent.end() && *it == p)
        return;
    m_percent.insert(key, p);
    Q_EMIT uploadPercentChanged(key, p);
}

namespace {
QVariantMap shown(const UploadQueue::QueueItem &e, int percent)
{
    return QVariantMap{{QStringLiteral("key"), e.key},
                       {QStringLiteral("id"), e.item.id},
                       {QStringLiteral("funType"), e.item.funType},
                       {QStringLiteral("class_id"), e.item.class_id},
                       {QStringLiteral("type"), e.item.type},
                       {QStringLiteral("name_en"), e.item.name_en},
                       {QStringLiteral("percent"), percent}};
}
}

QVariantList UploadQueue::waitingUploads() const
{
    QVariantList out;
    for (const auto &e : m_uploadViewList)
        out << shown(e, 0);
    return out;
}

QVariantList UploadQueue::sendingUploads() const
{
    QVariantList out;
    for (const auto &e : m_uploadList)
        if (m_uploadingId.contains(e.key))
            out << shown(e, std::max(0, percent(e.key)));
    return out;
}

void UploadQueue::setSender(Sender s) { uploadSender() = std::move(s); }

QCoro::Task<UploadQueue::UploadOutcome> UploadQueue::callbackBacckgroundMethod(models::teacher::UploadFileModel item,
                                                                               Progress progress)
{
    const bool create = item.funType == QLatin1String("create");
    MultipartForm form;
    if (create) {
        form.addField(QStringLiteral("class_id"), QString::number(item.class_id));
    } else {
        form.addField(QStringLiteral("id"), item.id);
    }
    form.addField(QStringLiteral("name_en"), item.name_en);
    form.addField(QStringLiteral("name_ar"), item.name_ar);
    form.addField(QStringLiteral("description_en"), item.description_en);
    form.addField(QStringLiteral("description_ar"), item.description_ar);
    // A create request names the file part after the type and sends no type field. An update with
    // type "video" uses part "video" and type "Video"; "OtherFile" uses part "file" and keeps its
    // type unchanged.
    QString part = item.type;
    if (!create) {
        const bool other = item.type == QLatin1String("OtherFile");
        part = other ? QStringLiteral("file") : item.type;
        form.addField(QStringLiteral("type"), other ? item.type : item.type.left(1).toUpper() + item.type.mid(1));
    }
    form.addField(QStringLiteral("can_share"), item.can_share);
    // The server sees the file's own name, never the local folders.
    form.addFile(part, item.path, QFileInfo(item.path).fileName());

    NetworkService &net = locator().get<NetworkService>();
    auto task = net.postWithFormData(create ? QStringLiteral("teacher/courses/elements/create")
                                            : QStringLiteral("teacher/courses/elements/update"),
                                     form, std::move(progress));
    const NetworkService::Result reply = co_await std::move(task);
    if (reply) {
        // Wrapped in a list so a bare value prints too; the brackets are dropped.
        const QByteArray text = QJsonDocument(QJsonArray{*reply}).toJson(QJsonDocument::Compact);
        qCDebug(lcUploads).noquote() << "upload reply" << QString::fromUtf8(text.mid(1, text.size() - 2));
    }
    // Without a reply object the outcome keeps its defaults. Acceptance needs a JSON true in
    // success, and the server's message is what reportUploadFailure appends after the file name.
    UploadOutcome outcome;
    if (reply && reply->isObject()) {
        const QJsonObject o = reply->toObject();
        outcome.accepted = o.value(QStringLiteral("success")).toBool() == true;
        outcome.message = o.value(QStringLiteral("message")).toString();
    }
    co_return outcome;
}
