#pragma once

#include "core/state/Detached.h"

#include <QString>
#include <exception>

struct ApiReply;

// Why a read brought no record, in the words a page shows beside its retry:
// the server's own message when it refused, "the service is not answering"
// when it failed or sent what cannot be read (a 5xx, an HTML page, bad JSON,
// wrong types), and "check your internet connection" only when no connection
// was made.
namespace readfailure {
// A reply that is no success.
QString ofReply(const ApiReply &reply);
// A success whose record cannot be read.
QString unreadable();
// A request that threw: no connection, a time-out, a body that is no JSON.
QString ofException(const std::exception_ptr &failure);
}

// As reported() (core/state/Detached.h), and the failure is also handed to `caught`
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
