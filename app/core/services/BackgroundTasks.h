#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>

class Ticker;

// One-off jobs that outlive the form that started them (a course saved in the
// background): each waits its delay on the app's clock and, when it needs the
// network, for a connection, then runs `callbackDispatcher` on its input.
// Tasks stay in the key-value store under "backgroundTasks" until the server
// answered, so a new run of the same user takes them up again.
class BackgroundTasks : public QObject
{
    Q_OBJECT

public:
    // What a run of the dispatcher ended with.
    struct Outcome
    {
        enum class Kind { Accepted, Refused, NoReply };
        Kind kind = Kind::NoReply;
        QString message; // the server's
        bool shown = false; // the message bar already told it
    };
    using Dispatcher = std::function<QCoro::Task<Outcome>(QVariantMap input)>;

    explicit BackgroundTasks(QObject *parent = nullptr);
    ~BackgroundTasks() override;

    // Registers a task and gives its id, or nothing when the input is refused
    // (one holding "api_token": tokens are read from the store when sent).
    // `uniqueName` is kept for the log; every task has an id of its own.
    QString registerOneOff(const QString &uniqueName, const QString &taskName, std::chrono::milliseconds initialDelay,
                           bool needsNetwork, const QVariantMap &input);
    // The stored tasks of the signed-in user start again (after the start-up decision);
    // tasks of anyone else are dropped.
    void resume();
    // The ids of the tasks this run holds.
    QStringList pending() const;

    // Runs one task by its input's `fun` ("createCourse", "updateCourse").
    static QCoro::Task<Outcome> callbackDispatcher(QVariantMap input);
    // The waits after a task found no server, in order; then it is given up for this run.
    static const QList<std::chrono::minutes> &retryWaits();
    static void setDispatcher(Dispatcher dispatcher); // tests; empty restores the default

Q_SIGNALS:
    // Once per task: accepted, refused, or given up after its retries.
    void taskFinished(const QString &taskName, bool accepted, const QString &message);

private:
    struct Task;
    void schedule(const QString &id, std::chrono::milliseconds delay);
    void due(const QString &id);
    QCoro::Task<> run(QString id);
    void finish(const QString &id, bool accepted, const QString &message, bool keepStored);
    void drop();
    void store();
    static qint64 owner();

    QHash<QString, std::shared_ptr<Task>> m_tasks;
    QStringList m_order;
};
