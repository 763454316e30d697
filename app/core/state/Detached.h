#pragma once

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// The one way an operation's failure ends when nobody above it handles it.
//
//   detach(home->getHome(), lcCart, "home reload", Report::Log);     // not awaited
//
//   auto load = reported(cart->getMyCoupons(1), lcConfirmation, "coupons", Report::Message);
//   const bool loaded = co_await std::move(load);                   // awaited, then go on
//
//   const auto done = finally([this] { setIsLoading(false); });     // on every way out
//
// A failure is logged once under the feature's category as "<what> failed: <reason>";
// `what` is a fixed text, never a value the user typed. With Report::Message it is also
// told once in the message bar: an ApiException by its text(), anything else by the
// translated `otherwise` ("check your internet connection" when none is given).
enum class Report {
    Log,     // the log only: the page shows the outcome itself, or nothing waits for it
    Message, // the log and the message bar
};

using LogCategory = const QLoggingCategory &(*)();

// Logs (and, with Message, shows) the failure held by `failure`.
void reportFailure(const std::exception_ptr &failure, LogCategory category, const char *what, Report how,
                   const char *otherwise = nullptr);

// Awaited inside a coroutine that goes on after a failure: true when the task ended
// well; a failure is reported as above and not thrown.
inline QCoro::Task<bool> reported(QCoro::Task<> task, LogCategory category, const char *what, Report how,
                                  const char *otherwise = nullptr)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportFailure(std::current_exception(), category, what, how, otherwise);
        co_return false;
    }
    co_return true;
}

namespace detail {
template <class T>
struct Reported
{
    using type = std::optional<T>;
};
// A task that may give nothing already gives nothing after a failure as well.
template <class T>
struct Reported<std::optional<T>>
{
    using type = std::optional<T>;
};
}

// The same for a task with a result: the result, or nothing after a failure (a task
// giving a std::optional gives it as it is, and an empty one after a failure).
template <class T>
requires(!std::is_void_v<T>) QCoro::Task<typename detail::Reported<T>::type> reported(QCoro::Task<T> task,
                                                                                      LogCategory category,
                                                                                      const char *what, Report how,
                                                                                      const char *otherwise = nullptr)
{
    using Result = typename detail::Reported<T>::type;
    try {
        T value = co_await std::move(task);
        co_return Result(std::move(value));
    } catch (...) {
        reportFailure(std::current_exception(), category, what, how, otherwise);
    }
    co_return Result();
}

// As reported() above, and the failure is also handed to `caught`
// (left alone after a success), for a page that tells why its read failed.
template <class T>
requires(!std::is_void_v<T>) QCoro::Task<typename detail::Reported<T>::type> reported(QCoro::Task<T> task,
                                                                                      LogCategory category,
                                                                                      const char *what, Report how,
                                                                                      std::exception_ptr &caught)
{
    using Result = typename detail::Reported<T>::type;
    try {
        T value = co_await std::move(task);
        co_return Result(std::move(value));
    } catch (...) {
        caught = std::current_exception();
        reportFailure(caught, category, what, how);
    }
    co_return Result();
}

// Lets the task run on without waiting for it; its result is dropped and a failure
// reported as above.
template <class T>
void detach(QCoro::Task<T> task, LogCategory category, const char *what, Report how, const char *otherwise = nullptr)
{
    [](QCoro::Task<T> t, LogCategory c, const char *w, Report h, const char *o) -> QCoro::Task<> {
        auto done = reported(std::move(t), c, w, h, o);
        co_await std::move(done);
    }(std::move(task), category, what, how, otherwise);
}

// Runs `cleanup` when the scope ends: on return, co_return and a throw alike. A
// cleanup that has to co_await cannot run in a destructor: await the work through
// reported() and clean up after it, or through withCleanup() where the failure must
// reach the caller.
template <class F>
[[nodiscard]] QScopeGuard<F> finally(F cleanup)
{
    return qScopeGuard(std::move(cleanup));
}

// Awaits `task`, then the coroutine `cleanup()` whatever the task did, and gives the
// task's result, or throws its failure once the cleanup has ended. `cleanup` (and
// what it captures) lives here until then.
template <class T, class Cleanup>
QCoro::Task<T> withCleanup(QCoro::Task<T> task, Cleanup cleanup)
{
    constexpr bool none = std::is_void_v<T>;
    std::optional<std::conditional_t<none, bool, T>> result;
    std::exception_ptr failure;
    try {
        if constexpr (none) {
            co_await std::move(task);
        } else {
            T value = co_await std::move(task);
            result = std::move(value);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    auto done = cleanup();
    co_await std::move(done);
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!none)
        co_return std::move(*result);
}
