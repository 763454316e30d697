/*
 * Loads courses, sub-courses, lectures, comments and packages from the server, keeps the latest
 * copy, and holds the cart, favourite and watch marks on it in step with events from the rest of
 * the app. A typical load awaits a request, stores the record it could read, passes ids and the
 * cart count to the shared constants and then emits change signals, while a scope guard drops the
 * loading flags however the coroutine ends. Other work can run during an await, so several methods
 * copy ids first and compare them afterwards before they write. Catalogue and media events arrive
 * once onInit has run. Package countdowns are tied to row positions, so they stop before a first
 * page replaces the rows.
 */
#include "student/course/CourseController.h"

#include "core/values/Constans.h"
#include "core/listmodels/RowEdits.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ReadFailure.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "core/widgets/shared/AppBarRules.h"
#include "models/UserModels.h"
#include "student/catalogue/CardRoles.h"
#include "student/catalogue/CatalogueEvents.h"
#include "student/catalogue/CatalogueMarks.h"
#include "student/catalogue/ItemTypes.h"
#include "student/catalogue/CartActions.h"
#include "student/media/MediaRules.h"
#include "student/media/MediaSession.h"
#include "student/course/blocks/ContentRows.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcCourse, "pexa.course")

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }
LocalStorageService &storage() { return locator().get<LocalStorageService>(); }

bool signedIn() { return !storage().getFromDisk(QStringLiteral("token")).toString().isEmpty(); }

// The video page's result comes back after the page closed; the controller may
// have moved on to another lecture by then.
QCoro::Task<> reportFromVideoPage(QPointer<CourseController> self, QVariantMap arguments)
{
    auto page = Router::instance().toNamedForResult(QString(routes::videoWebViewWindows), std::move(arguments));
    const QVariant value = co_await std::move(page);
    const auto result = models::JsResult::fromVariant(value);
    // The pointer is null if the controller was destroyed while the page was open, and the result
    // is empty if the page handed back nothing readable. In both cases there is no progress to
    // report.
    if (!self || !result)
        co_return;
    auto report = self->saveDurationDesktop(*result);
    co_await std::move(report);
}
} // namespace

// A video index of -1 means that no video is chosen. The two loading flags start true, so a page
// opened before its first load shows as loading rather than as empty.
CourseController::CourseController(QObject *parent)
    : Controller(parent), m_isLoading(true), m_lectureLoading(true), m_commentsLoading(false), m_tabIndex(0),
      m_currentVideoIndex(-1), m_isIntro(true), m_videoCompleted(false), m_currentPage(0), m_isLastPage(false),
      m_notesOpacity(0), m_loadingMore(false), m_hasMorePackages(true), m_orientation(Qt::PortraitOrientation),
      m_countdowns([this](int position, std::chrono::seconds left) {
          // Each countdown tick writes the time left into the row at that position. The countdown
          // knows a position and not a package id, so it must not outlive the rows it was started
          // for.
          m_packageList.update(position, [left](models::home::Package &p) { p.remainingTime = left; });
      })
{
    m_contentRows = new ContentRows(this);
    cardroles::addCourseRoles(m_courseList);
    cardroles::addPackageRoles(m_packageList, {QByteArrayLiteral("remainingTime")},
                               [](const models::home::Package &p, QVariantMap &row) {
                                   // QML gets the time left as whole seconds, with -1 for a
                                   // package without a countdown. A package with 90 seconds left
                                   // gives 90, and 0 still means a countdown that has reached its
                                   // end.
                                   row.insert(QStringLiteral("remainingTime"),
                                              p.remainingTime ? qint64(p.remainingTime->count()) : qint64(-1));
                               });
    // The default cart operations go through sendCart. setCartOperations can replace both, and the
    // note methods call whatever is held here, so they do not depend on the real cart.
    m_cartAdd = [this](CartItem item) { return sendCart(true, std::move(item)); };
    m_cartRemove = [this](CartItem item) { return sendCart(false, std::move(item)); };
}

namespace {
// The player and PDF pages read the intro flag and the open note from the
// media session and tell it what happened there.
void followMedia(CourseController *course)
{
    auto &media = MediaSession::instance();
    const auto intro = [course] { MediaSession::instance().setIntro(course->isIntro()); };
    const auto note = [course] {
        // Without an open note, or with a note that has no id, the session is given 1 as the id.
        const auto &open = course->currentNote();
        MediaSession::instance().setNote(course->notePdfPath(), open && open->id ? int(*open->id) : 1);
    };
    // A note's path and its record change through separate signals, so both lead to the same
    // handler, which sends the pair again.
    QObject::connect(course, &CourseController::isIntroChanged, course, intro);
    QObject::connect(course, &CourseController::notePdfPathChanged, course, note);
    QObject::connect(course, &CourseController::currentNoteChanged, course, note);
    // The connections above cover later changes only. These two calls hand the present state to
    // the session, which may still hold values from another course controller.
    intro();
    note();
    QObject::connect(&media, &MediaSession::videoFinished, course, [course] {
        if (course->videoCompleted())
            Q_EMIT course->videoCompletedChanged(); // observers hear it again
        else
            course->setVideoCompleted(true);
    });
    // The last-page flag is set before the page number, so code that reacts to the page change
    // already sees the flag that belongs to it. changeWatchStateNote reads both later.
    QObject::connect(&media, &MediaSession::notePageChosen, course, [course](int page, bool last) {
        course->setIsLastPage(last);
        course->setCurrentPage(page);
    });
    // A signal handler cannot await, so the report runs detached, with its failures directed to
    // the course log category.
    QObject::connect(&media, &MediaSession::noteOpened, course, [course](qint64 id) {
        detach(course->changeWatchStateNote(id), lcCourse, "note report", Report::Log);
    });
}
} // namespace

