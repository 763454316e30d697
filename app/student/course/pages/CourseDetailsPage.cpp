/*
 * Holds the state of a course page and runs its flow: loading, choosing a lecture, playing videos,
 * opening the chat and leaving. setArguments() has to come before start(), whose coroutine loads
 * the course and passes the result to loadStep(), which turns the requested ids into list
 * positions. Those positions live in the state object, and its change signals are gathered into
 * selectionChanged, from which the favourite flag of the shown lecture follows. The course data
 * itself sits in a controller obtained from outside, so the page resets it on opening and on
 * disposal.
 */
#include "student/course/pages/CourseDetailsPage.h"

#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "student/course/CourseController.h"
#include "student/course/blocks/CourseDialogs.h"
#include "student/course/pages/CoursePageRules.h"
#include "student/course/pages/CoursePageSupport.h"
#include "student/media/MediaRules.h"

#include <QGuiApplication>
#include <QTimer>

namespace {
LocalStorageService &storage() { return locator().get<LocalStorageService>(); }
// An empty stored token marks a visitor, whom chat() sends to the subscribe dialog.
bool visitor() { return storage().getFromDisk(QStringLiteral("token")).toString().isEmpty(); }
} // namespace

// ---- page state ----

CourseDetailsState::CourseDetailsState(QObject *parent)
    : QObject(parent), m_isFavorite(false), m_lectureShown(false), m_barHidden(false), m_contentsHighlighted(true),
      m_inCart(false), m_groupIndex(-1), m_lectureIndex(-1), m_groupKind(1), m_scrollY(0),
      m_course(lecture::courseController())
{}

CourseDetailsState::~CourseDetailsState() { dispose(); }

// Called at the end of the start-up. It connects at most once, and not after dispose(), so a load
// that finishes late can't hook a closed page up again.
void CourseDetailsState::observeLifecycle()
{
    if (m_lifecycle || m_disposed)
        return;
    m_lifecycle =
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CourseDetailsState::applicationStateChanged);
    Q_EMIT observingLifecycleChanged();
}

// Runs once, whether called directly or from the destructor. The flag is set first, so that a call
// made back into the object by the reset below returns at once.
void CourseDetailsState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_course)
        m_course->resetData();
    lecture::forcePortraitOrientation("course page");
    if (m_lifecycle) {
        disconnect(m_lifecycle);
        m_lifecycle = {};
        Q_EMIT observingLifecycleChanged();
    }
}

// ---- page flow ----

CourseDetailsFlow::CourseDetailsFlow(QObject *parent)
    : QObject(parent), m_lectureFavorite(false), m_state(new CourseDetailsState(this))
{
    connect(m_state, &CourseDetailsState::applicationStateChanged, this, &CourseDetailsFlow::applicationStateChanged);
    connect(m_state, &CourseDetailsState::groupIndexChanged, this, &CourseDetailsFlow::selectionChanged);
    connect(m_state, &CourseDetailsState::lectureIndexChanged, this, &CourseDetailsFlow::selectionChanged);
    connect(m_state, &CourseDetailsState::groupKindChanged, this, &CourseDetailsFlow::selectionChanged);
    connect(m_state, &CourseDetailsState::lectureShownChanged, this, &CourseDetailsFlow::selectionChanged);
    if (auto *c = course()) {
        connect(c, &CourseController::courseDetailsChanged, this, &CourseDetailsFlow::selectionChanged);
        connect(c, &CourseController::lectureDataChanged, this, &CourseDetailsFlow::takeLectureFavorite);
    }
    // The favourite flag is taken both on a new selection and on new lecture data, because either
    // of the two can come last.
    connect(this, &CourseDetailsFlow::selectionChanged, this, &CourseDetailsFlow::takeLectureFavorite);
}

void CourseDetailsFlow::takeLectureFavorite()
{
    const CourseController *c = course();
    const int shown = selectedLectureId();
    // The controller may still hold the lecture chosen before, so its flag counts only when the
    // ids match. The test for a positive id leaves out -1, which stands for no selection.
    if (c && shown > 0 && c->lectureData().lecture.id == shown)
        setLectureFavorite(c->lectureData().lecture.isFavorite != 0);
}

