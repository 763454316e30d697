/*
 * Runs a quiz attempt from its first question to the score, and loads the pages that review past
 * attempts and weak questions. Done posts the chosen answer and fetches the following question
 * into m_nextQuestion while m_shownQuestion stays on the page; Next then shows it, or asks for the
 * score after the last one. A timed quiz has a one-second countdown that pauses during a post and
 * asks for the score itself at zero. The requests are coroutines that may outlive the controller,
 * so they check a QPointer after waiting before they touch members. Help, flag and video calls go
 * on to QuizHelp.
 */
#include "student/quizzes/QuizzeController.h"

#include "student/quizzes/QuizHelp.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QQuickItem>
#include <algorithm>

// Defined outside the unnamed namespace, so the page state sources can declare the same category
// and log to it.
Q_LOGGING_CATEGORY(lcQuiz, "pexa.quiz")

using namespace std::chrono_literals;

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }

// A number of a request's query: the digits, or nothing when the record has none.
QString number(const std::optional<qint64> &n) { return n ? QString::number(*n) : QString(); }

// Loading overlay that ends with the scope, so no path of a flow leaves it up.
struct OverlayScope
{
    OverlayScope() { Overlay::instance().showLoading(); }
    ~OverlayScope() { Overlay::instance().closeLoading(); }
    OverlayScope(const OverlayScope &) = delete;
    OverlayScope &operator=(const OverlayScope &) = delete;
};
} // namespace

QuizzeController::QuizzeController(QObject *parent)
    : Controller(parent), m_flagHintSeen(false), m_isLoading(true), m_isWeaknessLoading(false),
      m_isAttemptsLoading(false), m_isVideoLoading(true), m_timeLineWidth(0), m_selectedQuestionIndex(-1),
      m_quizzState(QuizzState::initial), m_attemptType(AttemptType::all), m_selectedAnswerIndex(-2),
      m_timerText(QStringLiteral("0")), m_isTimerStopped(false),
      // Looked up by name: the course feature sits above this one.
      m_courseController(ControllerRegistry::instance().find(QStringLiteral("CourseController")))
{
    // The lists are members, not heap objects: they are destroyed with the other members, before
    // QObject would delete its remaining children.
    for (RecordListModel *list :
         {static_cast<RecordListModel *>(&m_weaknessList), static_cast<RecordListModel *>(&m_attemptQuestions),
          static_cast<RecordListModel *>(&m_mistakeQuestions), static_cast<RecordListModel *>(&m_flaggedQuestions),
          static_cast<RecordListModel *>(&m_attemptsList)})
        list->setParent(this);
    // The chip of an entry: its number, right or not, flagged, the question it opens.
    for (auto *list : {&m_attemptQuestions, &m_mistakeQuestions, &m_flaggedQuestions})
        list->setComputedRoles({"chipNumber", "questionId", "isCorrect", "isFlagged"},
                               [](const models::quizze::QuestionsScore &q, QVariantMap &row) {
                                   // `no` counts from 0 and the chip from 1, so `no` 4 shows as 5;
                                   // an entry without a number gets an empty role.
                                   row.insert(QStringLiteral("chipNumber"), q.no ? QVariant(*q.no + 1) : QVariant());
                                   row.insert(QStringLiteral("questionId"),
                                              q.questionId ? QVariant(*q.questionId) : QVariant());
                                   // Only 1 is right; a `correct` of 0 or 2 gives false here,
                                   // though just 0 is listed as a mistake later.
                                   row.insert(QStringLiteral("isCorrect"), q.correct == 1);
                                   row.insert(QStringLiteral("isFlagged"), q.isFlagged.value_or(0) == 1);
                               });
    m_help = std::make_unique<QuizHelp>(*this);
}

// Defaulted here, where QuizHelp is a complete type; the unique_ptr cannot delete it where it is
// only declared.
QuizzeController::~QuizzeController() = default;

// ---------------------------------------------------------------- records