CourseController::~CourseController() = default;

// The connections below use this object as context, so Qt drops them when the controller is
// destroyed, although the senders are shared instances that live on.
void CourseController::onInit()
{
    setTabIndex(0);
    connect(&AppBarRules::instance(), &AppBarRules::subscriptionCrumbChosen, this, [this] { setIsLoading(true); });
    auto &events = CatalogueEvents::instance();
    connect(&events, &CatalogueEvents::cartMarked, this,
            [this](int type, qint64 id, bool inCart) { followCartMark(type, id, inCart); });
    connect(&events, &CatalogueEvents::favouriteChanged, this, &CourseController::followFavourite);
    connect(&events, &CatalogueEvents::cartCleared, this, &CourseController::clearCartMarks);
    followMedia(this);
}

// The same item can be held in several places: a list row, the open course, or a lecture inside
// one of its blocks. The type decides which copies are searched, and a type other than these three
// changes nothing.
void CourseController::followCartMark(int type, qint64 id, bool inCart)
{
    const qint64 mark = inCart ? 1 : 0;
    const auto markIt = [mark](auto &r) { r.inCart = mark; };
    if (type == catalogue::Course) {
        rows::updateId(m_courseList, id, markIt);
        // An empty id equals no number, so an unloaded course is skipped. The second test avoids a
        // signal when the mark is already right; an unset mark differs from 0 and is therefore
        // written once.
        if (m_courseDetails.id == id && m_courseDetails.inCart != mark) {
            m_courseDetails.inCart = mark;
            Q_EMIT courseDetailsChanged();
        }
    } else if (type == catalogue::Package) {
        rows::updateId(m_packageList, id, markIt);
    } else if (type == catalogue::Lecture) {
        // The held course shows the lecture under any of its blocks.
        bool taken = false;
        // The search does not stop at the first match, since the lecture may sit in several
        // blocks. The changes are gathered in one flag, so a lecture found in three blocks still
        // causes one signal.
        for (auto *blocks : {&m_courseDetails.subCourses, &m_courseDetails.services})
            for (auto &block : *blocks)
                for (auto &l : block.classes)
                    if (l.id == id && l.inCart != mark) {
                        l.inCart = mark;
                        taken = true;
                    }
        if (taken)
            Q_EMIT courseDetailsChanged();
    }
}

// Follows favourites of courses alone, in the list and in the open course, with the same
// compare-before-emit rule as followCartMark.
void CourseController::followFavourite(int type, qint64 id, bool value)
{
    if (type != catalogue::Course)
        return;
    const qint64 mark = value ? 1 : 0;
    rows::updateId(m_courseList, id, [mark](auto &c) { c.isFavorite = mark; });
    if (m_courseDetails.id == id && m_courseDetails.isFavorite != mark) {
        m_courseDetails.isFavorite = mark;
        Q_EMIT courseDetailsChanged();
    }
}

void CourseController::clearCartMarks()
{
    const auto out = [](auto &r) { r.inCart = 0; };
    rows::updateAll(m_courseList, out);
    rows::updateAll(m_packageList, out);
}

void CourseController::setCartOperations(CartCall add, CartCall remove)
{
    m_cartAdd = std::move(add);
    m_cartRemove = std::move(remove);
}

// ---- records ----

void CourseController::setCourseDetails(CourseDetails d)
{
    m_courseDetails = std::move(d);
    Q_EMIT courseDetailsChanged();
}

void CourseController::setSubCourseDetails(SubCourseDetails d)
{
    m_subCourseDetails = std::move(d);
    Q_EMIT subCourseDetailsChanged();
}

void CourseController::setLectureData(LectureDetailsModel d)
{
    m_lectureData = std::move(d);
    Q_EMIT lectureDataChanged();
}

void CourseController::setComments(CommentThreads c)
{
    m_comments = std::move(c);
    Q_EMIT commentsChanged();
}

void CourseController::setCurrentVideo(std::optional<Video> v)
{
    m_currentVideo = std::move(v);
    Q_EMIT currentVideoChanged();
}

void CourseController::setCurrentNote(std::optional<Note> n)
{
    m_currentNote = std::move(n);
    Q_EMIT currentNoteChanged();
}

void CourseController::setAllCourses(models::home::AllCourses a)
{
    // The rows live in the list model and the other fields in m_allCourses. The exchange leaves an
    // empty list behind, so the courses are not kept twice and cannot drift apart.
    m_courseList.setRecords(std::exchange(a.courses, {}));
    m_allCourses = std::move(a);
}

models::home::AllCourses CourseController::allCourses() const
{
    // Puts the two halves back together from the model's current rows, so marks changed since the
    // load are included.
    models::home::AllCourses all = m_allCourses;
    all.courses = m_courseList.records();
    return all;
}

