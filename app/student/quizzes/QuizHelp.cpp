#include "student/quizzes/QuizHelp.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/shell/FeatureTour.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/quizzes/QuizzesPages.h"

#include <QLoggingCategory>
#include <QQuickItem>

Q_DECLARE_LOGGING_CATEGORY(lcQuiz)

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }
LocalStorageService &storage() { return locator().get<LocalStorageService>(); }

const QString kFlagKey = QStringLiteral("flag");

QString number(const std::optional<qint64> &n) { return n ? QString::number(*n) : QString(); }

bool onQuizPage() { return Router::instance().current() == routes::quizzScreen; }

// The video page stays until the student leaves it; the quiz page under it goes on then.
QCoro::Task<> followVideoPage(QPointer<QuizzeController> quiz, QVariantMap arguments, bool fromAttempt)
{
    auto page = Router::instance().toNamedForResult(QString(routes::watchVideoScreen), std::move(arguments));
    co_await std::move(page);
    // Back on the quiz page only: a refused push or a page closed under it starts nothing.
    if (quiz && !fromAttempt && onQuizPage())
        quiz->resumeCountdown();
}
} // namespace

QuizHelp::QuizHelp(QuizzeController &quiz) : m_quiz(quiz) {}

QuizHelp::~QuizHelp() { QObject::disconnect(m_hintDismissed); }

// ---------------------------------------------------------------- help dialog

int QuizHelp::dialogId() const
{
    if (m_dialogId == 0)
        return 0;
    for (const QVariant &d : Overlay::instance().dialogs())
        if (d.toMap().value(QStringLiteral("id")).toInt() == m_dialogId)
            return m_dialogId;
    return 0;
}

void QuizHelp::onOpenDialog()
{
    // A second press of the help button while it shows opens no second dialog.
    if (dialogId() != 0)
        return;
    m_quiz.pauseCountdown();
    const QVariantMap properties{{QStringLiteral("showWatchVideo"), m_quiz.shownQuestion().videoId.has_value()}};
    QPointer<QuizzeController> quiz(&m_quiz);
    // Kept open: the dialog itself takes every tap beside its buttons and turns it into "escape".
    m_dialogId =
        Overlay::instance().openDialog(DialogRequest{QStringLiteral("WindowsDialog"),
                                                     {{QStringLiteral("childSource"), QuizzesPages::kInfoDialog},
                                                      {QStringLiteral("childProperties"), properties},
                                                      {QStringLiteral("backAction"), QStringLiteral("back")}},
                                                     true,
                                                     [this, quiz](int, const QString &action) {
                                                         if (quiz)
                                                             onDialogAction(action);
                                                     }});
}

void QuizHelp::onDialogAction(const QString &action)
{
    if (action == QLatin1String("watch"))
        detach(watchVideo(false, true, false), lcQuiz, "explanation video", Report::Log);
    else if (action == QLatin1String("seeFullAnswer"))
        detach(onTapseeFullAnswer(), lcQuiz, "full answer", Report::Log);
    else if (action == QLatin1String("escape"))
        escapeDialog(true);
    else if (action == QLatin1String("back") && escapeDialog(false))
        closeDialog();
}

void QuizHelp::closeDialog()
{
    if (m_dialogId != 0)
        Overlay::instance().close(m_dialogId);
    m_dialogId = 0;
}

bool QuizHelp::escapeDialog(bool close)
{
    m_quiz.resumeCountdown();
    if (close)
        closeDialog();
    return true;
}

QCoro::Task<> QuizHelp::onTapseeFullAnswer()
{
    if (m_quiz.quizzState() == QuizzeController::QuizzState::review) {
        closeDialog();
        m_quiz.resumeCountdown();
        co_return;
    }
    QPointer<QuizzeController> self(&m_quiz);
    closeDialog();
    // The skip fetch resumes the countdown when its question comes.
    auto skip = m_quiz.postAnswer(QuizzeController::Answers{}, true);
    co_await std::move(skip);
    if (self)
        m_quiz.setQuizzState(QuizzeController::QuizzState::review);
}

// ---------------------------------------------------------------- flag

bool QuizHelp::getFlagHasSeen()
{
    const QVariant stored = storage().getFromDisk(kFlagKey);
    if (stored.isValid())
        m_quiz.setFlagHintSeen(stored.toBool());
    return m_quiz.flagHintSeen();
}

void QuizHelp::saveFlagHasSeen()
{
    m_quiz.setFlagHintSeen(true);
    storage().saveToDisk(kFlagKey, true);
}

void QuizHelp::showHint(QQuickItem *flagIcon)
{
    auto &tour = FeatureTour::instance();
    tour.show(flagIcon, translate(QStringLiteral("You can flag the question for review at any time")));
    if (!tour.active() || tour.target() != flagIcon) {
        // Nowhere to show it: nothing stays paused, and the hint is still due.
        m_quiz.resumeCountdown();
        return;
    }
    saveFlagHasSeen();
    QObject::disconnect(m_hintDismissed);
    // Every gesture on the hint (and its view going away) dismisses it.
    m_hintDismissed = QObject::connect(&tour, &FeatureTour::dismissed, &m_quiz, [this] {
        QObject::disconnect(m_hintDismissed);
        // A quiz page that closed under its hint leaves no countdown behind.
        if (onQuizPage())
            m_quiz.resumeCountdown();
    });
}