void QuizzeController::setNextQuestion(Question q)
{
    // Holds the fetched question back from the page, which reads m_shownQuestion. The answered
    // question can so stay in review until nextPage() copies this one over.
    m_nextQuestion = std::move(q);
    Q_EMIT nextQuestionChanged();
}
void QuizzeController::setQuizz(Quizze q)
{
    m_quizz = std::move(q);
    Q_EMIT quizzChanged();
}
void QuizzeController::setScoreQuizze(ScoreQuizze s)
{
    m_scoreQuizze = std::move(s);
    Q_EMIT scoreQuizzeChanged();
}
void QuizzeController::setReviewQuestion(Question q)
{
    m_reviewQuestion = std::move(q);
    Q_EMIT reviewQuestionChanged();
}
void QuizzeController::setShownQuestion(Question q)
{
    m_shownQuestion = std::move(q);
    Q_EMIT shownQuestionChanged();
}
void QuizzeController::setExplanationVideo(std::optional<Video> v)
{
    m_explanationVideo = std::move(v);
    Q_EMIT explanationVideoChanged();
}
void QuizzeController::setLectureDetails(LectureDetailsModel d)
{
    m_lectureDetails = std::move(d);
    Q_EMIT lectureDetailsChanged();
}

QString QuizzeController::stateText(QuizzState state)
{
    switch (state) {
    case QuizzState::initial: return QStringLiteral("QuizzState.initial");
    case QuizzState::answered: return QStringLiteral("QuizzState.answered");
    case QuizzState::review: return QStringLiteral("QuizzState.review");
    }
    return {};
}

// ---------------------------------------------------------------- requests

QCoro::Task<QuizzeController::Sent> QuizzeController::sent(QCoro::Task<std::optional<ApiReply>> request,
                                                           const char *what)
{
    // `caught` lives in this coroutine's frame and is filled while the request runs, so it may be
    // read only after the wait below. An exception thus becomes `failed`, and callers can tell it
    // from a reply that refuses.
    std::exception_ptr caught;
    auto got = reported(std::move(request), lcQuiz, what, Report::Log, caught);
    Sent out;
    out.reply = co_await std::move(got);
    out.failed = bool(caught);
    co_return out;
}

QString QuizzeController::questionPath(qint64 quizId, std::optional<qint64> attemptNum, bool skip, bool tryAgrain)
{
    // One option at most is sent, in this order of strength: skip, start, attempt. Quiz 7 with
    // both skip and attempt 3 gives "quizz?quizz_id=7&skip=1".
    QString path = QStringLiteral("quizz?quizz_id=%1").arg(quizId);
    if (skip)
        path += QStringLiteral("&skip=1");
    else if (tryAgrain)
        path += QStringLiteral("&start=1");
    else if (attemptNum)
        path += QStringLiteral("&attempt=%1").arg(*attemptNum);
    return path;
}

QCoro::Task<bool> QuizzeController::getCurrentQuestion(Quizze quiz, bool openPage, std::optional<qint64> attemptNum,
                                                       bool resumeTime, bool skip, bool tryAgrain)
{
    // The controller may be destroyed while the request runs; `self` is then null and no member
    // may be touched.
    QPointer<QuizzeController> self(this);
    setIsLoading(true);
    // Every fetch puts the state back to initial, also the one inside postAnswer(), so a caller
    // that wants review must set it after the fetch.
    setQuizzState(QuizzState::initial);
    setQuizz(std::move(quiz));
    OverlayScope overlay;
    auto request = net().getwithTokenReply(questionPath(m_quizz.id.value_or(0), attemptNum, skip, tryAgrain));
    auto call = sent(std::move(request), "question fetch");
    const Sent got = co_await std::move(call);
    if (!self)
        co_return false;
    // A refused reply's message was shown by the request layer; nothing else changes.
    bool read = false;
    // Three things must hold for `read`: a reply came, it succeeded, and its record could be read.
    // Otherwise both questions stay as they were and the caller gets false.
    if (got.reply && got.reply->succeeded()) {
        auto question = got.reply->record<Question>();
        if (question.ok()) {
            read = true;
            const qint64 seconds = quizSeconds();
            if (openPage) {
                // Closed before the quiz page opens, so the overlay does not lie over it; the
                // scope closes it once more at its end.
                Overlay::instance().closeLoading();
                // The next question takes a copy first and the shown one takes the original; in
                // the other order the copy would be made from a moved-out record.
                setNextQuestion(*question.value);
                setShownQuestion(std::move(*question.value));
                if (seconds != 0)
                    initializeTimer(seconds);
                // The questions and the countdown are set before the page opens, so its first
                // reads find them in place.
                Router::instance().toNamed(routes::quizzScreen, {{QStringLiteral("title"), m_quizz.name.translated()}});
            } else {
                // A fetch during the attempt goes on from the time left, and only after a question
                // has come; on a failure the countdown stays paused.
                if (resumeTime && seconds != 0)
                    initializeTimer(seconds, true);
                setNextQuestion(std::move(*question.value));
            }
        }
    }
    setIsLoading(false);
    co_return read;
}

