/*
 * Runs one-off course uploads that survive a restart: each task lives in memory and as JSON under
 * a single key of the disk store. A task is registered or resumed, waits out its delay, is held
 * back while the network is known to be lost, then runs and is finished or scheduled again. The
 * steps pass the task's id and look it up anew, so a task dropped in between simply ends. The end
 * of the session clears both copies.
 */
#include "core/services/BackgroundTasks.h"

#include "core/controllers/ConnectionManagerController.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/state/Session.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QUuid>

Q_LOGGING_CATEGORY(lcTasks, "pexa.tasks")

namespace {
const QString kStoreKey = QStringLiteral("backgroundTasks");
const QString kNotSaved = QStringLiteral("The course could not be saved");

// One dispatcher for the whole program. While it is empty, run() falls back to callbackDispatcher.
BackgroundTasks::Dispatcher &dispatcher()
{
    static BackgroundTasks::Dispatcher d;
    return d;
}

LocalStorageService &storage() { return locator().get<LocalStorageService>(); }

// Missing or unreadable text parses to an empty array, so callers need no error check.
QJsonArray storedTasks()
{
    return QJsonDocument::fromJson(storage().getString(kStoreKey).toUtf8()).array();
}

// Rewrites the whole list, so callers read it, change it and pass it back complete. An empty list
// removes the key.
void keepStored(const QJsonArray &tasks)
{
    if (tasks.isEmpty())
        storage().removeFromDisk(kStoreKey);
    else
        storage().saveToDisk(kStoreKey, QString::fromUtf8(QJsonDocument(tasks).toJson(QJsonDocument::Compact)));
}

void removeStored(const QString &id)
{
    QJsonArray tasks = storedTasks();
    // Goes from the end so that removeAt does not shift entries still to be visited.
    for (qsizetype i = tasks.size() - 1; i >= 0; --i)
        if (tasks.at(i).toObject().value(QLatin1String("id")).toString() == id)
            tasks.removeAt(i);
    keepStored(tasks);
}

// A file part goes out under a bare file name, never a local folder.
QString partName(const QString &wanted, const QString &path)
{
    // A wanted name of "videos/intro.mp4" becomes "intro.mp4". If it is empty or ends in a slash,
    // the name of the file at path is used.
    const QString name = QFileInfo(wanted).fileName();
    return name.isEmpty() ? QFileInfo(path).fileName() : name;
}
}

// The failure count, timer and network connection are not part of toJson, so a task resumed after
// a restart begins with its full number of retries.
struct BackgroundTasks::Task
{
    QString id;
    QString uniqueName;
    QString taskName;
    bool needsNetwork = true;
    QVariantMap input;
    qint64 owner = 0;
    // Retries used so far, and at the same time the index of the next wait in retryWaits.
    int failures = 0;
    std::unique_ptr<Ticker> timer;
    QMetaObject::Connection waitingForNetwork;

    QJsonObject toJson() const
    {
        return QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("uniqueName"), uniqueName},
                           {QStringLiteral("taskName"), taskName},
                           {QStringLiteral("needsNetwork"), needsNetwork},
                           {QStringLiteral("owner"), owner},
                           {QStringLiteral("input"), QJsonObject::fromVariantMap(input)}};
    }
    // The receiver of this connection is the service, which outlives the task, so Qt would not cut
    // it when the task goes.
    ~Task() { QObject::disconnect(waitingForNetwork); }
};

BackgroundTasks::BackgroundTasks(QObject *parent) : QObject(parent)
{
    connect(&Session::instance(), &Session::sessionCleared, this, &BackgroundTasks::drop);
}

BackgroundTasks::~BackgroundTasks() = default;

// Gives 0 when no id is stored, so tasks registered without a signed-in user belong to owner 0.
qint64 BackgroundTasks::owner() { return storage().getFromDisk(QStringLiteral("myId")).toLongLong(); }

// Returns the new task's id, or an empty string when the input is refused. uniqueName is recorded
// but not compared, so two calls with the same name make two tasks.
QString BackgroundTasks::registerOneOff(const QString &uniqueName, const QString &taskName,
                                        std::chrono::milliseconds initialDelay, bool needsNetwork,
                                        const QVariantMap &input)
{
    // The input is written to disk as it is, and a token must not end up there.
    if (input.contains(QStringLiteral("api_token"))) {
        qCWarning(lcTasks).noquote() << "task refused, its input holds a token:" << taskName;
        return {};
    }
    auto task = std::make_shared<Task>();
    task->id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    task->uniqueName = uniqueName;
    task->taskName = taskName;
    task->needsNetwork = needsNetwork;
    task->input = input;
    task->owner = owner();
    m_tasks.insert(task->id, task);
    // Stored before it is scheduled, so a task whose delay is cut short by the program's end is
    // found again by resume().
    QJsonArray tasks = storedTasks();
    tasks.append(task->toJson());
    keepStored(tasks);
    qCDebug(lcTasks).noquote() << "task registered:" << taskName << uniqueName;
    schedule(task->id, initialDelay);
    return task->id;
}

