/*
 * Feeds the quiz page from the shared controller and sends its taps back there. A tap on an answer
 * stores its index and moves the controller from initial to answered, which is what pressDone()
 * then acts on. The getters hold no copy of the question; they read the controller at each call
 * and fall back to empty values once it is gone. Requests are started detached, so the page does
 * not wait for them.
 */
#include "student/quizzes/QuizzScreenState.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/quizzes/QuizRules.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcQuiz)

QuizzScreenState::QuizzScreenState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<QuizzeController>()),
      m_title(Router::instance().pageArguments().value(QStringLiteral("title")).toString())
{
    QuizzeController *c = m_controller;
    connect(c, &QuizzeController::shownQuestionChanged, this, &QuizzScreenState::questionChanged);
    // The controller's general update renews the question and, below, the time as well, since it
    // says nothing of what changed.
    connect(c, &QuizzeController::changed, this, &QuizzScreenState::questionChanged);
    connect(c, &QuizzeController::quizzChanged, this, &QuizzScreenState::quizTimeChanged);
    connect(c, &QuizzeController::changed, this, &QuizzScreenState::quizTimeChanged);
}

QuizzScreenState::~QuizzScreenState()
{
    // No countdown outlives the page.
    if (m_controller && m_controller->timerActive())
        m_controller->endTimer();
}

QVariantMap QuizzScreenState::question() const
{
    return m_controller ? m_controller->shownQuestionMap() : QVariantMap();
}

int QuizzScreenState::quizTime() const
{
    return m_controller ? int(m_controller->quizz().timeInSeconds.value_or(0)) : 0;
}

QString QuizzScreenState::counterText() const
{
    if (!m_controller)
        return {};
    const auto &q = m_controller->shownQuestion();
    // An unset number becomes an invalid QVariant, which QuizRules::counterText() shows as a
    // blank; a plain 0 would show as a number.
    const auto value = [](const std::optional<qint64> &n) { return n ? QVariant(*n) : QVariant(); };
    return QuizRules::counterText(value(q.currentQuestion), value(q.totalQuestion));
}

bool QuizzScreenState::flagged() const
{
    return m_controller && m_controller->shownQuestion().isFlagged.value_or(0) != 0;
}

QString QuizzScreenState::flagIcon() const { return QuizRules::flagIcon(flagged() ? 1 : 0); }

QString QuizzScreenState::totalTimeText() const { return QuizzeController::formatTime(quizTime()); }

void QuizzScreenState::selectAnswer(int index, bool inQuiz)
{
    if (!m_controller || !QuizRules::canSelect(inQuiz, m_controller->quizzState()))
        return;
    const auto &answers = m_controller->shownQuestion().answers;
    // An index stored here is later used by onPressDone() to pick the answer to post.
    if (!answers || index < 0 || index >= answers->size())
        return;
    m_controller->setSelectedAnswerIndex(index);
    // Only the first choice changes the state; later taps before Done just move the index.
    if (m_controller->quizzState() == QuizzeController::QuizzState::initial)
        m_controller->setQuizzState(QuizzeController::QuizzState::answered);
}

void QuizzScreenState::pressDone()
{
    if (m_controller)
        detach(m_controller->onPressDone(), lcQuiz, "quiz step", Report::Log);
}

void QuizzScreenState::leave()
{
    // The one back step first closes a message or a dialog over the page.
    if (Overlay::instance().barPending() || Overlay::instance().dialogCount() > 0) {
        Overlay::instance().backStep();
        return;
    }
    // Escape and the arrow together close one page.
    if (m_left || !m_controller)
        return;
    // Set before the guard runs, because the guard sends the closing score request and a second
    // press would send it again.
    m_left = true;
    // The guard is called first, so the attempt is closed on the server even if another route is
    // current; back() then runs only for the quiz page.
    if (m_controller->onWillPopFromQuizz() && Router::instance().current() == routes::quizzScreen)
        Router::instance().back();
}

void QuizzScreenState::flagQuestion(QQuickItem *flagIcon)
{
    if (m_controller)
        detach(m_controller->flagQuestion(flagIcon), lcQuiz, "flag", Report::Log);
}

void QuizzScreenState::openHelp()
{
    if (m_controller)
        m_controller->onOpenDialog();
}

void QuizzScreenState::watchVideo()
{
    if (m_controller)
        detach(m_controller->watchVideo(), lcQuiz, "explanation video", Report::Log);
}
