/*
 * Drives the two sections of the lecture page, the tabs and the description with comments, and the
 * small text rules their views use. Each section asks for a LectureLoad by lecture id; sections
 * that hold the same one share its requests, and the results land in the course controller, from
 * which both read. The tab section then turns taps into opening a video, note or quiz, or into the
 * subscribe dialog when the item is not bought. Sections and controllers can vanish while a
 * request is under way, so the coroutines hold guarded pointers and test them after waiting.
 */
#include "student/course/lecture/LectureSections.h"

#include "core/values/Constans.h"
#include "core/router/PageParts.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/RichText.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/course/blocks/CourseDialogs.h"
#include "student/course/lecture/NoteDownload.h"
#include "student/course/pages/CoursePageSupport.h"
#include "student/quizzes/QuizzeController.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSections, "pexa.lecture.sections")

namespace {
QuizzeController *quizController() { return ControllerRegistry::instance().ensure<QuizzeController>(); }

// Zero and negative ids both mean "not given" and fall back to the app-wide current lecture.
int lectureOr(int id) { return id > 0 ? id : constans().currentLectureId(); }

} // namespace

// ---- the shared load ----

LectureLoad::LectureLoad(CourseController *course, int lectureId)
    : QObject(course), m_course(course), m_lectureId(lectureId)
{}

// The load is a child of the course controller, so looking through its direct children is the
// whole lookup and no separate registry is kept. A null course or holder gives nullptr, which the
// callers take as nothing to load.
LectureLoad *LectureLoad::of(CourseController *course, int lectureId, QObject *holder)
{
    if (!course || !holder)
        return nullptr;
    LectureLoad *load = nullptr;
    for (LectureLoad *l : course->findChildren<LectureLoad *>(QString(), Qt::FindDirectChildrenOnly))
        if (l->m_lectureId == lectureId && !l->m_released)
            load = l;
    if (!load)
        load = new LectureLoad(course, lectureId);
    ++load->m_holders;
    // Each call counts one holder. With two sections the count is 2: the first one destroyed
    // leaves 1 and the load lives on, the second brings it to 0 and releases it. The load is the
    // context object, so the connection ends if the course controller deletes it first.
    connect(holder, &QObject::destroyed, load, [load] {
        if (--load->m_holders > 0)
            return;
        load->m_released = true;
        load->deleteLater();
    });
    return load;
}

QCoro::Task<> LectureLoad::start()
{
    QPointer<LectureLoad> self(this);
    // The first caller does the work. A caller that comes while it runs waits for the running flag
    // to drop; one that comes after the end sends the requests again.
    if (!m_running) {
        auto first = run();
        co_await std::move(first);
        co_return;
    }
    while (self && m_running)
        co_await qCoro(this, &LectureLoad::runningChanged);
}

void LectureLoad::retry()
{
    if (!m_failed || m_running)
        return;
    // Cleared before the new attempt so that views drop the error at once, and so that a second
    // failure is a change again and gets signalled.
    setFailed(false);
    detach(start(), lcSections, "lecture load", Report::Log);
}

QCoro::Task<> LectureLoad::run()
{
    QPointer<LectureLoad> self(this);
    QPointer<CourseController> course(m_course);
    if (!course)
        co_return;
    const int id = m_lectureId;
    // Set before the first wait: a second start() then sees the flag and joins instead of sending
    // the requests twice.
    setRunning(true);
    // Only a lecture that arrived counts: the controller keeps its record on a failure.
    bool arrived = false;
    const auto watch = connect(course, &CourseController::lectureDataChanged, this, [&arrived] { arrived = true; });
    auto details = reported(course->getLectureDetails(id, false), lcSections, "lecture load", Report::Log);
    const bool loaded = co_await std::move(details);
    if (!self)
        co_return;
    // The slot writes to a local variable by reference, so it is cut off as soon as the answer is
    // in. Later data changes must not count for this load.
    disconnect(watch);
    // Success takes three things: the call returned true, the controller announced new data
    // meanwhile, and the controller still exists.
    const bool ok = loaded && arrived && course;
    // The failed flag is updated before the signal, so a slot on lectureSettled reads the new
    // state. The load still counts as running at that moment.
    setFailed(!ok);
    Q_EMIT lectureSettled(ok);
    if (!ok || !course) {
        setRunning(false);
        co_return;
    }
    auto threads = reported(course->getCommentsByLecture(id), lcSections, "comments load", Report::Log);
    auto comments = co_await std::move(threads);
    if (!self)
        co_return;
    // When the threads could not be had, the controller's comments stay as they were and the load
    // does not become failed; that flag concerns the lecture alone.
    if (comments && course)
        course->setComments(std::move(*comments));
    setRunning(false);
}

void LectureLoad::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged();
}

void LectureLoad::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

// ---- tab section ----