namespace {
// Plain values (ids, opacities) as a QML list.
template <class Range>
QVariantList plainList(const Range &values)
{
    QVariantList out;
    out.reserve(qsizetype(std::size(values)));
    for (const auto &v : values)
        out.append(QVariant::fromValue(v));
    return out;
}
} // namespace

QVariantList CourseController::attendancesMaps() const
{
    QVariantList out;
    for (const auto &a : m_attendances)
        out.append(a.toMap());
    return out;
}

QVariantList CourseController::commentsMaps() const
{
    QVariantList out;
    for (const auto &thread : m_comments) {
        QVariantList t;
        for (const auto &c : thread)
            t.append(c.toMap());
        // The explicit QVariant keeps the thread as one nested entry. Appending the list directly
        // would pick QList's overload for lists and flatten the threads into a single run of
        // comments.
        out.append(QVariant(t));
    }
    return out;
}

QVariantList CourseController::seenIntroVideosList() const { return plainList(m_seenIntroVideos); }

RecordListModel *CourseController::subCourseRows() { return m_contentRows->subCourses(); }

RecordListModel *CourseController::serviceRows() { return m_contentRows->services(); }

RecordListModel *CourseController::noteRows() { return m_contentRows->notes(); }

RecordListModel *CourseController::attendanceRows() { return m_contentRows->attendances(); }

QVariantList CourseController::subCoursesOpacityList() const { return plainList(m_subCoursesOpacity); }

QVariantList CourseController::servicesOpacityList() const { return plainList(m_servicesOpacity); }

void CourseController::takeCartCount(std::optional<qint64> count)
{
    // A reply without a count leaves the shared cart count as it is; a count of 0 is a real value
    // and is stored.
    if (count)
        constans().setCartCount(int(*count));
}

void CourseController::notifyAll() { Q_EMIT changed(); }

// ---- loads ----

QCoro::Task<bool> CourseController::getCourseDetails(int courseId)
{
    // The seen list is read again before the request, because changeIntroVideoSeenStatus at the
    // end compares the course with it and saves it with the new id added.
    auto seen = getSeenIntroVideosLocalStorage();
    co_await std::move(seen);
    setIsLoading(true);

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("device_number"), constans().deviceNumber());
    query.addQueryItem(QStringLiteral("auto_intro"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("system"), QStringLiteral("Windows"));
    const QString path = QStringLiteral("course/%1?").arg(courseId) + query.toString(QUrl::FullyEncoded);

    // Runs on each way out, including the early return for a failed load, so the page cannot stay
    // in its loading state.
    const auto done = finally([this] {
        setIsLoading(false);
        notifyAll();
    });
    std::exception_ptr caught;
    // The exception is put in caught instead of leaving this coroutine. The code below can then
    // tell a failed request from a refused or unreadable reply and choose the failure text to
    // match.
    auto request = reported(net().getwithTokenReply(path), lcCourse, "course load", Report::Log, caught);
    const std::optional<ApiReply> reply = co_await std::move(request);
    std::optional<CourseDetails> read;
    if (reply && reply->succeeded()) {
        auto r = reply->record<CourseDetails>();
        if (r.ok())
            read = std::move(*r.value);
    }
    if (!read) {
        // The page shows the course it asked for or none: never another course's
        // name, price or cart button. A failed reload of the same course keeps it.
        setCourseFailure(caught                ? readfailure::ofException(caught)
                         : !reply              ? QString()
                         : !reply->succeeded() ? readfailure::ofReply(*reply)
                                               : readfailure::unreadable());
        // With course 5 held and course 7 requested, a failure clears the page; with 7 already
        // held it stays. An empty id also differs from the requested one, so the signals go out
        // then too.
        if (m_courseDetails.id != qint64(courseId)) {
            m_courseDetails = CourseDetails{};
            m_attendances.clear();
            Q_EMIT courseDetailsChanged();
            Q_EMIT attendancesChanged();
        }
        co_return false;
    }
    setCourseFailure(QString());
    m_courseDetails = std::move(*read);
    // Known marks are laid over the fresh record before any signal goes out, so observers do not
    // first see the server's value and then a corrected one.
    CatalogueMarks::instance().apply(catalogue::Course, m_courseDetails);
    // The id in the reply wins; the requested one stands in when the reply has none.
    const int id = int(m_courseDetails.id.value_or(courseId));
    constans().setCurrentCourseId(id);
    m_attendances.clear();
    // Services with id 0 or -1 are attendance options and are copied to a list of their own. They
    // also stay among the services. A service with id 12, or with no id, is not copied.
    for (const auto &s : m_courseDetails.services)
        if (s.id && (*s.id == 0 || *s.id == -1))
            m_attendances.append(s);
    takeCartCount(m_courseDetails.cartCount);
    // Both signals wait until the course and its attendance options are filled, so a handler of
    // one can read the other and find the same course.
    Q_EMIT courseDetailsChanged();
    Q_EMIT attendancesChanged();
    // Comes after the signals, so the course shows without waiting for the save. The loading flag,
    // however, drops only when this await is over.
    auto mark = changeIntroVideoSeenStatus(id);
    co_await std::move(mark);
    co_return true;
}

