#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/services/NetworkService.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/time/Clock.h"
#include "models/LectureDetailsModels.h"
#include "models/QuizModels.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QQuickItem;
class QuizHelp;

// A student's work on the quizzes of one lecture: the attempt (one question at
// a time, each answer posted, then the score), its countdown and the records
// the quiz pages show. One instance serves the lecture page and every quiz page
// opened from it (docs/quizzes.md).
class QuizzeController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the lecture sections and the quiz pages")

public:
    // The answer state of the shown (or reviewed) question.
    enum class QuizzState { initial, answered, review };
    Q_ENUM(QuizzState)
    // The filter tab of an attempt's review.
    enum class AttemptType { all, flagged, mistake };
    Q_ENUM(AttemptType)

private:
    PEXA_PROPERTY(bool, flagHintSeen, setFlagHintSeen);
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    PEXA_PROPERTY(bool, isWeaknessLoading, setIsWeaknessLoading);
    PEXA_PROPERTY(bool, isAttemptsLoading, setIsAttemptsLoading);
    PEXA_PROPERTY(bool, isVideoLoading, setIsVideoLoading);
    // The filled part of the countdown bar, in logical pixels of the bar's full width.
    PEXA_PROPERTY(double, timeLineWidth, setTimeLineWidth);
    PEXA_PROPERTY(int, selectedQuestionIndex, setSelectedQuestionIndex);
    PEXA_PROPERTY(QuizzState, quizzState, setQuizzState);
    PEXA_PROPERTY(AttemptType, attemptType, setAttemptType);
    // -2: nothing chosen.
    PEXA_PROPERTY(int, selectedAnswerIndex, setSelectedAnswerIndex);
    // "mm:ss" of the seconds left; "0" until the first tick.
    PEXA_PROPERTY(QString, timerText, setTimerText);
    // Paused, or run out.
    PEXA_PROPERTY(bool, isTimerStopped, setIsTimerStopped);

    // The filled share of the bar (0 to 1), so a bar of another width draws the same.
    Q_PROPERTY(double timeLineFraction READ timeLineFraction NOTIFY timeLineWidthChanged)
    Q_PROPERTY(double fullWidth READ fullWidth CONSTANT)
    Q_PROPERTY(QString quizzStateText READ quizzStateText NOTIFY quizzStateChanged)

    // Records, as maps for QML.
    Q_PROPERTY(QVariantMap nextQuestion READ nextQuestionMap NOTIFY nextQuestionChanged)
    Q_PROPERTY(QVariantMap quizz READ quizzMap NOTIFY quizzChanged)
    Q_PROPERTY(QVariantMap scoreQuizze READ scoreQuizzeMap NOTIFY scoreQuizzeChanged)
    Q_PROPERTY(QVariantMap reviewQuestion READ reviewQuestionMap NOTIFY reviewQuestionChanged)
    Q_PROPERTY(QVariantMap shownQuestion READ shownQuestionMap NOTIFY shownQuestionChanged)
    Q_PROPERTY(QVariantMap explanationVideo READ explanationVideoMap NOTIFY explanationVideoChanged)
    Q_PROPERTY(QVariantMap lectureDetails READ lectureDetailsMap NOTIFY lectureDetailsChanged)

    // The review pages' lists.
    Q_PROPERTY(RecordListModel *weaknessList READ weaknessListModel CONSTANT)
    Q_PROPERTY(RecordListModel *attemptQuestions READ attemptQuestionsModel CONSTANT)
    Q_PROPERTY(RecordListModel *mistakeQuestions READ mistakeQuestionsModel CONSTANT)
    Q_PROPERTY(RecordListModel *flaggedQuestions READ flaggedQuestionsModel CONSTANT)
    Q_PROPERTY(RecordListModel *attemptsList READ attemptsListModel CONSTANT)
    // The chips of the selected review tab.
    Q_PROPERTY(RecordListModel *selectedQuestions READ selectedQuestionsModel NOTIFY attemptTypeChanged)