QCoro::Task<bool> QuizzeController::postAnswer(Answers answer, bool skip)
{
    // Time spent waiting for the server does not count against the student: the countdown stops
    // here and the follow-up fetch, called with resumeTime, starts it again.
    QPointer<QuizzeController> self(this);
    if (timerActive())
        pauseTimer();
    if (skip) {
        auto fetch = getCurrentQuestion(m_quizz, false, std::nullopt, true, true);
        const bool fetched = co_await std::move(fetch);
        // A failed skip is remembered here rather than returned, and nextPage() then asks for the
        // question again.
        if (self)
            m_nextIsStale = !fetched;
        co_return true;
    }

    bool posted = true;
    {
        OverlayScope overlay;
        // The answer goes out for m_nextQuestion, which is the shown question until the fetch
        // below replaces it. A missing id leaves its value empty in the query.
        const QString path =
            QStringLiteral("quizz/answer?question_id=%1&quizz_id=%2&answer_id=%3&attempt=%4")
                .arg(number(m_nextQuestion.id), number(m_quizz.id), number(answer.id), number(m_quizz.attempt));
        auto request = net().postwithtokenReply(path, JsonBody{});
        auto call = sent(std::move(request), "answer post");
        const Sent got = co_await std::move(call);
        if (!self)
            co_return false;
        if (got.failed || (got.reply && !got.reply->isObject)) {
            // Nothing changed: the answer stays chosen and the countdown paused, Done posts again.
            posted = false;
        } else if (got.reply && got.reply->succeeded()) {
            auto fetch = getCurrentQuestion(m_quizz, false, std::nullopt, true);
            const bool fetched = co_await std::move(fetch);
            if (!self)
                co_return false;
            // The answer is already stored at this point. Only the following question may be
            // missing, so Next repeats the fetch and not the post.
            m_nextIsStale = !fetched;
        } else if (Router::instance().current() == routes::quizzScreen) {
            // Refused (its message came from the request layer): the attempt cannot go on.
            Router::instance().back();
        }
    }
    setIsLoading(false);
    if (posted)
        Q_EMIT changed();
    // False asks for another Done, after a failed request or a reply that is no object. A refused
    // answer still returns true, having closed the quiz page if it was current.
    co_return posted;
}

QCoro::Task<> QuizzeController::onPressDone()
{
    // One step at a time: a second press during a post would send the answer twice.
    if (m_pressing)
        co_return;
    QPointer<QuizzeController> self(this);
    // Must come down again on each path below while the controller lives, so the cases leave by
    // `break`; co_return is used only once `self` is gone.
    m_pressing = true;
    switch (m_quizzState) {
    case QuizzState::initial: break;
    case QuizzState::answered: {
        const auto &answers = m_shownQuestion.answers;
        const int index = m_selectedAnswerIndex;
        // The index is -2 until an answer is chosen, and the answers may be missing, so both ends
        // are checked before at().
        if (!answers || index < 0 || index >= answers->size())
            break;
        auto post = postAnswer(answers->at(index));
        const bool posted = co_await std::move(post);
        if (!self)
            co_return;
        // Set after the wait because the fetch inside postAnswer() has put the state back to
        // initial.
        if (posted)
            setQuizzState(QuizzState::review);
        break;
    }
    case QuizzState::review: {
        setQuizzState(QuizzState::initial);
        // Passed by value: nextPage() replaces m_shownQuestion while it still works with the
        // question it was given.
        auto move = nextPage(m_shownQuestion);
        const bool moved = co_await std::move(move);
        if (!self)
            co_return;
        // Still on the answered question: Next tries again.
        if (!moved)
            setQuizzState(QuizzState::review);
        break;
    }
    }
    // Without this reset Done and Next would do nothing for the rest of the controller's life.
    m_pressing = false;
}