// Lowers the loading flag at the end but does not raise it; a caller that wants the indicator on a
// reload sets it first. A failed or unreadable reply leaves the former sub-course in place.
QCoro::Task<> CourseController::getSubCourseDetails(int subCourseId)
{
    const auto done = finally([this] {
        setIsLoading(false);
        notifyAll();
    });
    auto request = net().getwithTokenReply(QStringLiteral("lectures_by_sub_course_id/%1").arg(subCourseId));
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!reply || !reply->succeeded())
        co_return;
    auto read = reply->record<SubCourseDetails>();
    if (!read.ok())
        co_return;
    m_subCourseDetails = std::move(*read.value);
    // A missing course id is passed on as 0, while a missing sub-course id falls back to the
    // requested one, which is known.
    constans().setCurrentCourseId(int(m_subCourseDetails.subCourse.courseId.value_or(0)));
    constans().setCurrentSubCourseId(int(m_subCourseDetails.subCourse.id.value_or(subCourseId)));
    takeCartCount(m_subCourseDetails.cartCount);
    Q_EMIT subCourseDetailsChanged();
}

QCoro::Task<> CourseController::getLectureDetails(int lectureId, bool hasLoader)
{
    // A caller can refresh the lecture without the page-wide indicator by passing false. The
    // lecture's own flag is raised in both cases, and both flags are lowered at the end.
    if (hasLoader)
        setIsLoading(true);
    setLectureLoading(true);
    const auto done = finally([this] {
        setIsLoading(false);
        setLectureLoading(false);
        notifyAll();
    });
    auto request = net().getwithTokenReply(QStringLiteral("lecture/%1").arg(lectureId));
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!reply || !reply->succeeded())
        co_return;
    auto read = reply->record<LectureDetailsModel>();
    if (!read.ok())
        co_return;
    m_lectureData = std::move(*read.value);
    const auto &l = m_lectureData.lecture;
    // These shared ids follow the lecture just stored. The lecture id falls back to the requested
    // one, but the course and sub-course ids have no such source and become 0.
    constans().setCurrentLectureId(int(l.id.value_or(lectureId)));
    constans().setCurrentCourseId(int(l.courseId.value_or(0)));
    constans().setCurrentSubCourseId(int(l.subCourseId.value_or(0)));
    takeCartCount(m_lectureData.cartCount);
    Q_EMIT lectureDataChanged();
}

// Hands the threads to the caller and does not store them; setComments does that. A failed request
// and a lecture without comments both give an empty list, so the caller cannot tell them apart.
QCoro::Task<CourseController::CommentThreads> CourseController::getCommentsByLecture(int lectureId)
{
    setCommentsLoading(true);
    const auto done = finally([this] { setCommentsLoading(false); });
    auto request = net().getwithTokenReply(QStringLiteral("comments_by_lecture/%1").arg(lectureId));
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!reply || !reply->succeeded())
        co_return CommentThreads{};
    auto read = reply->record<CommentThreads>();
    co_return read.ok() ? std::move(*read.value) : CommentThreads{};
}

QCoro::Task<> CourseController::refreshQuizzes()
{
    if (!m_lectureData.lecture.id)
        co_return;
    // Copied before the await, because the held lecture may be replaced while the request is under
    // way.
    const qint64 lectureId = *m_lectureData.lecture.id;
    auto request = net().getwithTokenReply(QStringLiteral("lecture/%1?quizz=1").arg(lectureId));
    const std::optional<ApiReply> reply = co_await std::move(request);
    // A reply for a lecture that is no longer held is dropped, or its quizzes would appear under
    // another lecture.
    if (reply && reply->succeeded() && m_lectureData.lecture.id == lectureId) {
        auto read = reply->record<LectureDetailsModel>();
        if (read.ok()) {
            // Only the quizzes are taken from the reply. Watch and cart marks changed on the held
            // lecture in the meantime are kept.
            m_lectureData.quizzes = std::move(read.value->quizzes);
            Q_EMIT lectureDataChanged();
        }
    }
    notifyAll();
}

// Returns the page to its intro state with no video or note open and the reading position at the
// start. The loaded course and lecture stay, so nothing has to be fetched again.
void CourseController::resetData()
{
    setIsIntro(true);
    setCurrentVideo(std::nullopt);
    setCurrentVideoIndex(-1);
    m_watch.dropPlayer();
    setCurrentNote(std::nullopt);
    setIsLastPage(false);
    setCurrentPage(0);
    setVideoCompleted(false);
}

// ---- seen intro videos ----

QCoro::Task<> CourseController::getSeenIntroVideosLocalStorage()
{
    // Observers hear the cleared list first and then, if anything is stored, the filled one.
    // Nothing is awaited here, so no other work runs between the two.
    m_seenIntroVideos.clear();
    Q_EMIT seenIntroVideosChanged();
    const auto stored = storage().getFirstTimeIntroVideos();
    if (!stored.isEmpty())
        setSeenIntroVideos(stored);
    co_return;
}

void CourseController::setSeenIntroVideos(const QList<std::optional<int>> &ids)
{
    m_seenIntroVideos.clear();
    // Stored entries can be empty; these are dropped, so the list in memory holds plain ids.
    for (const auto &id : ids)
        if (id)
            m_seenIntroVideos.append(*id);
    Q_EMIT seenIntroVideosChanged();
}