void QuizHelp::onDismissHint()
{
    auto &tour = FeatureTour::instance();
    if (tour.active())
        tour.dismiss(); // the dismissal resumes
}

QCoro::Task<> QuizHelp::flagQuestion(QPointer<QQuickItem> flagIcon)
{
    // The request toggles: a second one while it runs would flip the flag back.
    if (m_flagRunning)
        co_return;
    QPointer<QuizzeController> self(&m_quiz);
    getFlagHasSeen();
    m_quiz.pauseCountdown();
    if (!m_quiz.flagHintSeen()) {
        showHint(flagIcon);
        co_return;
    }
    m_flagRunning = true;
    m_quiz.setIsLoading(true);
    Overlay::instance().showLoading();
    const std::optional<qint64> questionId = m_quiz.shownQuestion().id;
    const QString path = QStringLiteral("flag_question?question_id=%1&attempt=%2")
                             .arg(number(questionId), number(m_quiz.quizz().attempt));
    // Sent once; a refusal's message comes from the request layer, a lost connection is told here.
    auto request = reported(net().getwithTokenOnceReply(path), lcQuiz, "flag request", Report::Message);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!self)
        co_return;
    // Still the question that was sent: Next may have moved on meanwhile.
    if (reply && reply->succeeded() && m_quiz.shownQuestion().id == questionId) {
        auto question = m_quiz.shownQuestion();
        question.isFlagged = question.isFlagged.value_or(0) == 0 ? 1 : 0;
        m_quiz.setShownQuestion(std::move(question));
        Q_EMIT m_quiz.changed();
    }
    m_flagRunning = false;
    m_quiz.setIsLoading(false);
    Overlay::instance().closeLoading();
    m_quiz.resumeCountdown();
}

// ---------------------------------------------------------------- explanation video

QCoro::Task<> QuizHelp::watchVideo(bool fromAttempt, bool fromDialog, bool review)
{
    QPointer<QuizzeController> self(&m_quiz);
    if (fromDialog)
        closeDialog();
    m_quiz.pauseCountdown();
    const QString title = fromAttempt || review ? m_quiz.reviewQuestion().quizzName.value_or(QString())
                                                : m_quiz.quizz().name.translated();
    const auto &question = fromAttempt ? m_quiz.reviewQuestion() : m_quiz.shownQuestion();
    const qint64 lectureId = question.classId.value_or(0);
    const qint64 videoId = question.videoId.value_or(0);
    // The page shows no lecture of an earlier video while this one loads.
    m_lectureLoaded = false;
    m_quiz.setIsVideoLoading(true);
    const QVariantMap arguments{{QStringLiteral("fromAttempt"), fromAttempt},
                                {QStringLiteral("review"), review},
                                {QStringLiteral("title"), title}};
    detach(followVideoPage(self, arguments, fromAttempt), lcQuiz, "explanation video page", Report::Log);
    auto load = getLectureDetails(lectureId, videoId);
    co_await std::move(load);
}

QCoro::Task<> QuizHelp::getLectureDetails(qint64 lectureId, qint64 videoId)
{
    QPointer<QuizzeController> self(&m_quiz);
    m_quiz.setIsVideoLoading(true);
    m_lectureLoaded = false;
    auto request = reported(net().getwithTokenReply(QStringLiteral("lecture/%1").arg(lectureId)), lcQuiz,
                            "explanation lecture", Report::Message);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!self)
        co_return;
    if (reply && reply->succeeded()) {
        auto lecture = reply->record<QuizzeController::LectureDetailsModel>();
        if (lecture.ok()) {
            m_quiz.setLectureDetails(std::move(*lecture.value));
            m_lectureLoaded = true;
            // Not kept: the page's comments section loads its own.
            auto comments = getCommentsByLecture(lectureId);
            co_await std::move(comments);
            if (!self)
                co_return;
            openVideoById(videoId);
        }
    }
    m_quiz.setIsVideoLoading(false);
    Q_EMIT m_quiz.changed();
}

QCoro::Task<QuizzeController::CommentThreads> QuizHelp::getCommentsByLecture(qint64 lectureId)
{
    using Threads = QuizzeController::CommentThreads;
    auto request = reported(net().getwithTokenReply(QStringLiteral("comments_by_lecture/%1").arg(lectureId)), lcQuiz,
                            "explanation comments", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!reply || !reply->succeeded())
        co_return Threads{};
    auto read = reply->record<Threads>();
    co_return read.ok() ? std::move(*read.value) : Threads{};
}

void QuizHelp::openVideoById(qint64 videoId)
{
    for (const auto &video : m_quiz.lectureDetails().videos)
        if (video.id == videoId)
            m_quiz.setExplanationVideo(video);
}
