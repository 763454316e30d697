/*
 * Presents the score held by the shared quiz controller and passes the page's actions on to it or
 * to the router. Each score change refills the question chips and then signals the view, while the
 * score text and the retry permission are read from the controller on demand. Retry and done share
 * one latch, so the first of them wins; opening a review leaves the latch alone.
 */
#include "student/quizzes/FinalScoreState.h"

#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Translation.h"
#include "student/quizzes/QuizRules.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcQuiz)

FinalScoreState::FinalScoreState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<QuizzeController>())
{
    // The model is a member: it is destroyed before the QObject base and takes itself off the
    // parent's child list, so it is not deleted twice.
    m_questions.setParent(this);
    m_questions.setComputedRoles({"isCorrect", "isFlagged"},
                                 [](const models::quizze::QuestionsScore &q, QVariantMap &row) {
                                     row.insert(QStringLiteral("isCorrect"), q.correct == 1);
                                     row.insert(QStringLiteral("isFlagged"), q.isFlagged.value_or(0) == 1);
                                 });
    // The direct call after it picks up a score that was set before this object existed.
    connect(m_controller.data(), &QuizzeController::scoreQuizzeChanged, this, &FinalScoreState::readScore);
    readScore();
}

void FinalScoreState::readScore()
{
    if (!m_controller)
        return;
    // A score without questions empties the chips instead of leaving the earlier ones.
    m_questions.setRecords(m_controller->scoreQuizze().questions.value_or(QList<models::quizze::QuestionsScore>{}));
    Q_EMIT scoreChanged();
}

QString FinalScoreState::scoreText() const
{
    return m_controller ? QuizRules::scoreText(m_controller->scoreQuizze().score) : QString();
}

bool FinalScoreState::showTryAgain() const
{
    // Only an explicit 0 forbids a retry.
    return m_controller && m_controller->scoreQuizze().canRepeat.value_or(1) != 0;
}

bool FinalScoreState::leaving()
{
    // Without a controller the latch stays open and the caller does nothing.
    if (m_closed || !m_controller)
        return false;
    m_closed = true;
    return true;
}

void FinalScoreState::openQuestion(int position)
{
    // The position comes from the view, so it is checked against the current rows before the
    // lookup.
    if (m_closed || !m_controller || position < 0 || position >= m_questions.count())
        return;
    const auto attempt = m_controller->scoredAttempt();
    // The review matches entries by `question_id`: an entry's own `id` may name another row.
    const auto questionId = m_questions.at(position).questionId;
    if (!attempt || !questionId) {
        qCInfo(lcQuiz) << "score chip: no attempt or question to review";
        return;
    }
    m_controller->onTapAttemptItem(m_controller->quizz(), attempt, translate(QStringLiteral("Review")), questionId);
}

void FinalScoreState::tryAgain()
{
    // A true result also means that the controller exists, so it is used unchecked.
    if (leaving())
        m_controller->tryAgainNow(m_controller->quizz(), std::nullopt, true, true);
}

void FinalScoreState::done()
{
    if (leaving())
        Router::instance().back();
}
