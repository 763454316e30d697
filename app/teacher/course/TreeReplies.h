#pragma once

#include "core/services/NetworkService.h"
#include "models/Record.h"

#include <optional>

// How the course tree's operations read their replies.
namespace teachercourse {
// The reply's `data` as a T; a `data` that is no T fails the operation.
template <class T>
T readOrThrow(const ApiReply &reply)
{
    auto read = reply.record<T>();
    if (!read.ok())
        throw models::ReadError(read.error);
    return std::move(*read.value);
}

inline int idOf(const std::optional<qint64> &id) { return id ? int(*id) : 0; }
} // namespace teachercourse
