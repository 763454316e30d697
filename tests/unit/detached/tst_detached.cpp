/*
 * Runs small coroutines that end in a chosen way and checks what detach, reported, finally and
 * withCleanup make of each ending. A test builds a task from probe(), hands it to one of these
 * helpers and lets the event loop run. Then it looks at two records: g_lines, filled by the
 * message handler capture(), and m_shown, a spy on the messages of the Overlay singleton. Both
 * outlive a single test, so init() empties them before each test function and data row; the
 * expected counts rest on that.
 */
#include "Await.h"
#include "core/services/ApiException.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

// capture() repeats this name as a literal. If the two differ, the lines pass to the previous
// handler and g_lines stays empty.
Q_LOGGING_CATEGORY(lcProbe, "pexa.test.detached")

namespace {
// How a probe task ends.
enum class End { Done, Api, Std, Other, SyncStd };

// Global because a Qt message handler is a plain function and can carry no state of its own. It
// holds the lines of the probe category, oldest first.
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Takes the probe category's lines out of the normal output and passes the rest on, so
    // warnings from Qt or from other categories still show and don't disturb the counts.
    if (context.category && QLatin1String(context.category) == QLatin1String("pexa.test.detached"))
        g_lines << message;
    else if (g_previous)
        g_previous(type, context, message);
}

QCoro::Task<> turn()
{
    // The timer lives in the coroutine frame, so it lasts until it has fired. Even with 0 ms it
    // fires from the event loop, which makes the co_await a real suspension.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

// Ends as asked after a turn of the event loop (SyncStd: before its first suspension).
QCoro::Task<int> probe(End end, bool *finished = nullptr)
{
    // A QCoro task starts running when it is called, so this throws during the call to probe().
    // The task keeps the exception and throws it again where it is awaited.
    if (end == End::SyncStd)
        throw std::runtime_error("refused at once");
    auto wait = turn();
    co_await std::move(wait);
    // The three throws differ in what a handler can learn: Api carries the server's text, Std has
    // a what(), and Other is a plain int, which a catch for std::exception doesn't see.
    switch (end) {
    case End::Api: throw ApiException(ApiException::Kind::BadRequest, QStringLiteral("code expired"));
    case End::Std: throw std::runtime_error("reply is not JSON");
    case End::Other: throw 7;
    default: break;
    }
    // Set after the suspension and on the good ending alone, so a test can tell a task that is
    // still running from one that has ended. The bool must outlive the task.
    if (finished)
        *finished = true;
    co_return 42;
}

QCoro::Task<> probeVoid(End end, bool *finished)
{
    // Drops the 42 and lets an exception through, which gives the tests a task without a value
    // that ends in the same ways as probe().
    auto inner = probe(end, finished);
    co_await std::move(inner);
}

// Awaits a task that may throw without hanging the test: true when it threw.
bool threw(QCoro::Task<int> task)
{
    // reported() turns the exception into an empty optional, so nothing is thrown into the test.
    // It also logs, so a task that throws adds a line to g_lines.
    auto guarded = reported(std::move(task), lcProbe, "probe", Report::Log);
    auto r = pexa::test::awaitTask(std::move(guarded));
    // False when the task gave a value, and also when awaitTask gave no result at all.
    return r && !r.take().has_value();
}
}

// Lets both enums travel in a QVariant, as the columns of the data tables need.
Q_DECLARE_METATYPE(End)
Q_DECLARE_METATYPE(Report)

// A failure is logged once under the caller's category and, when asked, told once
// in the message bar; a task that ends well does neither.
class TestDetached : public QObject
{
    Q_OBJECT
    std::unique_ptr<QSignalSpy> m_shown;

