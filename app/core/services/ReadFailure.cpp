/*
 * Picks the text a student sees when a read fails, from the reply or the thrown exception, with
 * one shared fallback.
 */
#include "core/services/ReadFailure.h"

#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/utils/Translation.h"

namespace readfailure {

QString unreadable() { return translate(QStringLiteral("The service is not answering, try again later")); }

QString ofReply(const ApiReply &reply)
{
    // A refusal in the server's words; a failing server's text is no help to the student.
    if (reply.status < 500 && reply.success == false && !reply.message.trimmed().isEmpty())
        return reply.message;
    // Also reached when `success` is absent, since an empty optional does not equal false.
    return unreadable();
}

QString ofException(const std::exception_ptr &failure)
{
    // Rethrowing lets the catch clauses sort by type; `failure` must not be null.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &e) {
        // A FetchData failure with any other message gets the general text.
        if (e.kind() == ApiException::Kind::FetchData && e.message() == ApiException::noInternet().message())
            return translate(QStringLiteral("check your internet connection"));
        return unreadable();
    } catch (...) {
        return unreadable();
    }
}
}