QCoro::Task<> CourseController::changeIntroVideoSeenStatus(int courseId)
{
    // Keeps an id from being added twice and spares the save for a course already seen.
    if (m_seenIntroVideos.contains(courseId))
        co_return;
    m_seenIntroVideos.append(courseId);
    // The whole list is saved, not just the new id: with 3 and 5 seen, opening course 9 stores 3,
    // 5, 9. The reload that follows brings memory back in line with storage and tells observers.
    auto save = storage().saveSeenStory(QStringLiteral("seen_videos"), m_seenIntroVideos);
    co_await std::move(save);
    auto reload = getSeenIntroVideosLocalStorage();
    co_await std::move(reload);
}

// ---- watch tracking ----

QCoro::Task<> CourseController::openVideoByIndex(int index)
{
    // The completed flag and the index change before any check, so they also change when the index
    // is out of range or the video is not purchased. The current video is then left as it was.
    setVideoCompleted(false);
    setCurrentVideoIndex(index);
    if (index < 0 || index >= m_lectureData.videos.size())
        co_return;
    // A copy, since the lecture and its list of videos may be replaced while the video page is
    // open.
    const Video video = m_lectureData.videos.at(index);
    if (video.isPurchased.value_or(0) != 1)
        co_return;
    setCurrentVideo(video);
    // A video without this field still becomes the current one, but no page is opened for it here.
    if (!video.vimeoUri)
        co_return;
    const QVariantMap arguments{{QStringLiteral("url"), video.url.value_or(QString())},
                                {QStringLiteral("video"), QVariant::fromValue(video)},
                                {QStringLiteral("copyrightJs"), m_courseDetails.showCopyrightJs}};
    // Not awaited: this completes once the page is pushed, the report follows its close.
    reportFromVideoPage(QPointer<CourseController>(this), arguments);
}

QCoro::Task<> CourseController::saveDurationDesktop(models::JsResult result)
{
    // The page's result carries no video id that is used here, so the report is filed under the
    // current video. Without one there is nothing to attach it to.
    if (!m_currentVideo || !m_currentVideo->id)
        co_return;
    QString watched = result.watched;
    // The watched value can arrive with quotation marks around it, as a JSON string does; "42" in
    // quotes becomes plain 42.
    watched.remove(QLatin1Char('"'));
    // Not awaited: a QCoro task starts when it is called and goes on after its handle is dropped,
    // so this method can finish before the server answers.
    changeWatchPercentage(watched, *m_currentVideo->id, result.completed);
}

QCoro::Task<> CourseController::changeWatchPercentage(QString watched, qint64 videoId, int completed)
{
    auto report = m_watch.changeWatchPercentage(std::move(watched), videoId, completed);
    const std::optional<QJsonObject> data = co_await std::move(report);
    // The video is looked up by id after the await, in whatever list is held by then. The signal
    // goes out only if the report was applied to it.
    if (data && WatchTracker::applyVideoReport(m_lectureData.videos, videoId, *data))
        Q_EMIT lectureDataChanged();
    notifyAll();
}

QCoro::Task<> CourseController::saveDuration(QObject *)
{
    setVideoCompleted(false);
    if (!m_currentVideo) {
        // With no video open, the open note's reading position is reported instead, provided the
        // note has an id and a token is stored.
        if (m_currentNote && m_currentNote->id && signedIn())
            changeWatchStateNote(*m_currentNote->id);
        co_return;
    }
    if (m_currentVideo->vimeoUri)
        constans().setRoleId(storage().getFromDisk(QStringLiteral("role_id")).toInt());
}

QCoro::Task<> CourseController::changeWatchStateNote(qint64 noteId)
{
    BotToastOverride();
    // Copied before the await, so what is done with the answer matches what was sent even if the
    // reader turns a page meanwhile.
    const bool lastPage = m_isLastPage;
    // On the last page no page number is sent; otherwise the current one is. Leaving at page 4
    // sends 4 and does not mark the note as watched.
    auto report = m_watch.changeWatchStateNote(noteId, lastPage ? std::nullopt : std::optional<int>(m_currentPage));
    if (co_await std::move(report)) {
        if (lastPage) {
            for (auto &n : m_lectureData.notes)
                if (n.id == noteId)
                    n.isWatched = 1;
            Q_EMIT lectureDataChanged();
        }
        // The position is reset only after an accepted report. After a refused one it is kept, so
        // a later report can still send it.
        setIsLastPage(false);
        setCurrentPage(0);
    }
    closeAllLoading();
    notifyAll();
}

QCoro::Task<> CourseController::stopVideo() { co_return; }

int CourseController::getSecondsFromStringDuration(const QString &text) { return media::secondsFromDuration(text); }

QString CourseController::formatDuration(int seconds) { return WatchTracker::formatDuration(seconds); }

QCoro::Task<> CourseController::watchOtherFile(qint64 otherFileId)
{
    auto report = m_watch.watchOtherFile(otherFileId);
    if (co_await std::move(report)) {
        // Searches by id after the await, so a list replaced in the meantime cannot lead to the
        // wrong file being marked.
        for (auto &o : m_lectureData.others)
            if (o.id == otherFileId)
                o.isWatched = 1;
        Q_EMIT lectureDataChanged();
    }
    notifyAll();
}

// ---- in-cart corrections ----

void CourseController::updateCourseCart(int courseId)
{
    rows::updateId(m_courseList, qint64(courseId), [](auto &c) { c.inCart = 1; });
    notifyAll();
}

