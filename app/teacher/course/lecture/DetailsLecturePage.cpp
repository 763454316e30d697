/*
 * Backs the teacher's page of one lecture by joining two sources into list models: the lecture
 * details held by the course controller and the upload queue held by the main controller.
 * setArguments() fixes the lecture id, start() then runs the opening sequence, and the tickers it
 * leaves behind keep the details and counts fresh. Loads do not fill the lists themselves; the
 * controller's updated signal does, through rebuildElements(). Queue signals go through
 * rebuildUploads(), which rebuilds the elements too. Coroutines here can outlive the page, so they
 * check a QPointer before touching members after an await.
 */
#include "teacher/course/lecture/DetailsLecturePage.h"

#include "core/controllers/MainController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "student/course/lecture/NoteDownload.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/elements/ElementCardRules.h"
#include "teacher/course/lecture/UploadProgressNodes.h"
#include "teacher/course/sheets/ContentSheets.h"
#include "teacher/course/tree/TeacherTreeRules.h"

#include <QUrl>

namespace ld = models::lecture_details;

namespace lecturepage {

const models::Schema<QueueCard> &QueueCard::schema()
{
    using namespace models;
    using namespace models::rules;
    using R = QueueCard;
    // Built on the first call; later calls return a reference to the same object.
    static const Schema<R> s{
        {field<&R::id, Int0>("id"), field<&R::title, TextOrEmpty>("title"), field<&R::progress, Real>("progress")},
        {"id", "title", "progress"}};
    return s;
}

// The match is exact and case-sensitive, so "Video" gives 0. Callers compare the result with a
// real kind, which makes an item of unknown type drop out without a special case.
int uploadKind(const QString &type)
{
    if (type == QLatin1String("video"))
        return ElementCardRules::Video;
    if (type == QLatin1String("note"))
        return ElementCardRules::Note;
    if (type == QLatin1String("file") || type == QLatin1String("OtherFile"))
        return ElementCardRules::OtherFile;
    return 0;
}

QList<QueueCard> queueCards(const QVariantList &waiting, const QVariantList &sending, qint64 lectureId, int kind)
{
    QList<QueueCard> out;
    // Both queues share this filter and differ only in how progress is set. An item without a
    // class_id reads as 0 and so never matches a real lecture id.
    const auto take = [&](const QVariantList &items, bool sent) {
        for (const QVariant &v : items) {
            const QVariantMap m = v.toMap();
            if (m.value(QStringLiteral("class_id")).toLongLong() != lectureId
                || uploadKind(m.value(QStringLiteral("type")).toString()) != kind)
                continue;
            // A percent of 37 becomes 0.37, 130 is cut to 1.0, and a missing or unreadable value
            // becomes 0. The clamp keeps a sent share within 0 to 1, well apart from the waiting
            // mark.
            const double progress = sent ? std::clamp(m.value(QStringLiteral("percent")).toInt(), 0, 100) / 100.0
                                         : ElementCardRules::kWaiting;
            out.append(QueueCard{m.value(QStringLiteral("key")).toLongLong(),
                                 m.value(QStringLiteral("name_en")).toString(), progress});
        }
    };
    take(waiting, false);
    take(sending, true);
    return out;
}

// Only the sending list is looked at, so a video whose update is still waiting stays visible until
// the sending starts.
bool videoBeingReplaced(const ld::Video &video, const QVariantList &sending)
{
    // A video without an id cannot be matched, and the dereference in the loop below relies on
    // this check.
    if (!video.id)
        return false;
    for (const QVariant &v : sending) {
        const QVariantMap m = v.toMap();
        // The ids are compared as text, so it does not matter whether the queue's map holds a
        // number or a string. An update of a note with the same id does not count, because the
        // kind must be video as well.
        if (m.value(QStringLiteral("funType")).toString() == QLatin1String("update")
            && uploadKind(m.value(QStringLiteral("type")).toString()) == ElementCardRules::Video
            && m.value(QStringLiteral("id")).toString() == QString::number(*video.id))
            return true;
    }
    return false;
}

bool videoOpens(const ld::Video &video)
{
    // An address made only of spaces counts as none.
    return video.url && !video.url->trimmed().isEmpty() && video.isCompressed == 1;
}

bool otherOpens(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace lecturepage

namespace {
// Looked up afresh on each call and possibly null; the callers below treat a missing controller as
// an empty queue.
MainController *mainController() { return ControllerRegistry::instance().findOrNull<MainController>(); }

// Makes an absent list and an empty one look the same to the list models.
template <class T>
QList<T> listOf(const std::optional<QList<T>> &list)
{
    return list.value_or(QList<T>());
}
} // namespace

DetailsLectureState::DetailsLectureState(QObject *parent)
    : QObject(parent), m_videos(10, {}, this), m_notes(10, {}, this), m_quizzes(10, {}, this), m_others(10, {}, this),
      m_videoUploads(10, {}, this), m_noteUploads(10, {}, this), m_otherUploads(10, {}, this)
{
    m_controller = ControllerRegistry::instance().ensure<CourseTeacherController>();
    // Reads the member at call time instead of capturing its value, because setArguments() can
    // change the lecture after these lambdas are installed.
    const auto lecture = [this] { return qint64(m_lectureId); };
    m_videos.setComputedRoles({"card"}, [lecture](const Video &v, QVariantMap &row) {
        row.insert(QStringLiteral("card"), ElementCardRules::forVideo(v, lecture()).toMap());
    });
    m_notes.setComputedRoles({"card"}, [lecture](const Note &n, QVariantMap &row) {
        row.insert(QStringLiteral("card"), ElementCardRules::forNote(n, lecture()).toMap());
    });
    m_quizzes.setComputedRoles({"card"}, [lecture](const Quizze &q, QVariantMap &row) {
        row.insert(QStringLiteral("card"), ElementCardRules::forQuiz(q, lecture()).toMap());
    });
    m_others.setComputedRoles({"card"}, [lecture](const Other &o, QVariantMap &row) {
        row.insert(QStringLiteral("card"), ElementCardRules::forOther(o, lecture()).toMap());
    });
    // The rows are rebuilt before the signal, so whoever reacts to shownChanged already finds the
    // new lists.
    connect(m_controller, &CourseTeacherController::updated, this, [this] {
        rebuildElements();
        Q_EMIT shownChanged();
    });
    // The target of the first crumb depends on this flag, and crumbTargets is announced through
    // shownChanged.
    connect(&constans(), &Constans::teacherTreeFromHomeChanged, this, &DetailsLectureState::shownChanged);
    if (MainController *main = mainController()) {
        connect(main, &MainController::queueChanged, this, &DetailsLectureState::rebuildUploads);
        connect(main, &MainController::sendingUploadsChanged, this, &DetailsLectureState::rebuildUploads);
    }
    // Starts from the lecture entered last; setArguments() may replace it.
    m_lectureId = constans().teacherLectureId();
}

DetailsLectureState::~DetailsLectureState()
{
    // Members are destroyed in reverse order of declaration, so without these resets the list
    // models would go before the tickers whose callbacks work on this object.
    m_stopped = true;
    m_reloadTicker.reset();
    m_countTicker.reset();
}

void DetailsLectureState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    // An id of 42 is stored as the current lecture. A missing id, 0, a negative number or
    // unreadable text leaves the stored one in place, and the line after the check reads back
    // whichever holds.
    const QVariant id = arguments.value(QStringLiteral("id"));
    // The crumbs and pages that come back without an id find this lecture again.
    if (id.isValid() && !id.isNull() && id.toInt() > 0)
        constans().setTeacherLectureId(id.toInt());
    m_lectureId = constans().teacherLectureId();
    // Both rebuilds filter by m_lectureId, so they must follow its assignment and come before the
    // signals.
    rebuildElements();
    rebuildUploads();
    Q_EMIT lectureChanged();
    Q_EMIT shownChanged();
}

void DetailsLectureState::setTabIndex(int index)
{
    if (index < 0 || index > 3 || index == m_tabIndex)
        return;
    m_tabIndex = index;
    Q_EMIT tabIndexChanged();
}

// Gate for everything read from the controller's details. The controller is shared, so it may
// still hold another lecture; the id comparison keeps that lecture's data off this page while its
// own load is running.
bool DetailsLectureState::held() const
{
    if (!m_controller || m_lectureId <= 0)
        return false;
    const auto &lecture = m_controller->lectureDetailsTeacher().lectures;
    return lecture && lecture->id == m_lectureId;
}

void DetailsLectureState::setFailed(bool on)
{
    // Signals only on a real change, so repeated calls do not disturb the bindings.
    if (m_failed == on)
        return;
    m_failed = on;
    Q_EMIT failedChanged();
}

void DetailsLectureState::setReloadIdle(bool on)
{
    if (m_reloadIdle == on)
        return;
    m_reloadIdle = on;
    Q_EMIT timersChanged();
}

QString DetailsLectureState::title() const
{
    return held() ? m_controller->currentLecture().name.translated() : QString();
}

QString DetailsLectureState::courseName() const
{
    return held() ? m_controller->currentLecture().courseName.translated() : QString();
}

QStringList DetailsLectureState::crumbLabels() const
{
    // Until the details arrive only the root crumb can be named. Its index 0 still matches the
    // first entry of crumbTargets(), which has four entries at all times.
    if (!held())
        return {translate(QStringLiteral("My Courses"))};
    const auto &lecture = m_controller->currentLecture();
    return {translate(QStringLiteral("My Courses")), TeacherTreeRules::shortName(courseName()),
            lecture.subCourseName.translated(), lecture.name.translated()};
}

QVariantList DetailsLectureState::crumbTargets() const
{
    // Same order as crumbLabels(). The last target is empty because that crumb is the lecture
    // already on show.
    return {TeacherTreeRules::coursesCrumbTarget(constans().teacherTreeFromHome()), QString(routes::detailsCourse),
            QString(routes::detailsSubCourse), QString()};
}

int DetailsLectureState::notificationCount() const
{
    return held() ? int(m_controller->lectureDetailsTeacher().notificationCount.value_or(0)) : 0;
}

QString DetailsLectureState::subscribersText() const
{
    if (!held())
        return {};
    const auto &count = m_controller->lectureDetailsTeacher().lectures->subscribersCount;
    // An absent count gives empty text while a count of 0 gives "0", unlike notificationCount(),
    // where absent and 0 are the same.
    return count ? QString::number(*count) : QString();
}

QString DetailsLectureState::durationText() const
{
    if (!held())
        return {};
    return TeacherTreeRules::durationText(m_controller->lectureDetailsTeacher().lectures->duration.value_or(QString()));
}

void DetailsLectureState::rebuildElements()
{
    if (!held()) {
        // Without this clearing, the cards of the previous lecture would stay up after a switch.
        m_videos.clear();
        m_notes.clear();
        m_quizzes.clear();
        m_others.clear();
        return;
    }
    const auto &details = m_controller->lectureDetailsTeacher();
    const QVariantList sending = mainController() ? mainController()->sendingUploads() : QVariantList();
    QList<Video> videos;
    for (const Video &v : listOf(details.videos))
        if (!lecturepage::videoBeingReplaced(v, sending))
            videos.append(v);
    // The 8 s reload brings the same ids again: rows change in place.
    m_videos.refresh(std::move(videos));
    m_notes.refresh(listOf(details.notes));
    m_quizzes.refresh(listOf(details.quizzes));
    m_others.refresh(listOf(details.others));
}

void DetailsLectureState::rebuildUploads()
{
    MainController *main = mainController();
    // One snapshot of each queue serves all three kinds, so the lists agree with each other.
    const QVariantList waiting = main ? main->waitingUploads() : QVariantList();
    const QVariantList sending = main ? main->sendingUploads() : QVariantList();
    m_videoUploads.refresh(lecturepage::queueCards(waiting, sending, m_lectureId, ElementCardRules::Video));
    m_noteUploads.refresh(lecturepage::queueCards(waiting, sending, m_lectureId, ElementCardRules::Note));
    m_otherUploads.refresh(lecturepage::queueCards(waiting, sending, m_lectureId, ElementCardRules::OtherFile));
    // A replaced video comes back once its update has left.
    rebuildElements();
}

// ---- opening and timers ----

void DetailsLectureState::start()
{
    // Tasks run at once up to their first suspension, so open() has set m_opening before this call
    // returns and a second start() during the opening does nothing.
    if (m_opening || m_lectureId <= 0 || !m_controller)
        return;
    detach(open(), lcTeacherCourse, "lecture page opening", Report::Log);
}

namespace {
struct Counts
{
    // The zeros are also what the page shows when the read during the opening fails.
    int notes = 0, videos = 0, files = 0;
};

// The lecture's own children of "note", "video" and "file", one read after the other.
QCoro::Task<Counts> countNodes(qint64 lectureId)
{
    using Node = UploadProgressNodes::Node;
    Counts out;
    auto note = UploadProgressNodes::count(Node::Note, lectureId);
    out.notes = co_await std::move(note);
    auto video = UploadProgressNodes::count(Node::Video, lectureId);
    out.videos = co_await std::move(video);
    auto file = UploadProgressNodes::count(Node::File, lectureId);
    out.files = co_await std::move(file);
    co_return out;
}
} // namespace

void DetailsLectureState::setCounts(int notes, int videos, int files)
{
    // All three are stored before the single signal, so no reader sees a mix of old and new
    // counts.
    m_noteCount = notes;
    m_videoCount = videos;
    m_fileCount = files;
    Q_EMIT countsChanged();
}

QCoro::Task<> DetailsLectureState::readCounts()
{
    QPointer<DetailsLectureState> self(this);
    auto read = countNodes(m_lectureId);
    // A failed read throws here and skips the assignment, so a failed tick keeps the previous
    // counts, whereas a failed read in open() shows zeros.
    const Counts counts = co_await std::move(read);
    if (self)
        self->setCounts(counts.notes, counts.videos, counts.files);
}

QCoro::Task<> DetailsLectureState::open()
{
    QPointer<DetailsLectureState> self(this);
    QPointer<CourseTeacherController> c = m_controller;
    // Copied because setArguments() may change the member during the awaits; counting, clearing
    // and loading must all concern the same lecture.
    const int id = m_lectureId;
    m_opening = true;
    setFailed(false);
    // Runs on each way out, early returns and exceptions included. Otherwise m_opening would stay
    // set and start() would refuse to run again.
    const auto done = finally([self] {
        if (self)
            self->m_opening = false;
    });
    // Counted before the clearing; a failed read leaves the counts at 0 and the page goes on.
    auto read = reported(countNodes(id), lcTeacherCourse, "progress counts", Report::Log);
    const std::optional<Counts> counts = co_await std::move(read);
    if (!self || !c)
        co_return;
    // Must stay after the count above, which would otherwise read nodes that are already cleared.
    UploadProgressNodes::clear(id);
    // The stored token is put in place before the load is issued.
    constans().setToken(locator().get<LocalStorageService>().getFromDisk(QStringLiteral("token")).toString());
    const Counts shown = counts.value_or(Counts{});
    setCounts(shown.notes, shown.videos, shown.files);

    auto load = reported(c->lectureDetails(id), lcTeacherCourse, "lecture load", Report::Log);
    co_await std::move(load);
    if (!self || !c)
        co_return;
    // A failed load ends the opening: "Try again" runs it once more, nothing retries on its own.
    if (!held()) {
        setFailed(true);
        co_return;
    }
    // A page left meanwhile still starts them: each ends at its first tick.
    if (!m_reloadTicker && !m_countTicker)
        startTickers();
}

void DetailsLectureState::startTickers()
{
    // The callbacks hold a bare this, which works because this object owns both tickers and drops
    // them in its destructor.
    m_reloadTicker = Clock::instance().every(kReloadEvery, [this] { onReloadTick(); });
    m_countTicker = Clock::instance().every(kCountEvery, [this] { onCountTick(); });
    Q_EMIT timersChanged();
}

void DetailsLectureState::onReloadTick()
{
    // stop() only raises the flag; the ticker is let go here, up to 8 s later.
    if (m_stopped) {
        m_reloadTicker.reset();
        Q_EMIT timersChanged();
        return;
    }
    // Skips the tick while a reload is under way. A load begun at 8 s that takes 10 s makes the
    // tick at 16 s pass unused, and the one at 24 s loads again.
    if (!m_reloadIdle)
        return;
    detach(reloadOnce(), lcTeacherCourse, "lecture reload", Report::Log);
}

QCoro::Task<> DetailsLectureState::reloadOnce()
{
    QPointer<DetailsLectureState> self(this);
    QPointer<CourseTeacherController> c = m_controller;
    if (!c)
        co_return;
    // Cleared before the await so that ticks in between see it. The load's failure is absorbed by
    // reported(), so the flag is raised again after a failed load too; otherwise one failure would
    // end the timed reloads.
    setReloadIdle(false);
    auto load = reported(c->lectureDetails(m_lectureId, false), lcTeacherCourse, "timed lecture reload", Report::Log);
    co_await std::move(load);
    if (self)
        self->setReloadIdle(true);
}

void DetailsLectureState::onCountTick()
{
    // Each ticker ends at its own next tick, so tickersRunning() can stay true for a while after
    // stop().
    if (m_stopped) {
        m_countTicker.reset();
        Q_EMIT timersChanged();
        return;
    }
    // Ticks do not wait for each other; the last to end sets the counts.
    detach(readCounts(), lcTeacherCourse, "progress count", Report::Log);
}

QCoro::Task<> DetailsLectureState::refresh()
{
    QPointer<CourseTeacherController> c = m_controller;
    if (!c || m_lectureId <= 0)
        co_return;
    const int id = m_lectureId;
    auto header = reported(c->currentLectureDetails(id), lcTeacherCourse, "lecture header", Report::Log);
    co_await std::move(header);
    // The lecture load is started but not awaited, so refresh() finishes once the header is in.
    // After the await only locals are used, which is why the controller is the only pointer
    // checked.
    if (c)
        detach(c->lectureDetails(id), lcTeacherCourse, "lecture load", Report::Log);
}

void DetailsLectureState::startRefresh()
{
    QPointer<DetailsLectureState> self(this);
    // The pointer is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda at the first
    // suspension.
    detach(
        [](QPointer<DetailsLectureState> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            auto r = self->refresh();
            co_await std::move(r);
            // Also sent when refresh() returned at once for want of a lecture, so a waiting
            // pull-down is released in that case too.
            if (self)
                Q_EMIT self->refreshEnded();
        }(self),
        lcTeacherCourse, "lecture refresh", Report::Log);
}

// ---- taps ----

bool DetailsLectureState::tapVideo(int row)
{
    if (row < 0 || row >= m_videos.count())
        return false;
    const Video &video = m_videos.at(row);
    if (!lecturepage::videoOpens(video))
        return false;
    // Set before navigating, to mark that the lecture page stays open beneath the video; stop()
    // sets it back to true.
    constans().setClosingLecturePage(false);
    return Router::instance().toNamed(routes::videoWebView, {{QStringLiteral("url"), video.url->trimmed()},
                                                             {QStringLiteral("fromLecturePage"), true}});
}

QCoro::Task<bool> DetailsLectureState::openNote(int row)
{
    if (row < 0 || row >= m_notes.count())
        co_return false;
    QPointer<DetailsLectureState> self(this);
    // A copy, because a timed reload may refresh the list during the download and leave a
    // reference or the row number pointing at something else.
    const Note note = m_notes.at(row);
    Overlay::instance().showLoading();
    auto download = NoteDownload::fetch(note.id.value_or(0), note.url.value_or(QString()));
    const NoteDownload::Result file = co_await std::move(download);
    // Comes before both checks below, so the loading overlay goes away on failure and also when
    // the page is gone.
    Overlay::instance().closeLoading();
    if (!file.ok()) {
        showCustomSnackBar(translate(NoteDownload::kFailure));
        co_return false;
    }
    if (!self)
        co_return false;
    // Stored only after a successful download with the page still alive, so a failure keeps the
    // earlier path.
    m_pdfPath = file.path;
    Q_EMIT pdfPathChanged();
    co_return Router::instance().toNamed(routes::viewPdf,
                                         {{QStringLiteral("note"), note.toMap()}, {QStringLiteral("path"), m_pdfPath}});
}

void DetailsLectureState::tapNote(int row) { detach(openNote(row), lcTeacherCourse, "note opening", Report::Log); }

bool DetailsLectureState::tapOther(int row)
{
    if (row < 0 || row >= m_others.count())
        return false;
    const QString url = m_others.at(row).url.value_or(QString()).trimmed();
    if (!lecturepage::otherOpens(url)) {
        qCInfo(lcTeacherCourse) << "an other file without an http(s) address is not opened";
        return false;
    }
    const bool opened = UrlLauncher::instance().tryLaunch(url);
    // Overlays close whether or not the launch succeeded; the return value alone tells the
    // outcome.
    Overlay::instance().closeAll();
    return opened;
}

bool DetailsLectureState::openSubscribers()
{
    // The record handed on comes from the controller, so without this check the next page could
    // receive another lecture's record.
    if (!held())
        return false;
    return Router::instance().toNamed(routes::subscribers,
                                      {{QStringLiteral("record"), m_controller->currentLectureMap()},
                                       {QStringLiteral("word"), QStringLiteral("ClassCourse")}});
}

void DetailsLectureState::openAddSheet()
{
    if (!held())
        return;
    ContentSheets::openLectureAdd(m_controller->currentLectureMap());
}

void DetailsLectureState::stop()
{
    // The tickers are not dropped here; each sees the flag at its next tick and ends itself. An
    // opening still under way also runs to its end.
    m_stopped = true;
    Q_EMIT timersChanged();
    Overlay::instance().closeAll();
    constans().setClosingLecturePage(true);
}

void DetailsLectureState::leave()
{
    // The flags are set and the overlays closed before the route changes.
    stop();
    Router::instance().back();
}
