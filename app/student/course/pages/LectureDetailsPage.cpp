/*
 * Runs the lecture page: loading the lecture, opening videos and notes, passing on watch reports
 * and leaving. LectureDetailsFlow creates and owns a LectureDetailsState for the page's values,
 * and both work on the course controller, which holds the lecture record, the current video and
 * the current note. The invokable methods start coroutines and return without waiting for them.
 * The page may be destroyed while a coroutine is suspended, so each one holds a QPointer to the
 * flow and checks it before using the flow's members again.
 */
#include "student/course/pages/LectureDetailsPage.h"

#include "core/router/Router.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/course/lecture/NoteDownload.h"
#include "student/course/pages/CoursePageSupport.h"

#include "models/JsResult.h"
#include "models/LectureDetailsModels.h"
#include "student/media/VideoWindowsState.h"

#include <QTimer>
#include <algorithm>

namespace {
// The id of a `Video` record, or of the map QML hands over for one.
std::optional<qint64> videoId(const QVariant &video)
{
    if (video.metaType() == QMetaType::fromType<models::lecture_details::Video>())
        return video.value<models::lecture_details::Video>().id;
    bool ok = false;
    const qint64 id = video.toMap().value(QStringLiteral("id")).toLongLong(&ok);
    // A map without a readable id above 0 gives no id, so the caller drops the report instead of
    // sending it for video 0.
    return ok && id > 0 ? std::optional(id) : std::nullopt;
}
} // namespace

// ---- page state ----

LectureDetailsState::LectureDetailsState(QObject *parent)
    : QObject(parent), m_isFavorite(false), m_inCart(false), m_tabIndex(0), m_scrollY(0),
      m_course(lecture::courseController())
{
    lecture::ensureDeepLinking();
}

LectureDetailsState::~LectureDetailsState() { dispose(); }

void LectureDetailsState::startVideoCheck(int intervalMs)
{
    // A video that finishes opening after the page was disposed must not start a new check.
    if (m_disposed)
        return;
    // An interval of 0 or less is raised to 1 ms. The state owns the ticker, which is why the
    // callback can capture this.
    m_videoCheck = Clock::instance().every(std::chrono::milliseconds(std::max(intervalMs, 1)),
                                           [this] { Q_EMIT videoCheckTick(); });
    Q_EMIT videoCheckRunningChanged();
}

void LectureDetailsState::stopVideoCheck()
{
    if (!m_videoCheck)
        return;
    m_videoCheck->stop();
    m_videoCheck.reset();
    Q_EMIT videoCheckRunningChanged();
}

void LectureDetailsState::dispose()
{
    if (m_disposed)
        return;
    // Set before the other steps, so that a handler of videoCheckRunningChanged cannot start the
    // check again during disposal. It also makes the destructor's call do nothing after an
    // explicit dispose.
    m_disposed = true;
    lecture::forcePortraitOrientation("lecture page");
    stopVideoCheck();
}

// ---- page flow ----

LectureDetailsFlow::LectureDetailsFlow(QObject *parent) : QObject(parent), m_state(new LectureDetailsState(this)) {}

CourseController *LectureDetailsFlow::course() const { return m_state ? m_state->course() : nullptr; }

void LectureDetailsFlow::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_lectureId = coursepages::givenInt(arguments, "lectureId");
    // A negative id counts as not given, so startUp falls back to constans().currentLectureId().
    if (m_lectureId && *m_lectureId < 0)
        m_lectureId.reset();
    Q_EMIT argumentsChanged();
}

void LectureDetailsFlow::start()
{
    // The zero timer runs startUp from the event loop after the caller has returned. With this as
    // its context, it is dropped if the flow is destroyed first.
    QTimer::singleShot(0, this, [this] { startUp(); });
}

QCoro::Task<> LectureDetailsFlow::startUp()
{
    CourseController *c = course();
    // m_starting keeps a second start or a repeated retry from running a parallel load.
    if (!c || m_starting)
        co_return;
    QPointer<LectureDetailsFlow> self(this);
    m_starting = true;
    const int id = m_lectureId.value_or(constans().currentLectureId());
    // Only a lecture that arrived counts: the controller keeps its last record on a failure.
    bool arrived = false;
    // The lambda writes to a local of this coroutine, so the connection must end before the
    // coroutine does. It is disconnected after the load, and destroying the flow drops it too.
    const auto watch = connect(c, &CourseController::lectureDataChanged, this, [&arrived] { arrived = true; });
    auto load = reported(c->getLectureDetails(id, true), lcCoursePages, "lecture page load", Report::Log);
    const bool loaded = co_await std::move(load);
    if (!self || !m_state)
        co_return;
    disconnect(watch);
    m_starting = false;
    // A load that reports success without a lectureDataChanged signal still counts as failed,
    // since the record held could belong to an earlier lecture.
    const bool failed = !loaded || !arrived;
    if (failed != m_failed) {
        m_failed = failed;
        Q_EMIT failedChanged();
    }
    if (failed)
        co_return;
    const auto &l = c->lectureData().lecture;
    m_state->setInCart(l.inCart.value_or(0) == 1);
    m_state->setIsFavorite(l.isFavorite != 0);
    auto comments = reported(c->getCommentsByLecture(id), lcCoursePages, "comments load", Report::Log);
    auto threads = co_await std::move(comments);
    // When the comments fail to load, the controller's comments stay untouched and the page is not
    // marked as failed.
    if (threads && self)
        c->setComments(std::move(*threads));
}