public:
    using Quizze = models::lecture_details::Quizze;
    using Question = models::quizze::Question;
    using Answers = models::quizze::Answers;
    using ScoreQuizze = models::quizze::ScoreQuizze;
    using Video = models::lecture_details::Video;
    using LectureDetailsModel = models::lecture_details::LectureDetailsModel;
    using CommentModel = models::lecture_details::CommentModel;
    using CommentThreads = QList<QList<CommentModel>>;

    explicit QuizzeController(QObject *parent = nullptr);
    ~QuizzeController() override;

    // ---- the attempt ----
    // "quizz?quizz_id=<id>" and the first option that applies: skip, then a new
    // attempt, then a given attempt. Opening: the question is shown, a timed quiz's
    // countdown starts and "/QuizzScreen" opens. Otherwise the question is kept as
    // the next one (the countdown resumed first when asked). True when a question came.
    QCoro::Task<bool> getCurrentQuestion(Quizze quiz, bool openPage, std::optional<qint64> attemptNum = std::nullopt,
                                         bool resumeTime = false, bool skip = false, bool tryAgrain = false);
    // Posts the answer to the shown question, then fetches the following one. False
    // when the post failed on the way (nothing changed: Done posts again).
    QCoro::Task<bool> postAnswer(Answers answer, bool skip = false);
    // Done / Next: posts the chosen answer, or moves on after the review.
    QCoro::Task<> onPressDone();
    // After the last question the score page; else the fetched question is shown.
    // False when it could not move (Next tries again).
    QCoro::Task<bool> nextPage(Question question);
    // "quizz_score?quizz_id=<id>&time=<seconds used>[&close=1]"; true when the score was stored.
    QCoro::Task<bool> getQuizzeScore(bool leave = false, qint64 remainingTime = 0);
    // Closes the score page (and the page under it unless `fromAttempt`) and opens the
    // quiz again; the fetch runs on.
    void tryAgainNow(Quizze quiz, std::optional<qint64> attemptNum = std::nullopt, bool fromAttempt = false,
                     bool tryAgain = false);
    // The quiz page's close guard: closes the attempt on the server; the page may close.
    Q_INVOKABLE bool onWillPopFromQuizz();
    Q_INVOKABLE void resetData();

    // ---- the countdown, on Clock::instance() ----
    Q_INVOKABLE void initializeTimer(qint64 seconds, bool resume = false);
    void startTimer(qint64 seconds, double fullWidth, double widthToFill);
    Q_INVOKABLE void pauseTimer();
    Q_INVOKABLE void endTimer();
    bool timerActive() const { return m_timer && m_timer->isActive(); }
    // Whole minutes and seconds, each at least two digits: 90 "01:30", 3725 "62:05".
    Q_INVOKABLE static QString formatTime(qint64 seconds);
    qint64 remainingSeconds() const { return m_remainingSeconds; }
    double remainingWidth() const { return m_remainingWidth; }
    // The bar's full width: the window width over 1.03.
    double fullWidth() const;
    double timeLineFraction() const;

    // Only for a timed quiz: pausing keeps the seconds and the bar, resuming goes on from them.
    void pauseCountdown();
    void resumeCountdown();
    bool timed() const { return quizSeconds() != 0; }

    // ---- help, the flag and the explanation video (QuizHelp) ----
    // The help dialog over the quiz page, the countdown paused.
    Q_INVOKABLE void onOpenDialog();
    // Leaving the help dialog (`close`: by a tap, else by a back step): resumes; always true.
    bool escapeDialog(bool close);
    // In review the dialog only closes; otherwise the question is skipped ("&skip=1") and reviewed.
    QCoro::Task<> onTapseeFullAnswer();
    // The first tap ever shows the flag hint at `flagIcon`; later taps flag or unflag the shown question.
    QCoro::Task<> flagQuestion(QQuickItem *flagIcon);
    // The stored "flag", copied into flagHintSeen when present.
    bool getFlagHasSeen();
    void saveFlagHasSeen();
    Q_INVOKABLE void onDismissHint();
    // "/WatchVideoScreen" for the reviewed question (`fromAttempt`) or the shown one.
    QCoro::Task<> watchVideo(bool fromAttempt = false, bool fromDialog = false, bool review = false);
    QCoro::Task<> getLectureDetails(qint64 lectureId, qint64 videoId);
    QCoro::Task<CommentThreads> getCommentsByLecture(qint64 lectureId);
    void openVideoById(qint64 videoId);
    // The last explanation video's lecture came (its path line and comments can show).
    bool explanationLectureLoaded() const;
    // The help dialog's id in the overlay, 0 when none shows.
    int helpDialogId() const;
    bool flagRunning() const;
    // The course controller looked up at construction (its course's copyright script), or null.
    QObject *courseController() const { return m_courseController; }

    // The request of a question fetch (the Part's option table).
    static QString questionPath(qint64 quizId, std::optional<qint64> attemptNum, bool skip, bool tryAgrain);
    // "QuizzState.initial", "QuizzState.answered", "QuizzState.review".
    static QString stateText(QuizzState state);
    QString quizzStateText() const { return stateText(m_quizzState); }

    // ---- attempts and their review ----
    // The attempts page, then "quizz/attempts?quizz_id=<id>" into attemptsList
    // (emptied first when the list was another quiz's).
    QCoro::Task<> getMyAttempts(qint64 quizId, Quizze quiz);
    // Starts the details of the attempt, then opens its review (`fromScore` when a
    // question is named). Nothing for a row without a number.
    void onTapAttemptItem(Quizze quiz, std::optional<qint64> attempt, QString title,
                          std::optional<qint64> quesId = std::nullopt);
    // The filtered lists emptied, the "All" tab and its first chip.
    void resetLists();
    // "quizz/attempts/details?quizz_id=<id>&attempt=<n>", the two filtered lists,
    // then the question of `quesId` (its last chip lit) or of the first entry.
    QCoro::Task<> getquestionsAttemp(qint64 quizId, qint64 attempt, std::optional<qint64> quesId = std::nullopt);
    // "show_question?question_id=<id>[&attempt=<n>]" into reviewQuestion; the
    // student's answer by its position among the answers, -2 for none.
    QCoro::Task<> getquestionAttemp(qint64 questionId, std::optional<qint64> attempt = std::nullopt);
    void onSelectQuestion(int position, std::optional<qint64> questionId, qint64 attempt);
    void onTapAttemptFilter(AttemptType type, qint64 attempt);
    RecordList<models::quizze::QuestionsScore> &questionsOf(AttemptType type);
    RecordListModel *selectedQuestionsModel() { return &questionsOf(m_attemptType); }
    // The position of `studentAnswerId` among the answers, -2 when none or no match.
    static int answerPosition(const Question &question);

    // The weakness page, then "quizz/weakness?quizz_id=<id>" into weaknessList
    // (emptied first when the list was another quiz's).
    QCoro::Task<> getMyWeakness(qint64 quizId);
    // A weak question alone on the one-question review page, titled `title`;
    // nothing for an item without a question.
    void onTapWeaknessItem(QString title, std::optional<qint64> questionId);

    // ---- records ----
    const Question &nextQuestion() const { return m_nextQuestion; }
    const Quizze &quizz() const { return m_quizz; }
    const ScoreQuizze &scoreQuizze() const { return m_scoreQuizze; }
    // The attempt the last score closed: the one its answers were posted with. The
    // reply's `attempt` is the next run's, so the score page reviews this one.
    std::optional<qint64> scoredAttempt() const { return m_scoredAttempt; }
    const Question &reviewQuestion() const { return m_reviewQuestion; }
    const Question &shownQuestion() const { return m_shownQuestion; }
    const std::optional<Video> &explanationVideo() const { return m_explanationVideo; }
    const LectureDetailsModel &lectureDetails() const { return m_lectureDetails; }
    void setNextQuestion(Question q);
    void setQuizz(Quizze q);
    void setScoreQuizze(ScoreQuizze s);
    void setReviewQuestion(Question q);
    void setShownQuestion(Question q);
    void setExplanationVideo(std::optional<Video> v);
    void setLectureDetails(LectureDetailsModel d);

    QVariantMap nextQuestionMap() const { return m_nextQuestion.toMap(); }
    QVariantMap quizzMap() const { return m_quizz.toMap(); }
    QVariantMap scoreQuizzeMap() const { return m_scoreQuizze.toMap(); }
    QVariantMap reviewQuestionMap() const { return m_reviewQuestion.toMap(); }
    QVariantMap shownQuestionMap() const { return m_shownQuestion.toMap(); }
    QVariantMap explanationVideoMap() const { return m_explanationVideo ? m_explanationVideo->toMap() : QVariantMap(); }
    QVariantMap lectureDetailsMap() const { return m_lectureDetails.toMap(); }

    RecordList<models::quizze::WeaknessModel> &weaknessList() { return m_weaknessList; }
    RecordList<models::quizze::QuestionsScore> &attemptQuestions() { return m_attemptQuestions; }
    RecordList<models::quizze::QuestionsScore> &mistakeQuestions() { return m_mistakeQuestions; }
    RecordList<models::quizze::QuestionsScore> &flaggedQuestions() { return m_flaggedQuestions; }
    RecordList<models::quizze::AttemptsModel> &attemptsList() { return m_attemptsList; }
    RecordListModel *weaknessListModel() { return &m_weaknessList; }
    RecordListModel *attemptQuestionsModel() { return &m_attemptQuestions; }
    RecordListModel *mistakeQuestionsModel() { return &m_mistakeQuestions; }
    RecordListModel *flaggedQuestionsModel() { return &m_flaggedQuestions; }
    RecordListModel *attemptsListModel() { return &m_attemptsList; }