void CourseController::updateCourseDet()
{
    // The course is now in the cart as a whole, so the separate marks on its blocks are taken off.
    m_courseDetails.inCart = 1;
    for (auto &s : m_courseDetails.subCourses)
        s.inCart = 0;
    for (auto &s : m_courseDetails.services)
        s.inCart = 0;
    Q_EMIT courseDetailsChanged();
    notifyAll();
}

void CourseController::updateCourseAfterRemove()
{
    for (auto &s : m_courseDetails.services)
        if (s.inCart == 1)
            s.inCart = 0;
    Q_EMIT courseDetailsChanged();
    notifyAll();
}

// The same rule one level down: the sub-course is marked as a whole and its lectures lose their
// own marks.
void CourseController::updateSubDetCart()
{
    m_subCourseDetails.inCart = 1;
    for (auto &l : m_subCourseDetails.lectures)
        l.inCart = 0;
    Q_EMIT subCourseDetailsChanged();
    notifyAll();
}

// Looks in both block lists, since the caller gives an id without saying which list it belongs to.
// An unknown id changes no mark, but observers are still notified.
void CourseController::updateSubCourseCart(int subCourseId, int value)
{
    for (auto *list : {&m_courseDetails.subCourses, &m_courseDetails.services})
        for (auto &s : *list)
            if (s.id == subCourseId)
                s.inCart = value;
    Q_EMIT courseDetailsChanged();
    notifyAll();
}

void CourseController::updateLecture(int lectureId, int position, bool isService, int value)
{
    // The position counts within the list chosen by isService, so the same number means a
    // different block in each. Out of range, no lecture is touched.
    auto &list = isService ? m_courseDetails.services : m_courseDetails.subCourses;
    if (position >= 0 && position < list.size()) {
        for (auto &l : list[position].classes)
            if (l.id == lectureId)
                l.inCart = value;
        Q_EMIT courseDetailsChanged();
    }
    notifyAll();
}

void CourseController::updateLectureDet(int value)
{
    m_lectureData.lecture.inCart = value;
    Q_EMIT lectureDataChanged();
    notifyAll();
}

void CourseController::updatsubAtt(int value)
{
    // The id shows whether a sub-course has been loaded; without one the value is not stored.
    if (m_subCourseDetails.subCourse.id) {
        m_subCourseDetails.subCourse.inCartAttendance = value;
        Q_EMIT subCourseDetailsChanged();
    }
    notifyAll();
}

void CourseController::sddr() { notifyAll(); }

void CourseController::markPackages(std::optional<qint64> packageId, qint64 value)
{
    // Without an id the value goes to every package in the list; with one, only to the matching
    // rows.
    rows::updateWhere(
        m_packageList, [&packageId](const auto &p) { return !packageId || p.id == packageId; },
        [value](auto &p) { p.inCart = value; });
}

void CourseController::updateFav(const QString &courseId, int)
{
    bool ok = false;
    const qint64 id = courseId.toLongLong(&ok);
    // Text that is not a whole number changes no row. Otherwise the mark is flipped, not set: 1
    // becomes 0, and 0 or an unset mark becomes 1, so calling this twice restores it.
    if (ok)
        rows::updateId(m_courseList, id, [](auto &c) { c.isFavorite = c.isFavorite == 1 ? 0 : 1; });
    notifyAll();
}

// ---- printed notes to the cart ----

// The notes go through the cart operations every cart button uses: the overlay,
// the "added" bar, the other-university alert on a 407, the marks and the badge.
QCoro::Task<bool> CourseController::sendCart(bool add, CartItem item)
{
    CartActions *home = catalogue::cartActions(true);
    // Without cart actions to call, the operation counts as refused, and the callers then leave
    // their marks unchanged.
    if (!home)
        co_return false;
    CartOptions options;
    options.fromCourse = true;
    // A negative index means that the item is not a single note, so the option stays unset.
    if (item.noteIndex >= 0)
        options.noteIndex = item.noteIndex;
    if (add) {
        // An item without a context of its own uses this controller.
        auto task = home->addToCartNew(item.id, item.type, item.context ? item.context : this, item.name, options);
        const bool added = co_await std::move(task);
        co_return added;
    }
    auto task = home->removeFromCart(item.id, item.type, options);
    const bool removed = co_await std::move(task);
    co_return removed;
}

QCoro::Task<> CourseController::onAddNoteToCart(QObject *context, int noteIndex)
{
    if (noteIndex < 0 || noteIndex >= m_courseDetails.notes.size()) {
        notifyAll();
        co_return;
    }
    // The course id and the note are copied before the await. They are the reference for checking
    // afterwards that the same note still sits at the same index.
    const auto courseId = m_courseDetails.id;
    const auto note = m_courseDetails.notes.at(noteIndex);
    const bool inCart = note.inCart.value_or(0) != 0;
    CartItem item{note.id.value_or(0), kTypeSubCourse, note.name.translated(), context, noteIndex};
    auto call = inCart ? m_cartRemove(std::move(item)) : m_cartAdd(std::move(item));
    const bool accepted = co_await std::move(call);
    // Another course may have been loaded meanwhile: then its notes are not ours to mark.
    auto &notes = m_courseDetails.notes;
    // Marks are written only if the cart accepted the change, the same course is held, the index
    // still fits and the same note is there. A reload that reordered the notes fails the last
    // test.
    if (accepted && m_courseDetails.id == courseId && noteIndex < notes.size() && notes[noteIndex].id == note.id) {
        if (inCart) {
            notes[noteIndex].inCart = 0;
            // Once one note is out, the set as a whole is no longer in the cart.
            m_courseDetails.notesInCart = 0;
        } else {
            notes[noteIndex].inCart = 1;
            bool all = true;
            // The set counts as in the cart when no note is left to buy. With one note purchased
            // and two in the cart it becomes 1; a single note that is neither makes it 0.
            for (const auto &n : notes)
                if (n.inCart.value_or(0) == 0 && n.isPurchased.value_or(0) == 0)
                    all = false;
            m_courseDetails.notesInCart = all ? 1 : 0;
        }
    }
    // Sent after a refusal too, so that a button which changed on the click is drawn again from
    // the unchanged record.
    Q_EMIT courseDetailsChanged();
    notifyAll();
}