LectureTabsState::LectureTabsState(QObject *parent)
    : QObject(parent), m_lectureId(0), m_isFavorite(false), m_inCart(false), m_course(lecture::courseController()),
      m_quizzes(quizController())
{
    lecture::ensureDeepLinking();
    // tabs() is computed on every read and stores nothing, so QML learns of new headers only
    // through this signal.
    connect(m_course, &CourseController::lectureDataChanged, this, &LectureTabsState::tabsChanged);
}

LectureTabsState::~LectureTabsState() { lecture::forcePortraitOrientation("lecture tabs"); }

// The numbers are fixed ids, not positions: a lecture with videos and other files but no quizzes
// gives 0 and 2. Notes have no header of their own.
QList<int> LectureTabsState::visibleTabs(const LectureDetailsModel &lecture)
{
    QList<int> out;
    if (!lecture.videos.isEmpty())
        out << 0;
    if (!lecture.quizzes.isEmpty())
        out << 1;
    if (!lecture.others.isEmpty())
        out << 2;
    return out;
}

QuizzeController *LectureTabsState::quizzes() const { return m_quizzes.data(); }

QObject *LectureTabsState::quizControllerObject() const { return m_quizzes.data(); }

QVariantList LectureTabsState::tabs() const
{
    QVariantList out;
    if (m_course)
        for (int t : visibleTabs(m_course->lectureData()))
            out << t;
    return out;
}

void LectureTabsState::start()
{
    if (m_course)
        m_course->setTabIndex(0);
}

QCoro::Task<> LectureTabsState::load()
{
    m_load = LectureLoad::of(m_course, lectureOr(m_lectureId), this);
    Q_EMIT lectureLoadChanged();
    if (!m_load)
        co_return;
    // Connected before start(), which runs at once up to its first wait. The connection outlasts
    // this call, so a successful retry refreshes the flags as well.
    connect(m_load, &LectureLoad::lectureSettled, this, [this](bool loaded) {
        if (loaded)
            flagsFromLecture();
    });
    auto load = m_load->start();
    co_await std::move(load);
}

void LectureTabsState::flagsFromLecture()
{
    if (!m_course)
        return;
    const auto &l = m_course->lectureData().lecture;
    setIsFavorite(l.isFavorite != 0);
    setInCart(l.inCart == 1);
}

void LectureTabsState::loadLater()
{
    // A zero timer fires once control is back in the event loop. With the section as context it is
    // dropped if the section is destroyed first.
    QTimer::singleShot(0, this, [this] { load(); });
}

// An index outside the current list is ignored, as the list may have changed since the view was
// drawn. The intro flag is cleared before the video opens.
void LectureTabsState::tapVideo(int index)
{
    if (!m_course || index < 0 || index >= m_course->lectureData().videos.size())
        return;
    if (m_course->lectureData().videos.at(index).isPurchased != 0) {
        m_course->setIsIntro(false);
        m_course->openVideoByIndex(index);
    } else {
        addLectureToCart();
    }
}

void LectureTabsState::tapNote(int index)
{
    if (!m_course || index < 0 || index >= m_course->lectureData().notes.size())
        return;
    openNote(m_course->lectureData().notes.at(index));
}

// The note is taken by value because the lecture data may be replaced during the download.
QCoro::Task<bool> LectureTabsState::openNote(Note note)
{
    QPointer<LectureTabsState> self(this);
    QPointer<CourseController> course(m_course);
    if (!course)
        co_return false;
    if (note.isPurchased == 0) {
        addLectureToCart();
        co_return false;
    }
    // Happens before the purchase test, so the current video is deselected for a note with a value
    // other than 0 or 1 too, though nothing opens then.
    course->setCurrentVideoIndex(-1);
    if (note.isPurchased != 1)
        co_return false;
    Overlay::instance().showLoading();
    auto download = NoteDownload::fetch(note.id.value_or(0), note.url.value_or(QString()));
    const NoteDownload::Result file = co_await std::move(download);
    Overlay::instance().closeLoading();
    if (!file.ok()) {
        showCustomSnackBar(NoteDownload::failureMessage());
        co_return false;
    }
    // The section and the controller are tested separately: if the section has gone but the
    // controller lives, the PDF page still opens.
    if (self)
        self->setLocalPdfPath(file.path);
    if (!course)
        co_return false;
    // The path and note are stored and the current video cleared before navigating, so the
    // controller is already up to date when the page is created.
    course->setNotePdfPath(file.path);
    course->setCurrentVideo(std::nullopt);
    course->setCurrentNote(note);
    Router::instance().toNamed(QString(routes::pdfScreen),
                               {{QStringLiteral("note"), note.toMap()}, {QStringLiteral("path"), file.path}});
    co_return true;
}

void LectureTabsState::tapQuiz(int index)
{
    if (!m_course || index < 0 || index >= m_course->lectureData().quizzes.size())
        return;
    QPointer<LectureTabsState> self(this);
    m_course->onTapQuizz(
        m_course->lectureData().quizzes.at(index),
        [self] {
            // The callback is handed to the controller, so it holds a guarded pointer and does
            // nothing once the section is gone.
            if (self)
                self->addLectureToCart();
        },
        m_quizzes);
}

