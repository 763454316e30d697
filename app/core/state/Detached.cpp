/*
 * Turns a stored exception into one log line and, on request, one message, by rethrowing it and
 * sorting it by type.
 */
#include "core/state/Detached.h"

#include "core/services/ApiException.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

void reportFailure(const std::exception_ptr &failure, LogCategory category, const char *what, Report how,
                   const char *otherwise)
{
    QString shown;
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined.
        std::rethrow_exception(failure);
    } catch (const ApiException &e) {
        qCWarning(category) << what << "failed:" << e.what();
        shown = e.text();
    } catch (const std::exception &e) {
        qCWarning(category) << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(category) << what << "failed";
    }
    if (how != Report::Message)
        return;
    // Also covers an ApiException whose text is empty.
    if (shown.isEmpty())
        shown = translate(QString::fromLatin1(otherwise ? otherwise : "check your internet connection"));
    showCustomSnackBar(shown);
}