QCoro::Task<> CourseController::onAddTotalNotes(QObject *context)
{
    const auto courseId = m_courseDetails.id;
    // The set's own mark decides between adding and removing, so notes that are in the cart one by
    // one do not turn this into a removal.
    const bool inCart = m_courseDetails.notesInCart.value_or(0) != 0;
    CartItem item{courseId.value_or(0), kTypeNotes, inCart ? QString() : Translation::instance().t("items"), context};
    auto call = inCart ? m_cartRemove(std::move(item)) : m_cartAdd(std::move(item));
    const bool accepted = co_await std::move(call);
    if (accepted && m_courseDetails.id == courseId) {
        const qint64 value = inCart ? 0 : 1;
        m_courseDetails.notesInCart = value;
        // The notes follow the set in both directions, so the single buttons agree with the one
        // for the whole set.
        for (auto &n : m_courseDetails.notes)
            n.inCart = value;
    }
    Q_EMIT courseDetailsChanged();
    notifyAll();
}

// ---- expand and collapse ----

namespace {
bool flip(QList<double> &list, int index)
{
    if (index < 0 || index >= list.size())
        return false;
    // Any value other than 0 counts as open and collapses to 0, so the list ends up with 0 or 1 at
    // this index.
    list[index] = list[index] == 0 ? 1 : 0;
    return true;
}
} // namespace

void CourseController::onChaangeOpacityValue(int index)
{
    if (flip(m_subCoursesOpacity, index))
        Q_EMIT subCoursesOpacityChanged();
}

void CourseController::onChaangeServisesOpacityValue(int index)
{
    if (flip(m_servicesOpacity, index))
        Q_EMIT servicesOpacityChanged();
}

void CourseController::onChaangeNoteOpacityValue() { setNotesOpacity(m_notesOpacity == 0 ? 1 : 0); }

void CourseController::resetOpacities()
{
    // Gives each block a collapsed entry. The loads above do not do this, so it has to be called
    // after a course with other blocks arrives; until then an index past the old size is ignored
    // by flip.
    m_subCoursesOpacity = QList<double>(m_courseDetails.subCourses.size(), 0);
    m_servicesOpacity = QList<double>(m_courseDetails.services.size(), 0);
    Q_EMIT subCoursesOpacityChanged();
    Q_EMIT servicesOpacityChanged();
}

// ---- attendance upgrade ----

QString CourseController::attendanceType(qint64 optionId)
{
    return optionId == 0 ? QStringLiteral("Attendance") : QStringLiteral("GoldenAttendance");
}

QCoro::Task<> CourseController::upgradeAttendanceAt(int index, std::function<QCoro::Task<>()> onReturn)
{
    if (index < 0 || index >= m_attendances.size())
        co_return;
    // A copy, because the list can be cleared by a reload while the checkout page is open.
    const auto option = m_attendances.at(index);
    const QString price = option.price.value_or(QString());
    // The price text is turned into a number for the checkout: "150.50" becomes 150.5. A missing
    // or unreadable price gives 0.
    auto upgrade = upgradeAttendance(attendanceType(option.id.value_or(0)), price, int(m_courseDetails.id.value_or(0)),
                                     price.toDouble(), std::move(onReturn));
    co_await std::move(upgrade);
}

QCoro::Task<> CourseController::upgradeAttendance(QString type, QString, int courseId, double price,
                                                  std::function<QCoro::Task<>()> onReturn)
{
    // Closes the open video or note and clears the reading position before the checkout page takes
    // over.
    resetData();
    // What the checkout page registers, made here so that it outlives the page.
    if (const RouteDef *checkout = RouteTable::instance().find(QString(routes::confirmation));
        checkout && checkout->binding)
        checkout->binding();
    const QVariantMap arguments{{QStringLiteral("type"), type},
                                {QStringLiteral("fromLocked"), true},
                                {QStringLiteral("fromUpgrade"), true},
                                {QStringLiteral("courseId"), courseId},
                                {QStringLiteral("amount"), QString::number(price)}};
    // The checkout can stay open for long, and the controller may be destroyed in that time. If
    // so, the callback is not run.
    QPointer<CourseController> self(this);
    auto page = Router::instance().toNamedForResult(QString(routes::confirmation), arguments);
    co_await std::move(page);
    if (!self || !onReturn)
        co_return;
    // onReturn was taken by value and lives in this coroutine's frame. A coroutine lambda needs
    // its captures until it ends, so the callback must stay alive through this await.
    auto back = onReturn();
    co_await std::move(back);
}

// ---- paged lists ----