QCoro::Task<bool> QuizzeController::nextPage(Question question)
{
    QPointer<QuizzeController> self(this);
    bool moved = false;
    {
        OverlayScope overlay;
        // Two missing positions count as equal: a question without them is the last.
        if (question.currentQuestion == question.totalQuestion) {
            // Sends the seconds used, not those left: a quiz of 600 seconds with 250 remaining
            // sends 350.
            auto score = getQuizzeScore(false, quizSeconds() - m_remainingSeconds);
            const bool stored = co_await std::move(score);
            if (!self)
                co_return false;
            // A score that was not stored leaves the page where it is and returns false, so Next
            // can ask again.
            if (stored) {
                Router::instance().offNamed(routes::passQuizze);
                moved = true;
            }
        } else {
            if (m_nextIsStale) {
                // The fetch after the post failed: ask again, the countdown resumes when it comes.
                auto fetch = getCurrentQuestion(m_quizz, false, std::nullopt, true);
                const bool fetched = co_await std::move(fetch);
                if (!self)
                    co_return false;
                m_nextIsStale = !fetched;
            }
            // Tested again and not joined by else, because the fetch above may just have cleared
            // the flag.
            if (!m_nextIsStale) {
                setShownQuestion(m_nextQuestion);
                moved = true;
            }
        }
    }
    Q_EMIT changed();
    co_return moved;
}

QCoro::Task<bool> QuizzeController::getQuizzeScore(bool leave, qint64 remainingTime)
{
    QPointer<QuizzeController> self(this);
    setIsLoading(true);
    // `remainingTime` goes out as "time"; the callers that pass one give the seconds used,
    // quizSeconds() - m_remainingSeconds.
    QString path = QStringLiteral("quizz_score?quizz_id=%1&time=%2").arg(number(m_quizz.id)).arg(remainingTime);
    if (leave)
        path += QStringLiteral("&close=1");
    auto request = net().getwithTokenReply(path);
    auto call = sent(std::move(request), "score request");
    const Sent got = co_await std::move(call);
    if (!self)
        co_return false;
    bool stored = false;
    if (got.reply && got.reply->succeeded()) {
        auto score = got.reply->record<ScoreQuizze>();
        if (score.ok()) {
            // Kept before m_quizz.attempt is overwritten with the reply's attempt a few steps
            // below; afterwards the number of the attempt just scored would be lost.
            m_scoredAttempt = m_quizz.attempt;
            setScoreQuizze(std::move(*score.value));
            const qint64 coins = m_scoreQuizze.coins.value_or(0);
            // A score without coins leaves the earlier value alone instead of writing 0 over it.
            if (coins != 0)
                constans().setPassQuize(int(coins));
            m_quizz.attempt = m_scoreQuizze.attempt;
            // The attempt was changed in place, without setQuizz(), so the signal has to be sent
            // by hand.
            Q_EMIT quizzChanged();
            refreshLectureQuizzes();
            stored = true;
        }
    }
    setIsLoading(false);
    if (stored)
        Q_EMIT changed();
    co_return stored;
}

// Calls the course controller by method name, so this code needs no header of that feature.
// invokeMethod() returns false when the method does not exist, which ends in the same log line as
// a missing controller.
void QuizzeController::refreshLectureQuizzes()
{
    // The lecture's quiz cards show the new attempt; not awaited.
    if (!m_courseController
        || !QMetaObject::invokeMethod(m_courseController.data(), "startRefreshQuizzes", Qt::DirectConnection))
        qCInfo(lcQuiz) << "no course controller: the lecture's quiz cards stay as they are";
}

// Closes two pages, or one with `fromAttempt`, then fetches with openPage set, so the quiz page
// opens only when a question has come. With `tryAgain` the request says start=1 and `attemptNum`
// is not sent.
void QuizzeController::tryAgainNow(Quizze quiz, std::optional<qint64> attemptNum, bool fromAttempt, bool tryAgain)
{
    setQuizzState(QuizzState::initial);
    if (!fromAttempt)
        Router::instance().back();
    setQuizzState(QuizzState::initial);
    Router::instance().back();
    // Runs on; it reports nothing of its own.
    getCurrentQuestion(std::move(quiz), true, attemptNum, false, false, tryAgain);
}

