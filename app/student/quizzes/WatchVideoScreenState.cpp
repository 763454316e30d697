/*
 * Backs the explanation video page. The constructor reads the page arguments once and ties the
 * quiz controller's signals to the single changed signal, so bindings read their values again
 * whenever the quiz, lecture or video moves on. What the page shows is worked out on request from
 * the registered controller, which is held by a guarded pointer: once it is gone, its values fall
 * back to empty, zero or loading. Opening the video and closing the page go through the router,
 * and destroying the state resets the controller's data.
 */
#include "student/quizzes/WatchVideoScreenState.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Translation.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcQuiz)

WatchVideoScreenState::WatchVideoScreenState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<QuizzeController>())
{
    // An argument the caller left out reads as false or as an empty string. The values are taken
    // only here, which the CONSTANT properties rely on.
    const QVariantMap arguments = Router::instance().pageArguments();
    m_fromAttempt = arguments.value(QStringLiteral("fromAttempt")).toBool();
    m_review = arguments.value(QStringLiteral("review")).toBool();
    m_title = arguments.value(QStringLiteral("title")).toString();
    QuizzeController *c = m_controller;
    // A braced list has one element type, so only signals of the same member pointer type can
    // share this loop.
    for (auto signal : {&QuizzeController::changed, &QuizzeController::quizzChanged,
                        &QuizzeController::explanationVideoChanged, &QuizzeController::lectureDetailsChanged})
        connect(c, signal, this, &WatchVideoScreenState::changed);
    connect(c, &QuizzeController::isVideoLoadingChanged, this, &WatchVideoScreenState::changed);
}

WatchVideoScreenState::~WatchVideoScreenState()
{
    if (m_controller)
        m_controller->resetData();
}

QString WatchVideoScreenState::shownTitle() const
{
    if (m_fromAttempt || !m_controller)
        return m_title;
    return m_controller->quizz().name.translated();
}

bool WatchVideoScreenState::showCountdown() const { return !m_fromAttempt && m_controller && m_controller->timed(); }

int WatchVideoScreenState::quizTime() const
{
    // A quiz without a time counts as 0 seconds, and so does a missing controller.
    return m_controller ? int(m_controller->quizz().timeInSeconds.value_or(0)) : 0;
}

QString WatchVideoScreenState::totalTimeText() const { return QuizzeController::formatTime(quizTime()); }

// Without a controller the page counts as loading, not as loaded and empty.
bool WatchVideoScreenState::loading() const { return !m_controller || m_controller->isVideoLoading(); }

bool WatchVideoScreenState::lectureLoaded() const { return m_controller && m_controller->explanationLectureLoaded(); }

int WatchVideoScreenState::lectureId() const
{
    return lectureLoaded() ? int(m_controller->lectureDetails().lecture.id.value_or(0)) : 0;
}

QString WatchVideoScreenState::pathText() const
{
    if (!lectureLoaded())
        return shownTitle();
    const auto &lecture = m_controller->lectureDetails().lecture;
    // A name the lecture lacks leaves no empty step in the path.
    QStringList steps{shownTitle()};
    // With the title "Quiz 1", the course "Algebra" and an unnamed lecture the path is "Quiz 1 /
    // Algebra".
    for (const QString &name : {lecture.courseName.translated(), lecture.name.translated()})
        if (!name.isEmpty())
            steps << name;
    return steps.join(QStringLiteral(" / "));
}

bool WatchVideoScreenState::hasVideo() const
{
    // The lecture must be loaded too, so a video that is there before its lecture is not offered
    // yet.
    return m_controller && lectureLoaded() && m_controller->explanationVideo().has_value();
}

QString WatchVideoScreenState::thumbnail() const
{
    return hasVideo() ? m_controller->explanationVideo()->thumbnail.value_or(QString()) : QString();
}

QString WatchVideoScreenState::backKey() const
{
    return m_review ? QStringLiteral("Back to Question") : QStringLiteral("Back to Quiz");
}

void WatchVideoScreenState::openVideo()
{
    // This check also guards the dereference of the optional video below.
    if (!hasVideo())
        return;
    const auto &video = *m_controller->explanationVideo();
    QString copyrightJs;
    // The script is read by property name, so the course controller's class need not be known
    // here; a property it lacks gives an empty script.
    if (QObject *course = m_controller->courseController())
        copyrightJs = course->property("copyrightScript").toString();
    // The video page checks the address and runs the script in its own world.
    Router::instance().toNamed(routes::videoWebViewWindows, {{QStringLiteral("url"), video.url.value_or(QString())},
                                                             {QStringLiteral("video"), QVariant::fromValue(video)},
                                                             {QStringLiteral("copyrightJs"), copyrightJs}});
}

void WatchVideoScreenState::close()
{
    // The route check keeps back() from taking away some other page when this one is not the
    // current route. The flag stops a second press that comes while this route is still current.
    if (m_closed || Router::instance().current() != routes::watchVideoScreen)
        return;
    m_closed = true;
    Router::instance().back();
}
