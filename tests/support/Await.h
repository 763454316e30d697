#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

// Waiting for a coroutine in a test. QCoro's waitFor never returns when the
// task throws (its helper skips the loop's quit()), so a fault showed as a bare
// ctest time-out. These run the task on a nested event loop and tell what
// went wrong: the exception's text, or that it did not end in time.
namespace pexa::test {

// Well under the tests' ctest time-out (120 s unless a test sets more).
inline constexpr std::chrono::seconds kAwaitBound{30};

// The end of an awaited task: its value, or why there is none.
template <class T>
class Awaited
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    static Awaited done(Stored value)
    {
        Awaited a;
        a.m_value.emplace(std::move(value));
        return a;
    }
    static Awaited failed(QString why)
    {
        Awaited a;
        a.m_failure = std::move(why);
        return a;
    }

    explicit operator bool() const { return m_value.has_value(); }
    // "threw: <text>" or "timed out after N s"; empty when the task ended.
    const QString &failure() const { return m_failure; }
    // The task's value; only when it ended.
    T take()
    {
        if constexpr (std::is_void_v<T>)
            return;
        else
            return std::move(*m_value);
    }

private:
    std::optional<Stored> m_value;
    QString m_failure;
};

namespace detail {
template <class T>
struct AwaitState
{
    std::optional<Awaited<T>> end;
    QEventLoop *loop = nullptr;
};

// Holds the state by value: after a time-out the task may still end later.
template <class T>
QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<AwaitState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->end = Awaited<T>::done({});
        } else {
            auto value = co_await std::move(task);
            state->end = Awaited<T>::done(std::move(value));
        }
    } catch (const std::exception &e) {
        state->end = Awaited<T>::failed(QStringLiteral("threw: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        state->end = Awaited<T>::failed(QStringLiteral("threw something that is not a std::exception"));
    }
    if (state->loop)
        state->loop->quit();
}
} // namespace detail

// Runs `task` until it ends or `bound` has passed. After a time-out the task
// is left running (its frame cannot be cancelled); the test has failed by then.
template <class T>
Awaited<T> awaitTask(QCoro::Task<T> &&task, std::chrono::milliseconds bound = kAwaitBound)
{
    auto state = std::make_shared<detail::AwaitState<T>>();
    QEventLoop loop;
    state->loop = &loop;
    auto driving = detail::drive(std::move(task), state);
    // A task that ended at once never quits the loop: it was not running yet.
    if (!state->end) {
        QTimer::singleShot(bound, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state->loop = nullptr;
    if (!state->end)
        return Awaited<T>::failed(QStringLiteral("timed out after %1 s")
                                      .arg(std::chrono::duration_cast<std::chrono::seconds>(bound).count()));
    return std::move(*state->end);
}

// Fails the running test with what went wrong in `code`.
inline void failAwait(const QString &why, const char *code, const char *file, int line)
{
    QTest::qFail(qPrintable(QStringLiteral("'%1' %2").arg(QString::fromUtf8(code), why)), file, line);
}
} // namespace pexa::test

// The value of an awaited task, as an expression: `QVERIFY(PEXA_AWAIT(cart->clearCart()));`,
// `const auto reply = PEXA_AWAIT(net.getReply("echo"));`, `PEXA_AWAIT(store.flush());`.
// When the task throws or does not end within the bound it fails the test with
// the reason and returns from the enclosing function (a void one: a test
// function or a helper it calls). A statement expression (g++ and clang) is
// what lets it return from the middle of an expression.
#define PEXA_AWAIT(...) PEXA_AWAIT_WITHIN(::pexa::test::kAwaitBound, __VA_ARGS__)

#define PEXA_AWAIT_WITHIN(bound, ...)                                                                                  \
    ({                                                                                                                 \
        auto pexaAwaited = ::pexa::test::awaitTask((__VA_ARGS__), (bound));                                            \
        if (!pexaAwaited) {                                                                                            \
            ::pexa::test::failAwait(pexaAwaited.failure(), #__VA_ARGS__, __FILE__, __LINE__);                          \
            return;                                                                                                    \
        }                                                                                                              \
        pexaAwaited.take();                                                                                            \
    })