bool QuizzeController::onWillPopFromQuizz()
{
    // The seconds used are worked out at the call below, while the countdown still holds them; the
    // page's destructor later ends the countdown and sets them to 0.
    setQuizzState(QuizzState::initial);
    // Closes the attempt on the server; the page does not wait for it.
    getQuizzeScore(true, quizSeconds() - m_remainingSeconds);
    return true;
}

void QuizzeController::resetData() { setExplanationVideo(std::nullopt); }

// ---------------------------------------------------------------- countdown

double QuizzeController::fullWidth() const { return constans().w() / 1.03; }

double QuizzeController::timeLineFraction() const
{
    const double full = fullWidth();
    // A width of 0 or less would make the division meaningless, so the line counts as empty. The
    // bound absorbs rounding of the summed steps and a window that was resized meanwhile.
    return full > 0 ? qBound(0.0, m_timeLineWidth / full, 1.0) : 0.0;
}

QString QuizzeController::formatTime(qint64 seconds)
{
    // Negative input shows as "00:00". 125 gives "02:05", and minutes run past the hour: 3725
    // gives "62:05".
    const qint64 s = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void QuizzeController::initializeTimer(qint64 seconds, bool resume)
{
    const double full = fullWidth();
    if (resume) {
        // `seconds` is not used on resume: the countdown goes on with the time and width left at
        // the last tick, so the line moves on from where it stood.
        startTimer(m_remainingSeconds, full, m_remainingWidth);
        return;
    }
    m_remainingSeconds = 0;
    m_remainingWidth = 0;
    setTimeLineWidth(0);
    startTimer(seconds, full, full);
}

void QuizzeController::startTimer(qint64 seconds, double fullWidth, double widthToFill)
{
    // One countdown at a time.
    m_timer.reset();
    m_barWidth = fullWidth;
    m_remainingSeconds = seconds;
    // The line grows evenly: 300 wide over 60 seconds is 5 a tick. Resumed after 20 seconds it has
    // 200 left for 40 seconds, again 5. Zero seconds would divide by zero, so the step is 0.
    m_step = seconds > 0 ? widthToFill / double(seconds) : 0.0;
    setIsTimerStopped(false);
    // The callback holds a bare `this`, so it must not outlive the controller; m_timer owns the
    // ticking, and resetting it is how the pause and the end stop it.
    m_timer = Clock::instance().every(1s, [this] { tick(); });
}

void QuizzeController::tick()
{
    if (m_remainingSeconds > 0) {
        setTimeLineWidth(m_timeLineWidth + m_step);
        --m_remainingSeconds;
        setTimerText(formatTime(m_remainingSeconds));
        // Noted at each tick, so that a pause needs no work of its own and a resume can read it.
        m_remainingWidth = m_barWidth - m_timeLineWidth;
    }
    // Checked after the decrement: the tick that goes from 1 to 0 ends the quiz at once, without a
    // further second at "00:00". A countdown started with 0 ends at its first tick.
    if (m_remainingSeconds <= 0)
        timeUp();
}

QCoro::Task<> QuizzeController::timeUp()
{
    QPointer<QuizzeController> self(this);
    m_remainingSeconds = 0;
    m_remainingWidth = 0;
    setTimeLineWidth(m_barWidth);
    setTimerText(formatTime(0));
    setIsTimerStopped(true);
    // Stopped before the wait below, or the next tick would find 0 seconds again and request the
    // score a second time.
    m_timer.reset();
    // No time sent and no close: the server takes the time as run out.
    auto score = getQuizzeScore();
    const bool stored = co_await std::move(score);
    if (self && stored)
        Router::instance().offNamed(routes::passQuizze);
}

void QuizzeController::pauseTimer()
{
    // Leaves m_remainingSeconds and m_remainingWidth as they are; initializeTimer() with `resume`
    // starts from them.
    setIsTimerStopped(true);
    m_timer.reset();
}

void QuizzeController::pauseCountdown()
{
    // An untimed quiz has no countdown to stop, and resumeCountdown() must likewise not start one
    // for it.
    if (timed())
        pauseTimer();
}

void QuizzeController::resumeCountdown()
{
    if (timed())
        initializeTimer(quizSeconds(), true);
}

void QuizzeController::endTimer()
{
    // Unlike a pause this drops the time left, so there is nothing to resume. Any code that needs
    // the seconds used has to read them earlier.
    m_remainingSeconds = 0;
    m_remainingWidth = 0;
    setTimeLineWidth(0);
    m_timer.reset();
}

// ---------------------------------------------------------------- help, flag, video

void QuizzeController::onOpenDialog() { m_help->onOpenDialog(); }
bool QuizzeController::escapeDialog(bool close) { return m_help->escapeDialog(close); }
QCoro::Task<> QuizzeController::onTapseeFullAnswer() { return m_help->onTapseeFullAnswer(); }
// The bare pointer becomes a QPointer parameter here, which turns null if the icon is deleted
// while the flag request waits.
QCoro::Task<> QuizzeController::flagQuestion(QQuickItem *flagIcon) { return m_help->flagQuestion(flagIcon); }
bool QuizzeController::getFlagHasSeen() { return m_help->getFlagHasSeen(); }
void QuizzeController::saveFlagHasSeen() { m_help->saveFlagHasSeen(); }
void QuizzeController::onDismissHint() { m_help->onDismissHint(); }
QCoro::Task<> QuizzeController::watchVideo(bool fromAttempt, bool fromDialog, bool review)
{
    return m_help->watchVideo(fromAttempt, fromDialog, review);
}
QCoro::Task<> QuizzeController::getLectureDetails(qint64 lectureId, qint64 videoId)
{
    return m_help->getLectureDetails(lectureId, videoId);
}
QCoro::Task<QuizzeController::CommentThreads> QuizzeController::getCommentsByLecture(qint64 lectureId)
{
    return QuizHelp::getCommentsByLecture(lectureId);
}
void QuizzeController::openVideoById(qint64 videoId) { m_help->openVideoById(videoId); }
bool QuizzeController::explanationLectureLoaded() const { return m_help->lectureLoaded(); }
int QuizzeController::helpDialogId() const { return m_help->dialogId(); }
bool QuizzeController::flagRunning() const { return m_help->flagRunning(); }

// ---------------------------------------------------------------- review pages

template <class T>
QCoro::Task<> QuizzeController::loadRows(QString path, RecordList<T> &rows,
                                         void (QuizzeController::*setLoading)(const bool &), const char *what)
{
    // Shared by the attempts and the weakness list, which differ in path, rows and loading flag.
    // `rows` refers to a member of this controller, so it is as invalid as `this` once `self` is
    // null.
    QPointer<QuizzeController> self(this);
    (this->*setLoading)(true);
    auto request = net().getwithTokenReply(path);
    auto call = sent(std::move(request), what);
    const Sent got = co_await std::move(call);
    if (!self)
        co_return;
    // A failure keeps the rows; the page shows what it showed.
    if (got.reply && got.reply->succeeded()) {
        // A successful reply whose rows cannot be read changes nothing either; an empty list that
        // reads well does replace the rows.
        auto read = got.reply->record<QList<T>>();
        if (read.ok())
            rows.setRecords(std::move(*read.value));
    } else if (got.reply) {
        qCDebug(lcQuiz) << what << "refused:" << got.reply->message;
    }
    (this->*setLoading)(false);
}

QCoro::Task<> QuizzeController::getMyAttempts(qint64 quizId, Quizze quiz)
{
    setQuizzState(QuizzState::review);
    // Another quiz's attempts never show under this one, not even after a failed load.
    if (m_attemptsQuiz != quizId)
        m_attemptsList.clear();
    m_attemptsQuiz = quizId;
    setQuizz(quiz);
    // Opened after the old rows are cleared and the quiz is set, so the page starts on the right
    // quiz; the load begins only after this.
    Router::instance().toNamed(routes::attemptScreen, {{QStringLiteral("quizze"), QVariant::fromValue(quiz)}});
    auto load = loadRows(QStringLiteral("quizz/attempts?quizz_id=%1").arg(quizId), m_attemptsList,
                         &QuizzeController::setIsAttemptsLoading, "attempts load");
    co_await std::move(load);
}

void QuizzeController::onTapAttemptItem(Quizze quiz, std::optional<qint64> attempt, QString title,
                                        std::optional<qint64> quesId)
{
    if (!attempt)
        return;
    // Its first steps (empty tabs, loading) run before the page opens on them.
    getquestionsAttemp(quiz.id.value_or(0), *attempt, quesId);
    // A given `quesId` also marks the review as coming from the score page, and
    // QuizReviewState::showTryAgain() is false for it.
    Router::instance().toNamed(routes::reviewAttemptQuestions, {{QStringLiteral("title"), title},
                                                                {QStringLiteral("quizze"), QVariant::fromValue(quiz)},
                                                                {QStringLiteral("attempt"), *attempt},
                                                                {QStringLiteral("fromScore"), quesId.has_value()}});
}

void QuizzeController::resetLists()
{
    // m_attemptQuestions is left out on purpose of the flow: getquestionsAttemp() clears it only
    // when the quiz or attempt differs, so a reload of the same one keeps its chips meanwhile.
    m_mistakeQuestions.clear();
    m_flaggedQuestions.clear();
    setQuizzState(QuizzState::review);
    setAttemptType(AttemptType::all);
    setSelectedQuestionIndex(0);
}

RecordList<models::quizze::QuestionsScore> &QuizzeController::questionsOf(AttemptType type)
{
    // QuizReviewState::filter() casts a plain int to this type, so a value outside the enum can
    // arrive; it gets the full list as well.
    switch (type) {
    case AttemptType::mistake: return m_mistakeQuestions;
    case AttemptType::flagged: return m_flaggedQuestions;
    case AttemptType::all: break;
    }
    return m_attemptQuestions;
}

QCoro::Task<> QuizzeController::getquestionsAttemp(qint64 quizId, qint64 attempt, std::optional<qint64> quesId)
{
    QPointer<QuizzeController> self(this);
    resetLists();
    // Another attempt's questions never show under this one, not even after a failed load.
    const std::pair<qint64, qint64> reviewed{quizId, attempt};
    if (m_reviewed != reviewed) {
        m_attemptQuestions.clear();
        setReviewQuestion({});
        // -2 marks no card as chosen, so the old question's selection does not carry over to the
        // empty one.
        setSelectedAnswerIndex(-2);
    }
    m_reviewed = reviewed;
    setIsAttemptsLoading(true);
    auto request = net().getwithTokenReply(
        QStringLiteral("quizz/attempts/details?quizz_id=%1&attempt=%2").arg(quizId).arg(attempt));
    auto call = sent(std::move(request), "attempt details load");
    const Sent got = co_await std::move(call);
    if (!self)
        co_return;
    std::optional<QList<models::quizze::QuestionsScore>> entries;
    if (got.reply && got.reply->succeeded()) {
        auto rows = got.reply->record<QList<models::quizze::QuestionsScore>>();
        if (rows.ok())
            entries = std::move(*rows.value);
    } else if (got.reply) {
        qCDebug(lcQuiz) << "attempt details refused:" << got.reply->message;
    }
    if (entries) {
        // An entry can stand in both lists, for example a flagged question answered wrongly, or in
        // neither. Both keep the order of the full list.
        QList<models::quizze::QuestionsScore> flagged, mistakes;
        for (const auto &entry : *entries) {
            if (entry.isFlagged == 1)
                flagged << entry;
            // Only 0 is a mistake: 2 is neither right nor wrong.
            if (entry.correct == 0)
                mistakes << entry;
        }
        // Copied, not moved, because `entries` is still searched for the position below; the other
        // two lists are done with and can be moved.
        m_attemptQuestions.setRecords(*entries);
        m_flaggedQuestions.setRecords(std::move(flagged));
        m_mistakeQuestions.setRecords(std::move(mistakes));

        // The chip of `quesId` (the last one when several match), else the first.
        int position = 0;
        if (quesId) {
            for (int i = 0; i < entries->size(); ++i)
                if (entries->at(i).questionId == quesId)
                    position = i;
        }
        // An attempt without entries has no position 0 to read, so no question is loaded for it.
        if (!entries->isEmpty()) {
            const auto questionId = entries->at(position).questionId;
            if (questionId) {
                // Awaited, so the chip is marked only after the load of its question has ended.
                // That load lowers the loading flag itself; it is lowered again below for the
                // paths that skip it.
                auto question = getquestionAttemp(*questionId, attempt);
                co_await std::move(question);
                if (!self)
                    co_return;
            } else {
                setReviewQuestion({});
            }
            setSelectedQuestionIndex(position);
        }
    }
    setIsAttemptsLoading(false);
    Q_EMIT changed();
}

int QuizzeController::answerPosition(const Question &question)
{
    // With answer ids 11, 12, 13 and a student answer of 13 the result is 2. A question left
    // unanswered gives -2 here, before any ids are compared.
    if (!question.studentAnswerId || !question.answers)
        return -2;
    for (int i = 0; i < question.answers->size(); ++i)
        if (question.answers->at(i).id == question.studentAnswerId)
            return i;
    // An answer that is not among the question's own marks none.
    return -2;
}

QCoro::Task<> QuizzeController::getquestionAttemp(qint64 questionId, std::optional<qint64> attempt)
{
    QPointer<QuizzeController> self(this);
    setIsAttemptsLoading(true);
    QString path = QStringLiteral("show_question?question_id=%1").arg(questionId);
    // Weak questions are opened without an attempt, and the query then leaves the parameter out.
    if (attempt)
        path += QStringLiteral("&attempt=%1").arg(*attempt);
    auto request = net().getwithTokenReply(path);
    auto call = sent(std::move(request), "question review load");
    const Sent got = co_await std::move(call);
    if (!self)
        co_return;
    // A failure keeps the question on the page.
    if (got.reply && got.reply->succeeded()) {
        auto read = got.reply->record<models::quizze::ReviewedQuestion>();
        if (read.ok()) {
            // Worked out before the next step moves the question away, and set first, so a page
            // that redraws on the new question already reads its selection.
            setSelectedAnswerIndex(answerPosition(read.value->question));
            setReviewQuestion(std::move(read.value->question));
        }
    } else if (got.reply) {
        qCDebug(lcQuiz) << "question review refused:" << got.reply->message;
    }
    setIsAttemptsLoading(false);
}

void QuizzeController::onSelectQuestion(int position, std::optional<qint64> questionId, qint64 attempt)
{
    // The chip moves at once while the question follows when its load ends.
    setSelectedQuestionIndex(position);
    if (!questionId) {
        // An entry that names no question has nothing to show.
        setReviewQuestion({});
        Q_EMIT changed();
        return;
    }
    // Not awaited: the method returns while the load goes on, and the page follows it through the
    // loading flag and the question's own signal.
    getquestionAttemp(*questionId, attempt);
}

void QuizzeController::onTapAttemptFilter(AttemptType type, qint64 attempt)
{
    setAttemptType(type);
    setSelectedQuestionIndex(0);
    const auto &list = questionsOf(type);
    // An empty tab has no first entry, so the count is tested before at(0). The question is
    // cleared then, or the one from the previous tab would stay under the new filter.
    if (list.count() == 0 || !list.at(0).questionId) {
        setReviewQuestion({});
        Q_EMIT changed();
        return;
    }
    getquestionAttemp(*list.at(0).questionId, attempt);
    Q_EMIT changed();
}

QCoro::Task<> QuizzeController::getMyWeakness(qint64 quizId)
{
    setQuizzState(QuizzState::review);
    // Another quiz's weak questions never show under this one, not even after a failed load.
    if (m_weaknessQuiz != quizId)
        m_weaknessList.clear();
    // Noted before the load, so reopening the same quiz keeps its rows even if that load fails.
    m_weaknessQuiz = quizId;
    Router::instance().toNamed(routes::myWeaknessScreen);
    auto load = loadRows(QStringLiteral("quizz/weakness?quizz_id=%1").arg(quizId), m_weaknessList,
                         &QuizzeController::setIsWeaknessLoading, "weakness load");
    co_await std::move(load);
}

void QuizzeController::onTapWeaknessItem(QString title, std::optional<qint64> questionId)
{
    // An item that names no question has nothing to open.
    if (!questionId)
        return;
    setQuizzState(QuizzState::review);
    // Its loading flag is up before the page opens on it.
    getquestionAttemp(*questionId);
    // Carries only the title; the page reads the question from the controller, where the load
    // started above puts it.
    Router::instance().toNamed(routes::reviewQuestionScreen, {{QStringLiteral("title"), title}});
}