CourseDetailsFlow::~CourseDetailsFlow() = default;

CourseController *CourseDetailsFlow::course() const { return m_state ? m_state->course() : nullptr; }

void CourseDetailsFlow::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_routeCourseId = coursepages::givenInt(arguments, "id").value_or(-1);
    const auto sub = coursepages::givenInt(arguments, "subCourseId");
    // Kept apart from the id, because a subCourseId given as -1 and a missing one look the same
    // afterwards, and startUp() treats them differently.
    m_subCourseGiven = sub.has_value();
    m_subCourseId = sub.value_or(-1);
    m_lectureId = coursepages::givenInt(arguments, "lectureId").value_or(-1);
    m_fromSeeAll = arguments.value(QStringLiteral("fromSeeAll")).toBool();
    Q_EMIT argumentsChanged();
}

// Turns the selected positions into a lecture id: kind 1 looks in subCourses, any other kind in
// services. With kind 1, group 0 and lecture 2 it is the id of the third class in the first
// subcourse. Positions are checked here against the current lists, since they are stored unchecked
// and the lists can change on a load; -1 means nothing valid is selected.
int CourseDetailsFlow::selectedLectureId() const
{
    const CourseController *c = course();
    if (!c || !m_state)
        return -1;
    const auto &d = c->courseDetails();
    const auto &groups = m_state->groupKind() == 1 ? d.subCourses : d.services;
    const int g = m_state->groupIndex(), l = m_state->lectureIndex();
    if (g < 0 || g >= groups.size() || l < 0 || l >= groups.at(g).classes.size())
        return -1;
    return int(groups.at(g).classes.at(l).id.value_or(-1));
}

// The timer is bound to this object, so nothing runs if the flow is destroyed first.
void CourseDetailsFlow::start(double windowWidth, double windowHeight)
{
    // After the page's first frame.
    QTimer::singleShot(0, this, [this, window = QSizeF(windowWidth, windowHeight)] { startUp(window); });
}

QCoro::Task<> CourseDetailsFlow::startUp(QSizeF window)
{
    // The flow can be destroyed while a load is awaited, so self is tested after each co_await
    // before a member is touched.
    QPointer<CourseDetailsFlow> self(this);
    CourseController *c = course();
    if (!c)
        co_return;
    c->resetData();
    c->setOrientation(window.width() > window.height() ? Qt::LandscapeOrientation : Qt::PortraitOrientation);
    c->setIsLoading(true);
    qCInfo(lcCoursePages) << "course page opened with" << m_routeCourseId << m_subCourseId << m_lectureId;
    // Opened with nothing but a lecture id, the page doesn't know the subcourse yet. The lecture
    // is loaded first to learn it, since loadStep() needs both ids to find the lecture.
    if (!m_subCourseGiven && m_routeCourseId < 0 && m_lectureId != -1) {
        auto lecture =
            reported(c->getLectureDetails(m_lectureId, true), lcCoursePages, "course page load", Report::Log);
        const bool arrived = co_await std::move(lecture);
        if (!arrived || !self)
            co_return;
        m_subCourseId = int(c->lectureData().lecture.subCourseId.value_or(-1));
        Q_EMIT rebuild();
    }
    // Without a course id in the route, the app-wide current course is loaded.
    const int id = m_routeCourseId >= 0 ? m_routeCourseId : constans().currentCourseId();
    auto load = reported(c->getCourseDetails(id), lcCoursePages, "course page load", Report::Log);
    const std::optional<bool> loaded = co_await std::move(load);
    // An empty result ends the start-up here. A result of false goes on to loadStep(), which then
    // skips the intro and the flags but still restores the selection and rebuilds the page.
    if (!loaded || !self)
        co_return;
    loadStep(*loaded);
    // loadStep() emits signals whose receivers could remove the page, so self is tested again.
    if (self && m_state)
        m_state->observeLifecycle();
}