Q_SIGNALS:
    void nextQuestionChanged();
    void quizzChanged();
    void scoreQuizzeChanged();
    void reviewQuestionChanged();
    void shownQuestionChanged();
    void explanationVideoChanged();
    void lectureDetailsChanged();
    // The update notification: every view of the quiz state reads it again.
    void changed();

private:
    // What a request gave: a reply, nothing (a status the request layer handled),
    // or a failure on the way (transport, a body that is not JSON), logged.
    struct Sent
    {
        bool failed = false;
        std::optional<ApiReply> reply;
    };
    static QCoro::Task<Sent> sent(QCoro::Task<std::optional<ApiReply>> request, const char *what);
    // "path" as a list into `rows`, `setLoading` up meanwhile; a failure keeps them (debug log).
    template <class T>
    QCoro::Task<> loadRows(QString path, RecordList<T> &rows, void (QuizzeController::*setLoading)(const bool &),
                           const char *what);
    void tick();
    QCoro::Task<> timeUp();
    qint64 quizSeconds() const { return m_quizz.timeInSeconds.value_or(0); }
    void refreshLectureQuizzes();

    QPointer<QObject> m_courseController;
    Question m_nextQuestion;
    Quizze m_quizz;
    ScoreQuizze m_scoreQuizze;
    std::optional<qint64> m_scoredAttempt;
    Question m_reviewQuestion;
    Question m_shownQuestion;
    std::optional<Video> m_explanationVideo;
    LectureDetailsModel m_lectureDetails;
    RecordList<models::quizze::WeaknessModel> m_weaknessList;
    RecordList<models::quizze::QuestionsScore> m_attemptQuestions;
    RecordList<models::quizze::QuestionsScore> m_mistakeQuestions;
    RecordList<models::quizze::QuestionsScore> m_flaggedQuestions;
    RecordList<models::quizze::AttemptsModel> m_attemptsList;
    // Whose lists these are: another quiz or attempt starts from empty ones.
    std::optional<qint64> m_attemptsQuiz;
    std::optional<qint64> m_weaknessQuiz;
    std::optional<std::pair<qint64, qint64>> m_reviewed;

    std::unique_ptr<QuizHelp> m_help;
    std::unique_ptr<Ticker> m_timer;
    qint64 m_remainingSeconds = 0;
    double m_remainingWidth = 0;
    double m_barWidth = 0; // the full width of the running start
    double m_step = 0;     // width added per second
    // The fetch after the last post failed: Next asks again before it shows anything.
    bool m_nextIsStale = false;
    bool m_pressing = false; // a Done step is running
};
