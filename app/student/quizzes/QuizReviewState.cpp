/*
 * Hands the review pages their arguments and the reviewed question, and passes their taps on to
 * the shared quiz controller. The page arguments are read once, in the constructor, and the
 * question is read from the controller at each call. Actions that close the page first ask
 * leaving(), which answers true a single time; the other actions may repeat. Ids come from QML as
 * QVariant and go through numberOf().
 */
#include "student/quizzes/QuizReviewState.h"

#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcQuiz)

namespace {
// Tells "no number" apart from 0: undefined, null and text such as "abc" give nullopt, while 0 and
// "12" give 0 and 12.
std::optional<qint64> numberOf(const QVariant &v)
{
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return v.isValid() && !v.isNull() && ok ? std::optional(n) : std::nullopt;
}
} // namespace

QuizReviewState::QuizReviewState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<QuizzeController>())
{
    const QVariantMap arguments = Router::instance().pageArguments();
    m_quiz = arguments.value(QStringLiteral("quizze")).value<QuizzeController::Quizze>();
    m_title = arguments.value(QStringLiteral("title")).toString();
    m_attempt = arguments.value(QStringLiteral("attempt")).toLongLong();
    m_fromScore = arguments.value(QStringLiteral("fromScore")).toBool();
    QuizzeController *c = m_controller;
    connect(c, &QuizzeController::reviewQuestionChanged, this, &QuizReviewState::questionChanged);
    connect(c, &QuizzeController::changed, this, &QuizReviewState::questionChanged);
}

bool QuizReviewState::showTryAgain() const { return !m_fromScore && m_quiz.canRepeat.value_or(1) != 0; }

QVariantMap QuizReviewState::question() const
{
    return m_controller ? m_controller->reviewQuestionMap() : QVariantMap();
}

bool QuizReviewState::hasQuestion() const
{
    if (!m_controller)
        return false;
    const Name &text = m_controller->reviewQuestion().question;
    return !text.ar.value_or(QString()).isEmpty() || !text.en.value_or(QString()).isEmpty();
}

// Claims the page's one exit: a true answer also means m_controller is set, so callers use it
// without a further check.
bool QuizReviewState::leaving()
{
    if (m_closed || !m_controller)
        return false;
    m_closed = true;
    return true;
}

void QuizReviewState::openAttempt(const QVariant &no, const QString &title)
{
    if (m_controller && numberOf(no))
        m_controller->onTapAttemptItem(m_quiz, numberOf(no), title);
}

void QuizReviewState::resume(const QVariant &no)
{
    const auto attempt = numberOf(no);
    // The attempt is tested first, so a row without a number does not use up the one exit and the
    // back arrow still works.
    if (attempt && leaving())
        m_controller->tryAgainNow(m_quiz, attempt, true);
}

void QuizReviewState::tryAgain(bool fromAttempt)
{
    if (leaving())
        m_controller->tryAgainNow(m_quiz, std::nullopt, fromAttempt, true);
}

void QuizReviewState::filter(int type)
{
    if (m_controller)
        m_controller->onTapAttemptFilter(QuizzeController::AttemptType(type), m_attempt);
}

void QuizReviewState::select(int position, const QVariant &questionId)
{
    if (m_controller)
        m_controller->onSelectQuestion(position, numberOf(questionId), m_attempt);
}

void QuizReviewState::watchVideo()
{
    if (m_controller)
        detach(m_controller->watchVideo(true, false, true), lcQuiz, "explanation video", Report::Log);
}

void QuizReviewState::openWeakness(const QString &title, const QVariant &questionId)
{
    // Reads m_closed without setting it: this opens a page on top, and the list must still be able
    // to close afterwards.
    if (m_controller && !m_closed)
        m_controller->onTapWeaknessItem(title, numberOf(questionId));
}

void QuizReviewState::close()
{
    if (leaving())
        Router::instance().back();
}