// Puts nothing in the cart itself: it shows the subscribe dialog, and only when the lecture as a
// whole has purchase value 0. A locked item inside another lecture gets no dialog.
void LectureTabsState::addLectureToCart()
{
    if (!m_course)
        return;
    const auto &l = m_course->lectureData().lecture;
    if (l.isPurchased == 0)
        LectureRules::showSubscribeDialog(l.id.value_or(0), l.courseId.value_or(0));
}

// ---- description and comments section ----

LectureDescriptionState::LectureDescriptionState(QObject *parent)
    : QObject(parent), m_lectureId(0), m_course(lecture::courseController())
{
    quizController();
    lecture::ensureDeepLinking();
}

LectureDescriptionState::~LectureDescriptionState() { lecture::forcePortraitOrientation("lecture description"); }

QCoro::Task<> LectureDescriptionState::load()
{
    m_load = LectureLoad::of(m_course, lectureOr(m_lectureId), this);
    Q_EMIT lectureLoadChanged();
    if (!m_load)
        co_return;
    auto load = m_load->start();
    co_await std::move(load);
}

void LectureDescriptionState::loadLater()
{
    QTimer::singleShot(0, this, [this] { load(); });
}

void LectureDescriptionState::askTeacher(int lectureId, const QString &lectureTitle, bool bought)
{
    if (!bought) {
        // The course id comes from the loaded lecture, while the lecture id is the caller's.
        // Without a controller or a course id the dialog gets 0.
        const auto &l = m_course ? m_course->lectureData().lecture : models::lecture_details::Lecture{};
        LectureRules::showSubscribeDialog(lectureId, l.courseId.value_or(0));
        return;
    }
    // Stored before the navigation, so the name is already in place when the chat page starts.
    constans().setChatLectureName(lectureTitle);
    Router::instance().toNamed(QString(routes::chatMessages), {{QStringLiteral("lectureId"), lectureId},
                                                               {QStringLiteral("studentId"), QVariant()},
                                                               {QStringLiteral("isTeacher"), false},
                                                               {QStringLiteral("fromNotification"), false},
                                                               {QStringLiteral("title"), lectureTitle}});
}

// ---- text rules ----

QString LectureRules::descriptionHtml(const QString &text) { return RichText::fromServerHtml(text); }

bool LectureRules::openLink(const QString &link) { return RichText::openLink(link); }

bool LectureRules::hasArabic(const QString &text) { return RichText::hasArabic(text); }

// Matching is exact and case-sensitive; a null or unknown type falls through to the empty string.
QString LectureRules::previewIcon(const QVariant &type)
{
    const QString t = type.toString();
    if (t == QLatin1String("image"))
        return QStringLiteral("assets/images/img_msg.svg");
    if (t == QLatin1String("video"))
        return QStringLiteral("assets/images/vid_msg.svg");
    if (t == QLatin1String("voice"))
        return QStringLiteral("assets/images/aud_msg.svg");
    if (t == QLatin1String("doc"))
        return QStringLiteral("assets/images/doc_msg.svg");
    return {};
}

// A missing or null type means a text comment. For the rest the leading mark tells the view that
// the words name a kind of attachment; isMarked() and unmarked() depend on this same mark.
QString LectureRules::threadContent(const QVariantMap &comment)
{
    const QVariant type = comment.value(QStringLiteral("type"));
    if (type.isNull() || !type.isValid())
        return comment.value(QStringLiteral("message")).toString();
    return QStringLiteral("⌦") + translate(type.toString());
}

bool LectureRules::isMarked(const QString &content) { return content.startsWith(QStringLiteral("⌦")); }

// The mark is a single UTF-16 unit, so dropping one character removes exactly it.
QString LectureRules::unmarked(const QString &content) { return isMarked(content) ? content.mid(1) : content; }

double LectureRules::watchedShare(const QVariant &percentage)
{
    // 45 gives 0.45, 130 is held at 1 and -5 at 0. A value that is not a number converts to 0, an
    // empty bar.
    return std::clamp(percentage.toDouble() / 100.0, 0.0, 1.0);
}

// Only the last video without notes goes without a divider: (0, true) is false, while (2, true)
// and (0, false) are true.
bool LectureRules::dividerUnder(int notesCount, bool isLast) { return notesCount >= 1 || !isLast; }

void LectureRules::showSubscribeDialog(qint64 lectureId, qint64 courseId)
{
    // The ids are narrowed to int for the dialog, so they have to fit that range.
    CourseDialogs::instance().showSubscribeDialog(int(lectureId), int(courseId));
}

// The explanation video page of the quizzes shows this lecture section too.
PEXA_PAGE_PARTS(PagePart{QString::fromLatin1(parts::lectureDescriptionComments),
                         RouteTable::page(QStringLiteral("Pexa.Student.Course"),
                                          QStringLiteral("lecture/WindowsLectureDescriptionCommentsSection.qml"))})