void LectureDetailsFlow::retry()
{
    if (m_failed)
        startUp();
}

void LectureDetailsFlow::openVideo(int index) { openVideoByIndex(index); }

QCoro::Task<> LectureDetailsFlow::openVideoByIndex(int index)
{
    CourseController *c = course();
    if (!c)
        co_return;
    c->setCurrentVideoIndex(index);
    const auto &videos = c->lectureData().videos;
    // A video with no purchase value counts as not purchased and does not open.
    if (index < 0 || index >= videos.size() || videos.at(index).isPurchased.value_or(0) != 1)
        co_return;
    // A copy is taken because videos refers to the controller's own list, which can change while
    // the save is awaited.
    const auto video = videos.at(index);
    QPointer<LectureDetailsFlow> self(this);
    Q_EMIT scrollToTop();
    auto save = c->saveDuration(nullptr);
    co_await std::move(save);
    if (!self)
        co_return;
    // The new video becomes current only once saveDuration has finished, so the save does not run
    // against the video being opened.
    c->setCurrentVideo(video);
    checkIfVideoFinished();
}

void LectureDetailsFlow::watchPlayer(QObject *object)
{
    auto *player = qobject_cast<VideoWindowsState *>(object);
    CourseController *c = course();
    if (!player || !c)
        return;
    // The controller outlives the page: a reading handed over as the page closes is still sent.
    connect(player, &VideoWindowsState::finished, c,
            [course = QPointer<CourseController>(c), player](const QVariant &v) {
                const auto result = models::JsResult::fromVariant(v);
                // The id is read when the player finishes, not when it is connected, so it belongs
                // to the video the player holds at that moment. The player is also the sender, so
                // the connection cannot outlive the captured pointer.
                const std::optional<qint64> id = videoId(player->video());
                if (!course || !result || !id)
                    return;
                // The quotes are stripped so that a value such as "45" in quotes is passed on as
                // plain 45.
                QString watched = result->watched;
                watched.remove(QLatin1Char('"'));
                course->changeWatchPercentage(watched, *id, result->completed);
            });
}

void LectureDetailsFlow::openNote(int index) { openNoteByIndex(index); }

QCoro::Task<> LectureDetailsFlow::openNoteByIndex(int index)
{
    CourseController *c = course();
    if (!c)
        co_return;
    Q_EMIT scrollToTop();
    c->saveDuration(nullptr); // not awaited: the report and the download run side by side
    const auto &notes = c->lectureData().notes;
    if (index < 0 || index >= notes.size() || notes.at(index).isPurchased.value_or(0) != 1)
        co_return;
    const auto note = notes.at(index);
    QPointer<LectureDetailsFlow> self(this);
    BotToastOverride();
    auto download = c->createFileOfPdfUrl(note);
    const std::optional<QString> path = co_await std::move(download);
    // Closed before the check on self, so the loading overlay goes away even when the page was
    // closed during the download.
    closeAllLoading();
    if (!self)
        co_return;
    if (!path) {
        // The video and note shown stay as they were.
        showCustomSnackBar(NoteDownload::failureMessage());
        co_return;
    }
    m_remotePDFpath = *path;
    Q_EMIT remotePDFpathChanged();
    // The video has to be cleared for the note to show, because lecturePlayerContent prefers a
    // video over a note.
    c->setCurrentVideo(std::nullopt);
    c->setCurrentNote(note);
}

void LectureDetailsFlow::checkIfVideoFinished()
{
    if (m_state)
        m_state->startVideoCheck(1000);
}

void LectureDetailsFlow::chooseTab(int index)
{
    constans().setQuizzPage(index);
    if (auto *c = course())
        c->setTabIndex(index);
}

void LectureDetailsFlow::chat()
{
    CourseController *c = course();
    if (!c)
        return;
    const auto &l = c->lectureData().lecture;
    // A lecture without an id opens the chat with id 0.
    coursepages::pushChat(l.id.value_or(0), l.name.translated());
}

void LectureDetailsFlow::backRequested() { leave(); }

QCoro::Task<> LectureDetailsFlow::leave()
{
    CourseController *c = course();
    QPointer<LectureDetailsFlow> self(this);
    if (c) {
        auto save = c->saveDuration(nullptr);
        // Leaving waits for the save to finish. Without a controller there is nothing to save and
        // the page closes directly.
        co_await std::move(save);
    }
    lecture::forcePortraitOrientation("lecture page");
    // If the page was already destroyed during the save, going back now would close whichever page
    // is on top instead.
    if (self)
        Router::instance().back();
}