void CourseDetailsFlow::loadStep(bool loaded)
{
    CourseController *c = course();
    if (!c || !m_state)
        return;
    c->resetOpacities();
    const auto &d = c->courseDetails();
    if (loaded) {
        // The intro becomes the current video whenever there is one, but it is opened without a
        // tap only when autoIntro is 1.
        if (auto intro = c->introRecord()) {
            m_state->setVid(intro->toMap());
            c->setCurrentVideo(*intro);
            if (d.autoIntro.value_or(0) == 1)
                c->openIntroVideo(*intro);
        }
        m_state->setIsFavorite(d.isFavorite.value_or(0) == 1);
        m_state->setInCart(d.inCart.value_or(0) == 1);
    }
    // Finds the requested lecture by its ids. With subcourses 7 and 9, where 9 holds lectures 30
    // and 42, a request for 9 and 42 gives group 1 and lecture 1.
    if (m_subCourseId != -1 && m_lectureId != -1) {
        int group = -1, lecture = -1;
        for (int i = 0; i < d.subCourses.size() && group < 0; ++i) {
            if (d.subCourses.at(i).id != m_subCourseId)
                continue;
            group = i;
            const auto &classes = d.subCourses.at(i).classes;
            for (int j = 0; j < classes.size(); ++j)
                if (classes.at(j).id == m_lectureId)
                    lecture = j;
        }
        qCInfo(lcCoursePages) << "lecture found at" << group << lecture;
        // A subcourse that is found stays selected even if the lecture is not in it; the lecture
        // view opens only when both are found.
        if (group >= 0)
            m_state->setGroupIndex(group);
        if (lecture >= 0)
            m_state->setLectureIndex(lecture);
        if (group >= 0 && lecture >= 0) {
            // The search went through subCourses, which is kind 1.
            m_state->setGroupKind(1);
            m_state->setLectureShown(true);
        }
    }
    Q_EMIT rebuild();
}

bool CourseDetailsFlow::chatShown() const
{
    const CourseController *c = course();
    if (!c)
        return false;
    const auto &subs = c->courseDetails().subCourses;
    // The lecture count is taken from the first subcourse only, with 0 for an empty list, where
    // first() must not be called.
    return coursepages::courseChatShown(int(subs.size()), subs.isEmpty() ? 0 : int(subs.first().classes.size()));
}

bool CourseDetailsFlow::toggleSubCourse(int position)
{
    CourseController *c = course();
    if (!c || position < 0 || position >= c->courseDetails().subCourses.size())
        return false;
    const auto &s = c->courseDetails().subCourses.at(position);
    // The rule gets the number of lectures and the attendance and purchase flags, with missing
    // flags counted as 0. False tells the caller that nothing was toggled.
    if (!coursepages::subCourseTapToggles(int(s.classes.size()), s.hasAttendance.value_or(0),
                                          s.isPurchased.value_or(0)))
        return false;
    c->onChaangeOpacityValue(position);
    return true;
}

bool CourseDetailsFlow::toggleService(int position)
{
    CourseController *c = course();
    // A service without classes has nothing to unfold, so the tap is ignored.
    if (!c || position < 0 || position >= c->courseDetails().services.size()
        || c->courseDetails().services.at(position).classes.isEmpty())
        return false;
    c->onChaangeServisesOpacityValue(position);
    return true;
}

// The source becomes the group kind, 1 for subCourses. The view is shown last, when both positions
// and the kind are in place.
void CourseDetailsFlow::selectLecture(int groupIndex, int lectureIndex, int source)
{
    if (!m_state)
        return;
    m_state->setGroupIndex(groupIndex);
    m_state->setLectureIndex(lectureIndex);
    m_state->setGroupKind(source);
    m_state->setLectureShown(true);
}

void CourseDetailsFlow::play()
{
    CourseController *c = course();
    if (!c)
        return;
    // A negative index means that no video of the list is current, so the intro is played instead.
    if (c->currentVideoIndex() < 0) {
        // vid holds this record since the load
        if (auto intro = c->introRecord())
            c->openIntroVideo(*intro);
        return;
    }
    c->openVideoByIndex(c->currentVideoIndex());
}

void CourseDetailsFlow::openVideo(int index)
{
    if (auto *c = course())
        c->openVideoByIndex(index);
}

