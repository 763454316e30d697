#include "student/quizzes/QuizzeController.h"

#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcQuiz, "pexa.quiz")

QuizzeController::QuizzeController(QObject *parent) : Controller(parent), m_isReview(false), m_isLoading(false) {}

QCoro::Task<> QuizzeController::load(QString path)
{
    setIsLoading(true);
    auto request = reported(locator().get<NetworkService>().getwithTokenReply(path), lcQuiz, "quiz load", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (reply && reply->succeeded())
        setLastReply(reply->json().toObject().toVariantMap());
    setIsLoading(false);
}

QCoro::Task<> QuizzeController::getCurrentQuestion(Quizze quiz, bool firstOpening)
{
    const qint64 id = quiz.id.value_or(0);
    setIsReview(false);
    auto request = load(QStringLiteral("quizz?quizz_id=%1").arg(id));
    co_await std::move(request);
    if (firstOpening)
        Q_EMIT quizPageRequested(id);
}

QCoro::Task<> QuizzeController::getMyAttempts(qint64 quizId, Quizze)
{
    setIsReview(true);
    Q_EMIT attemptsPageRequested(quizId);
    auto request = load(QStringLiteral("quizz/attempts?quizz_id=%1").arg(quizId));
    co_await std::move(request);
}

QCoro::Task<> QuizzeController::getMyWeakness(qint64 quizId)
{
    setIsReview(true);
    Q_EMIT weaknessPageRequested(quizId);
    auto request = load(QStringLiteral("quizz/weakness?quizz_id=%1").arg(quizId));
    co_await std::move(request);
}