// May be called repeatedly: tasks already in memory are left running and not scheduled twice.
// Entries of another owner are removed from the store for good.
void BackgroundTasks::resume()
{
    const qint64 me = owner();
    QJsonArray kept;
    for (const QJsonValue &v : storedTasks()) {
        const QJsonObject o = v.toObject();
        // Someone else's task would go out under this user's token.
        if (o.value(QLatin1String("owner")).toInteger() != me)
            continue;
        // Kept before the check below, so a task that is already in memory does not lose its
        // stored copy.
        kept.append(o);
        const QString id = o.value(QLatin1String("id")).toString();
        if (id.isEmpty() || m_tasks.contains(id))
            continue;
        auto task = std::make_shared<Task>();
        task->id = id;
        task->uniqueName = o.value(QLatin1String("uniqueName")).toString();
        task->taskName = o.value(QLatin1String("taskName")).toString();
        task->needsNetwork = o.value(QLatin1String("needsNetwork")).toBool(true);
        task->owner = me;
        task->input = o.value(QLatin1String("input")).toObject().toVariantMap();
        m_tasks.insert(id, task);
        // The original delay is not stored; a resumed task is due at once.
        schedule(id, std::chrono::milliseconds(0));
    }
    // schedule() merely queues the work, so no resumed task can finish before this write and be
    // put back by it.
    keepStored(kept);
}

QStringList BackgroundTasks::pending() const { return m_tasks.keys(); }

void BackgroundTasks::schedule(const QString &id, std::chrono::milliseconds delay)
{
    const auto task = m_tasks.value(id);
    if (!task)
        return;
    // Goes through the event loop rather than calling due() directly, so registerOneOff returns
    // the id before the task starts.
    if (delay.count() <= 0) {
        QTimer::singleShot(0, this, [this, id] { due(id); });
        return;
    }
    task->timer = Clock::instance().every(delay, [this, id] {
        // Dropping the ticker at its first tick makes the wait count once.
        if (const auto t = m_tasks.value(id))
            t->timer.reset();
        due(id);
    });
}

// Waiting for the network does not use up a retry. Without a registered connection controller the
// task goes ahead.
void BackgroundTasks::due(const QString &id)
{
    const auto task = m_tasks.value(id);
    if (!task)
        return;
    auto *connection = ControllerRegistry::instance().findOrNull<ConnectionManagerController>();
    // 5 (not known yet) counts as present; only a known loss waits.
    if (task->needsNetwork && connection && connection->connectionType() == 0) {
        // Replaces an earlier wait, so a task that comes due twice does not hold two connections.
        QObject::disconnect(task->waitingForNetwork);
        task->waitingForNetwork =
            connect(connection, &ConnectionManagerController::connectionTypeChanged, this, [this, id, connection] {
                if (connection->connectionType() == 0)
                    return;
                // Disconnected first, or each later change of connection type would start the task
                // again.
                if (const auto t = m_tasks.value(id))
                    QObject::disconnect(t->waitingForNetwork);
                due(id);
            });
        return;
    }
    detach(run(id), lcTasks, "background task", Report::Log);
}

QCoro::Task<> BackgroundTasks::run(QString id)
{
    // This shared pointer keeps the task alive across the wait, even if drop() empties the map
    // meanwhile.
    const auto task = m_tasks.value(id);
    if (!task)
        co_return;
    qCDebug(lcTasks).noquote() << "task runs:" << task->taskName;
    // The service may be destroyed while the coroutine is suspended, so this must be checked
    // before any member is used again.
    QPointer<BackgroundTasks> self(this);
    auto work = dispatcher() ? dispatcher()(task->input) : callbackDispatcher(task->input);
    auto guarded = reported(std::move(work), lcTasks, "background task", Report::Log);
    const std::optional<Outcome> result = co_await std::move(guarded);
    // The session may have ended meanwhile: nothing is left to report to.
    if (!self || m_tasks.value(id) != task)
        co_return;
    // An empty result becomes the same default Outcome that callbackDispatcher returns when there
    // was no reply, so both are handled alike.
    const Outcome outcome = result.value_or(Outcome{});
    switch (outcome.kind) {
    case Outcome::Kind::Accepted:
        showCustomSnackBar(outcome.message, false);
        finish(id, true, outcome.message, false);
        break;
    case Outcome::Kind::Refused:
        // A refusal already shown by the network client is not shown twice.
        if (!outcome.shown)
            showCustomSnackBar(outcome.message.isEmpty() ? translate(kNotSaved) : outcome.message);
        finish(id, false, outcome.message, false);
        break;
    case Outcome::Kind::NoReply:
        // With waits of 1, 5 and 15 minutes, failures 0, 1 and 2 each schedule another run. The
        // fourth failed run finds the count at 3 and gives up.
        if (task->failures < retryWaits().size()) {
            const auto wait = retryWaits().at(task->failures++);
            qCDebug(lcTasks).noquote() << "task found no server, again in" << wait.count() << "min:" << task->taskName;
            schedule(id, wait);
        } else {
            // Kept in the store: the next run of this user tries again.
            showCustomSnackBar(translate(kNotSaved));
            finish(id, false, translate(kNotSaved), true);
        }
        break;
    }
}