// The returned task can be dropped: a QCoro task starts at once, and this one awaits nothing, so
// it is finished when back() returns.
void CourseDetailsFlow::back() { onPressCourseBackButton(); }

QCoro::Task<> CourseDetailsFlow::onPressCourseBackButton()
{
    CourseController *c = course();
    if (!c || !m_state)
        co_return;
    // Taken before any flag is changed, because the step is worked out from where the page was
    // opened.
    const coursepages::OriginFlags before{constans().fromHome(), constans().fromFav(), constans().fromSubscription(),
                                          constans().fromSearchPage(), constans().fromSearchPur()};
    const coursepages::BackStep step = coursepages::backStep(m_state->lectureShown(), before);
    // With a lecture open, the arrow only closes it and makes the intro current again; the page
    // and the origin flags stay as they are.
    if (step.closeLecture) {
        m_state->setLectureShown(false);
        if (auto intro = c->introRecord()) {
            m_state->setVid(intro->toMap());
            c->setCurrentVideo(*intro);
        }
        co_return;
    }
    if (step.callRefreshParent)
        callRefreshParent();
    constans().setFromFav(step.after.fromFav);
    // An empty name means one page back; otherwise pages are removed down to the named one. From
    // here on no member is used, so it doesn't matter if the navigation destroys this object.
    if (step.popUntil.isEmpty())
        Router::instance().back();
    else
        Router::instance().popUntil(step.popUntil);
    constans().setFromSearchPage(step.after.fromSearchPage);
    constans().setRoleId(storage().getFromDisk(QStringLiteral("role_id")).toInt());
    constans().setFromHome(false);
    qCInfo(lcCoursePages) << "course page left by its back arrow";
}

void CourseDetailsFlow::exitRequested() { showExitPopup(); }

// Shows no dialog itself: an open lecture is closed first, and only without one is the page left.
// The result is false on each path, as the navigation is done here.
QCoro::Task<bool> CourseDetailsFlow::showExitPopup()
{
    CourseController *c = course();
    if (!c || !m_state)
        co_return false;
    if (m_state->lectureShown()) {
        m_state->setLectureShown(false);
        co_return false;
    }
    QPointer<CourseDetailsFlow> self(this);
    // Awaited before leaving, so the page stays until the save has finished.
    auto save = c->saveDuration(nullptr);
    co_await std::move(save);
    lecture::forcePortraitOrientation("course page");
    // If the page went away during the save, going back now would close a different one.
    if (self)
        Router::instance().back();
    co_return false;
}

void CourseDetailsFlow::chat()
{
    CourseController *c = course();
    if (!c)
        return;
    if (visitor()) {
        CourseDialogs::instance().showSubscribeDialog();
        return;
    }
    const auto &subs = c->courseDetails().subCourses;
    if (subs.isEmpty() || subs.first().classes.isEmpty())
        return;
    // A copy, because the controller's list can change while the video is being stopped.
    const auto first = subs.first().classes.first();
    QPointer<CourseDetailsFlow> self(this);
    // The values are passed as parameters and not captured: parameters are copied into the
    // coroutine's frame, while captures would be gone with the temporary lambda at the first
    // suspension.
    [](QPointer<CourseDetailsFlow> self, CourseController *c,
       models::course_details::SubCourseLecture first) -> QCoro::Task<> {
        auto stop = c->stopVideo();
        co_await std::move(stop);
        if (self)
            coursepages::pushChat(first.id.value_or(0), first.name.translated());
    }(self, c, first);
}

void CourseDetailsFlow::callRefreshParent()
{
    // A missing argument gives an undefined value, which is not callable, so the refresh is
    // optional.
    QJSValue refresh = m_arguments.value(QStringLiteral("refreshParent")).value<QJSValue>();
    if (refresh.isCallable())
        refresh.call();
}

void CourseDetailsFlow::applicationStateChanged(Qt::ApplicationState state)
{
    // Merely losing focus gives the inactive state, which is not listed here, so
    // picture-in-picture stays open then.
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
        qCInfo(lcCoursePages) << "window paused: picture-in-picture closed";
        MediaRules::closePip();
    }
}