    // The first argument of each messageShown signal since init(), oldest first.
    QStringList shown() const
    {
        QStringList out;
        for (const auto &args : *m_shown)
            out << args.at(0).toString();
        return out;
    }

private Q_SLOTS:
    // Keeps the handler that was there before, both for capture() to pass foreign lines to and for
    // cleanupTestCase() to put back.
    void initTestCase() { g_previous = qInstallMessageHandler(capture); }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }
    void init()
    {
        g_lines.clear();
        Overlay::instance().reset();
        // Made after the reset, so whatever the reset itself emits is not counted as a message of
        // the test.
        m_shown = std::make_unique<QSignalSpy>(&Overlay::instance(), &Overlay::messageShown);
    }

    void detachedFailures_data()
    {
        QTest::addColumn<End>("end");
        QTest::addColumn<Report>("how");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QStringList>("messages");
        // Built from the same kind and text as the exception in probe(), so the row expects the
        // server's words without repeating how text() puts them.
        const QString api = ApiException(ApiException::Kind::BadRequest, QStringLiteral("code expired")).text();
        const QString offline = translate(QStringLiteral("check your internet connection"));
        QTest::newRow("server refusal, message") << End::Api << Report::Message << "reload failed:" << QStringList{api};
        QTest::newRow("server refusal, log only") << End::Api << Report::Log << "reload failed:" << QStringList{};
        QTest::newRow("other failure, message")
            << End::Std << Report::Message << "reload failed: reply is not JSON" << QStringList{offline};
        QTest::newRow("other failure, log only")
            << End::Std << Report::Log << "reload failed: reply is not JSON" << QStringList{};
        // An int has no text to add, so the expected line stops before the colon that the other
        // rows have.
        QTest::newRow("not an exception class")
            << End::Other << Report::Message << "reload failed" << QStringList{offline};
        QTest::newRow("failure before the first suspension")
            << End::SyncStd << Report::Message << "reload failed: refused at once" << QStringList{offline};
    }
    void detachedFailures()
    {
        QFETCH(End, end);
        QFETCH(Report, how);
        QFETCH(QString, logged);
        QFETCH(QStringList, messages);
        detach(probe(end), lcProbe, "reload", how);
        // Spins the event loop until the line is there. For SyncStd the failure exists before
        // detach() is even called; the other endings need a turn first.
        QTRY_COMPARE(g_lines.size(), 1);
        QVERIFY2(g_lines.first().startsWith(logged), qPrintable(g_lines.first()));
        // Compared without waiting: the message has to be out by the time the log line is seen.
        QCOMPARE(shown(), messages);
        // Nothing more arrives later.
        QCoreApplication::processEvents();
        QCOMPARE(g_lines.size(), 1);
        QCOMPARE(shown(), messages);
    }

    void successIsNeitherLoggedNorShown_data()
    {
        QTest::addColumn<Report>("how");
        QTest::newRow("log") << Report::Log;
        QTest::newRow("message") << Report::Message;
    }
    void successIsNeitherLoggedNorShown()
    {
        QFETCH(Report, how);
        bool finished = false;
        detach(probe(End::Done, &finished), lcProbe, "reload", how);
        // probe() needs a turn of the event loop before it sets the flag, and none has run yet. A
        // detach() that waited for the task would fail here.
        QVERIFY(!finished); // it runs on without the caller
        QTRY_VERIFY(finished);
        // One more pass, so that a line or message posted late would still be caught by the two
        // checks below.
        QCoreApplication::processEvents();
        QVERIFY(g_lines.isEmpty());
        QVERIFY(shown().isEmpty());
    }

    void anOwnMessageForOtherFailures()
    {
        detach(probe(End::Std), lcProbe, "closing", Report::Message, "The live video could not be closed, try again");
        // The text is passed in untranslated and is expected on screen in its translated form.
        QTRY_COMPARE(shown(), QStringList{translate(QStringLiteral("The live video could not be closed, try again"))});
        // A server refusal still shows the server's own words.
        detach(probe(End::Api), lcProbe, "closing", Report::Message, "The live video could not be closed, try again");
        // The spy still holds the message of the first task, so the second one makes two.
        QTRY_COMPARE(shown().size(), 2);
        QCOMPARE(shown().last(), ApiException(ApiException::Kind::BadRequest, QStringLiteral("code expired")).text());
    }

    // The awaited form gives the outcome and goes on; the failure is reported, not thrown.
    void reportedGivesTheOutcome()
    {
        bool finished = false;
        // A task without a value comes back as a bool, true for a good end; one with a value comes
        // back as an optional, as below.
        QCOMPARE(PEXA_AWAIT(reported(probeVoid(End::Done, &finished), lcProbe, "load", Report::Message)), true);
        QVERIFY(finished);
        QCOMPARE(PEXA_AWAIT(reported(probeVoid(End::Std, nullptr), lcProbe, "load", Report::Log)), false);
        QCOMPARE(g_lines, QStringList{"load failed: reply is not JSON"});

        QCOMPARE(PEXA_AWAIT(reported(probe(End::Done), lcProbe, "load", Report::Log)), std::optional<int>(42));
        QCOMPARE(PEXA_AWAIT(reported(probe(End::Api), lcProbe, "load", Report::Message)), std::optional<int>());
        // Both failures, the void one and the Api one, leave a line, which makes two. The void one
        // asked for Report::Log, so a single message was shown.
        QCOMPARE(g_lines.size(), 2);
        QCOMPARE(shown().size(), 1);
    }

    // A task that may give nothing gives nothing after a failure too, not an optional in an optional.
    void reportedOptionalStaysFlat()
    {
        // With give false the task ends well but has nothing to give, which must stay apart from a
        // failure in the log even though the result looks the same.
        const auto maybe = [](End end, bool give) -> QCoro::Task<std::optional<QString>> {
            auto inner = probe(end);
            co_await std::move(inner);
            co_return give ? std::optional<QString>(QStringLiteral("reply")) : std::nullopt;
        };
        using Flat = QCoro::Task<std::optional<QString>>;
        // decltype doesn't evaluate its operand, so no task is started here; the type alone is
        // checked when compiling.
        static_assert(std::is_same_v<decltype(reported(maybe(End::Done, true), lcProbe, "", Report::Log)), Flat>);
        QCOMPARE(PEXA_AWAIT(reported(maybe(End::Done, true), lcProbe, "read", Report::Log)),
                 std::optional<QString>(QStringLiteral("reply")));
        QCOMPARE(PEXA_AWAIT(reported(maybe(End::Done, false), lcProbe, "read", Report::Log)),
                 std::optional<QString>());
        QVERIFY(g_lines.isEmpty());
        // give is true, yet the exception comes before the co_return, so the reply is never made.
        QCOMPARE(PEXA_AWAIT(reported(maybe(End::Std, true), lcProbe, "read", Report::Log)),
                 std::optional<QString>());
        QCOMPARE(g_lines.size(), 1);
    }

    // The guard runs once on every way out of a coroutine, after its co_awaits,
    // and before the caller goes on; a failure still reaches the caller.
    void finallyRunsOnEveryWayOut_data()
    {
        QTest::addColumn<End>("end");
        QTest::addColumn<bool>("early");
        QTest::addColumn<bool>("throws");
        QTest::newRow("success") << End::Done << false << false;
        QTest::newRow("co_return before the end") << End::Done << true << false;
        QTest::newRow("exception after a co_await") << End::Std << false << true;
        QTest::newRow("exception before any suspension") << End::SyncStd << false << true;
    }
    void finallyRunsOnEveryWayOut()
    {
        QFETCH(End, end);
        QFETCH(bool, early);
        QFETCH(bool, throws);
        QStringList steps;
        // The lambda captures nothing. Its parameters are copied into the coroutine frame, so they
        // are still there after a suspension, while steps itself belongs to the test.
        const auto body = [](End end, bool early, QStringList *steps) -> QCoro::Task<int> {
            // The guard needs a name: a temporary would be destroyed at the end of this statement
            // and the cleanup would run first instead of last.
            const auto done = finally([steps] { *steps << QStringLiteral("cleanup"); });
            // SyncStd skips this turn, so the exception of probe() leaves the body before it has
            // suspended once.
            if (end != End::SyncStd) {
                auto first = turn();
                co_await std::move(first);
            }
            if (early)
                co_return 1;
            auto inner = probe(end);
            const int value = co_await std::move(inner);
            co_return value;
        };
        // Has a guard of its own, so the order of the two entries shows whether the body had
        // cleaned up before its caller went on or was left by the exception.
        const auto caller = [](QCoro::Task<int> task, QStringList *steps) -> QCoro::Task<int> {
            const auto seen = finally([steps] { *steps << QStringLiteral("caller"); });
            const int value = co_await std::move(task);
            co_return value;
        };
        QCOMPARE(threw(caller(body(end, early, &steps), &steps)), throws);
        // The whole list is compared, so a guard that ran twice, not at all or too late would
        // show.
        QCOMPARE(steps, (QStringList{"cleanup", "caller"}));
    }

    // withCleanup: a cleanup that co_awaits runs after the task on both ways,
    // then the result comes back or the failure goes on.
    void withCleanupAwaitsItsCleanup_data()
    {
        QTest::addColumn<End>("end");
        QTest::newRow("success") << End::Done;
        QTest::newRow("failure") << End::Api;
    }
    void withCleanupAwaitsItsCleanup()
    {
        QFETCH(End, end);
        QStringList steps;
        // The captured reference lives in the lambda object, not in the coroutine frame, so
        // withCleanup has to keep the lambda alive until the cleanup has ended.
        auto task = withCleanup(probe(end), [&steps]() -> QCoro::Task<> {
            steps << QStringLiteral("cleanup started");
            auto wait = turn();
            co_await std::move(wait);
            steps << QStringLiteral("cleanup ended");
        });
        auto outcome = reported(std::move(task), lcProbe, "task", Report::Log);
        const std::optional<int> value = PEXA_AWAIT(std::move(outcome));
        // "cleanup ended" comes after a turn of the event loop; it would be missing here if the
        // outcome came back without waiting for the cleanup.
        QCOMPARE(steps, (QStringList{"cleanup started", "cleanup ended"}));
        QCOMPARE(value, end == End::Done ? std::optional<int>(42) : std::nullopt);
        // The failure passes through withCleanup to reported(), which logs it once; a good end
        // gives 42 and no line.
        QCOMPARE(g_lines.size(), end == End::Done ? 0 : 1);
    }
};

QTEST_MAIN(TestDetached)
#include "tst_detached.moc"