// Taking the task out first makes a second call for the same id return before the signal. With
// keep set, the stored copy stays for resume().
void BackgroundTasks::finish(const QString &id, bool accepted, const QString &message, bool keep)
{
    const auto task = m_tasks.take(id);
    if (!task)
        return;
    if (!keep)
        removeStored(id);
    qCDebug(lcTasks).noquote() << "task finished:" << task->taskName << (accepted ? "accepted" : "not accepted");
    // Sent last, when pending() no longer lists the task.
    Q_EMIT taskFinished(task->taskName, accepted, message);
}

// A run still in progress then finds its id gone and stops without a message or taskFinished.
void BackgroundTasks::drop()
{
    m_tasks.clear();
    storage().removeFromDisk(kStoreKey);
}

const QList<std::chrono::minutes> &BackgroundTasks::retryWaits()
{
    static const QList<std::chrono::minutes> waits{std::chrono::minutes(1), std::chrono::minutes(5),
                                                   std::chrono::minutes(15)};
    return waits;
}

void BackgroundTasks::setDispatcher(Dispatcher d) { dispatcher() = std::move(d); }

// Builds the course form from the stored input and judges the reply. The input is taken by value,
// so it stays valid while the upload is awaited.
QCoro::Task<BackgroundTasks::Outcome> BackgroundTasks::callbackDispatcher(QVariantMap input)
{
    const QString fun = input.value(QStringLiteral("fun")).toString();
    const bool update = fun == QLatin1String("updateCourse");
    // An unknown name is a refusal, not a missing reply, because trying again could not help.
    if (!update && fun != QLatin1String("createCourse")) {
        qCWarning(lcTasks).noquote() << "no such task:" << fun;
        co_return Outcome{Outcome::Kind::Refused, {}, false};
    }
    MultipartForm form;
    // A key missing from the input is still sent, as an empty field.
    const auto field = [&form, &input](const char *key) {
        const QString name = QString::fromLatin1(key);
        form.addField(name, input.value(name).toString());
    };
    for (const char *key : {"name_en", "name_ar", "description_en", "description_ar", "price", "price_after_discount"})
        field(key);
    const QString video = input.value(QStringLiteral("path")).toString();
    // The video depends on its wanted file name, the image below on its path; without them the
    // part is left out.
    if (!input.value(QStringLiteral("fileNameToSend")).toString().isEmpty())
        form.addFile(QStringLiteral("intro_video"), video,
                     partName(input.value(QStringLiteral("fileNameToSend")).toString(), video));
    const QString image = input.value(QStringLiteral("imagepath")).toString();
    if (!image.isEmpty())
        form.addFile(QStringLiteral("image"), image,
                     partName(input.value(QStringLiteral("imagefileNameToSend")).toString(), image));
    for (const char *key :
         {"second_category_id", "third_category_id", "whatsapp_link", "has_attendance", "attendance_price"})
        field(key);
    if (update)
        field("course_id");

    auto send = locator().get<NetworkService>().postWithFormData(
        update ? QStringLiteral("teacher/courses/update") : QStringLiteral("teacher/courses/create"), form);
    const NetworkService::Result reply = co_await std::move(send);
    if (!reply)
        co_return Outcome{};
    const QJsonObject o = reply->toObject();
    // With success false and a message, the refusal counts as shown and run() stays quiet. With
    // success missing, run() shows the message itself, or its default text if there is none.
    const QJsonValue success = o.value(QLatin1String("success"));
    const QString message = o.value(QLatin1String("message")).toString();
    if (success.isBool() && success.toBool())
        co_return Outcome{Outcome::Kind::Accepted, message, false};
    // postWithFormData told a refusal that carries a message.
    co_return Outcome{Outcome::Kind::Refused, message, success.isBool() && !message.isEmpty()};
}
