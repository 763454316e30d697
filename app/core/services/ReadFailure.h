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
// A request that threw: no connection, a time-out, a body that is no JSON
// (as `reported(..., caught)` of core/state/Detached.h hands it over).
QString ofException(const std::exception_ptr &failure);
}
