/*
 * Handles a tap on a lecture's quiz, the background refresh of the quiz cards and the note
 * reports. A tap runs either the caller's locked callback or the start dialog, whose buttons are
 * passed on by name to the quiz controller. The dialog answers later, so its handler holds its own
 * copy of the quiz and a guarded pointer to the controller.
 */
#include "core/values/Constans.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/quizzes/QuizzeController.h"
#include "student/quizzes/QuizzesPages.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcCourse)

QString CourseController::startQuizDialogSource() { return QuizzesPages::kStartQuizDialog; }

void CourseController::startRefreshQuizzes() { detach(refreshQuizzes(), lcCourse, "quiz cards refresh", Report::Log); }

void CourseController::onTapQuizz(models::lecture_details::Quizze quiz, std::function<void()> locked,
                                  QuizzeController *quizzes)
{
    if (quiz.isPurchased == 0) {
        if (locked)
            locked();
        return;
    }
    // Not awaited: the task starts running at the call, and the dialog opens without waiting for
    // the rest of it.
    stopVideo();
    const QVariantMap properties{{QStringLiteral("description"), quiz.description.translated()},
                                 {QStringLiteral("title"), quiz.name.translated()},
                                 {QStringLiteral("attemptsRemaining"), int(quiz.canRepeat.value_or(0))}};
    // The controller may be destroyed while the dialog is open; the pointer then reads null.
    QPointer<QuizzeController> target(quizzes);
    // The dialog covers the window and closes on any tap beside its buttons itself.
    Overlay::instance().openDialog(DialogRequest{
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), startQuizDialogSource()}, {QStringLiteral("childProperties"), properties}},
        true,
        [quiz, target](int id, const QString &action) {
            // Closed before the target check, so the dialog goes away even when the controller is
            // gone.
            Overlay::instance().close(id);
            if (!target)
                return;
            if (action == QLatin1String("start")) {
                // The lecture page opens on this tab when the student comes back from the quiz.
                constans().setLectureTabIndex(2);
                if (quiz.isPurchased != 0)
                    target->getCurrentQuestion(quiz, true);
            } else if (action == QLatin1String("review")) {
                target->getMyAttempts(quiz.id.value_or(0), quiz);
            } else if (action == QLatin1String("weakness")) {
                target->getMyWeakness(quiz.id.value_or(0));
            }
        }});
}

// The action is taken by value because the log line reads it after the await, when a caller's
// string could be gone.
QCoro::Task<> CourseController::noteSharePrintApi(qint64 noteId, QString action)
{
    auto request = reported(locator().get<NetworkService>().postwithtokenReply(
                                QStringLiteral("note/note_actions"),
                                JsonBody{{QStringLiteral("note_id"), noteId}, {QStringLiteral("action"), action}}),
                            lcCourse, "note action", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    // False covers both a request that gave no reply and a reply that was not a success; the
    // caller is told neither.
    qCInfo(lcCourse) << "note action" << action << "for" << noteId << "answered:" << (reply && reply->succeeded());
}