QString CourseController::levelQuery(int page) const
{
    const auto &c = constans();
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("first_category_id"), QString::number(c.sectionData.id.value_or(0)));
    q.addQueryItem(QStringLiteral("second_category_id"), QString::number(c.unvData.id.value_or(0)));
    q.addQueryItem(QStringLiteral("third_category_id"), QString::number(c.subjectData.id.value_or(0)));
    q.addQueryItem(QStringLiteral("limit"), QString::number(kPageSize));
    // The offset sent is the page number itself and not a count of rows, so page 2 gives offset=2
    // whatever the page size. A category that has not been chosen is sent as 0.
    q.addQueryItem(QStringLiteral("offset"), QString::number(page));
    return q.toString(QUrl::FullyEncoded);
}

QCoro::Task<> CourseController::getCourses(int page, bool fromfav)
{
    // The first page raises the main indicator unless the favourites ask for a quiet reload; later
    // pages raise the loading-more flag instead, so the rows already shown stay in view.
    if (!fromfav && page == 0)
        setIsLoading(true);
    if (page > 0)
        setLoadingMore(true);
    const auto done = finally([this] { endListLoad(); });
    auto request = net().getwithTokenReply(QStringLiteral("courses?") + levelQuery(page));
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!reply || !reply->succeeded())
        co_return;
    auto read = reply->record<models::home::AllCourses>();
    if (!read.ok())
        co_return;
    // Known marks go onto the records before they reach the model, so new rows appear with the
    // right cart and favourite state.
    CatalogueMarks::instance().applyAll(catalogue::Course, read.value->courses);
    QList<models::home::Course> courses = std::exchange(read.value->courses, {});
    if (page == 0) {
        // The same first page changes its rows in place; other rows replace the list (and its paging).
        m_allCourses = std::move(*read.value);
        m_courseList.refresh(std::move(courses));
    } else {
        // A later page adds its rows and updates the total. The other fields remain those of the
        // first page.
        m_allCourses.totalCourses = read.value->totalCourses;
        m_courseList.append(courses);
    }
}

// Shared ending of both list loads. It lowers both flags whichever of them was raised, so it fits
// first and later pages alike.
void CourseController::endListLoad()
{
    setLoadingMore(false);
    closeAllLoading();
    setIsLoading(false);
    notifyAll();
}

QCoro::Task<> CourseController::getPackages(int page, bool fromSeeAll)
{
    setIsLoading(true);
    if (page > 0)
        setLoadingMore(true);
    const auto done = finally([this] { endListLoad(); });
    auto request = net().getwithTokenReply(QStringLiteral("packages?") + levelQuery(page));
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (!reply || !reply->succeeded())
        co_return;
    auto read = reply->record<QList<models::home::Package>>();
    if (!read.ok())
        co_return;
    CatalogueMarks::instance().applyAll(catalogue::Package, *read.value);
    // The old countdowns address positions of the old list: they go with it.
    if (page == 0) {
        stopAllCountdowns();
        QList<models::home::Package> packages = std::move(*read.value);
        // Old values are cleared first, so a row shows -1 until a countdown starts for it.
        for (auto &p : packages)
            p.remainingTime.reset();
        m_packageList.refresh(std::move(packages));
        setHasMorePackages(true);
        // A first page starts countdowns only for the see-all view, while later pages start them
        // in any case.
        if (fromSeeAll)
            startCountdownsFrom(0);
    } else if (read.value->isEmpty()) {
        // An empty later page marks the end of the list. The rows and their running countdowns are
        // left alone.
        setHasMorePackages(false);
    } else {
        // Taken before the append, so it is the position of the first new row. With 10 rows held
        // and 5 arriving, countdowns start for rows 10 to 14 and those of rows 0 to 9 go on.
        const int first = m_packageList.count();
        m_packageList.append(*read.value);
        startCountdownsFrom(first);
    }
    setStopPackageTimers(false);
}

void CourseController::startCountdownsFrom(int first)
{
    // Packages without an expiry are passed over and keep no remaining time.
    for (int i = first; i < m_packageList.count(); ++i)
        if (const auto &expiry = m_packageList.at(i).expiredAt)
            startTimers(*expiry, i);
}

void CourseController::startTimers(const QString &expiry, int position)
{
    if (position < 0 || position >= m_packageList.count())
        return;
    const auto from = m_countdowns.start(position, expiry);
    // An empty result means that the expiry text could not be read. The package stays in the list
    // without a countdown, and the log names its position.
    if (!from) {
        qCWarning(lcCourse) << "package" << position << "has an unreadable expiry:" << expiry;
        return;
    }
    // The starting value is written at once, so the row does not wait for the first tick to show
    // its time.
    m_packageList.update(position, [from](models::home::Package &p) { p.remainingTime = from; });
}

void CourseController::stopAllCountdowns() { m_countdowns.stop(); }

void CourseController::setStopPackageTimers(bool stop)
{
    // Stopping comes before the comparison, so a repeated true still ends countdowns started since
    // the flag was set. A false does not restart any; that is left to startCountdownsFrom.
    if (stop)
        stopAllCountdowns();
    if (m_stopPackageTimers == stop)
        return;
    m_stopPackageTimers = stop;
    Q_EMIT stopPackageTimersChanged();
}

int CourseController::runningCountdowns() const { return m_countdowns.running(); }
