/*
 * Plays the items of one story group in order and turns touches into playback steps. The position
 * is not stored: it is the first item whose shown flag is false, so moving means changing flags
 * and calling play() again. Gestures command the StoryController, whose stateChanged signal comes
 * back into react() and runs or stops the clock. Past either end of the group the pager takes
 * over. Page moves and watched marks go through a StoryHost that wraps the student or teacher home
 * controller.
 */
#include "student/stories/StoryView.h"

#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "student/home/HomeController.h"
#include "teacher/home/HomeTeacherController.h"

#include <QLoggingCategory>

using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(lcStories, "pexa.stories")

namespace {
constexpr auto kFrame = 16ms;
constexpr auto kHold = 500ms;
constexpr auto kToEnd = 10ms;

// Does not own the controller. Once that is gone, the page index and group count read 0, the
// groups are empty and the setters do nothing.
class StudentHost final : public StoryHost
{
public:
    explicit StudentHost(HomeController *c) : m_c(c) {}
    int pageIndex() const override { return m_c ? m_c->pageIndex() : 0; }
    void setPageIndex(int index) override
    {
        if (m_c)
            m_c->setPageIndex(index);
    }
    int groupCount() const override { return m_c ? m_c->storyGroupCount() : 0; }
    void changeStorySeenStatus(int id) override
    {
        if (m_c)
            detach(m_c->changeStorySeenStatus(id), lcStories, "seen mark", Report::Log);
    }
    QList<models::home::StoryModel> groups() const override
    {
        return m_c ? m_c->homeData().stories : QList<models::home::StoryModel>{};
    }
    void endStoryPreview(int group, int file) override
    {
        if (m_c)
            m_c->endStoryPreview(group, file);
    }
    bool teacher() const override { return false; }

private:
    QPointer<HomeController> m_c;
};

class TeacherHost final : public StoryHost
{
public:
    explicit TeacherHost(HomeTeacherController *c) : m_c(c) {}
    int pageIndex() const override { return m_c ? m_c->pageIndex() : 0; }
    void setPageIndex(int index) override
    {
        if (m_c)
            m_c->setPageIndex(index);
    }
    int groupCount() const override { return m_c ? m_c->storyGroupCount() : 0; }
    void changeStorySeenStatus(int id) override
    {
        if (m_c)
            detach(m_c->changeStorySeenStatus(id), lcStories, "seen mark", Report::Log);
    }
    QList<models::home::StoryModel> groups() const override
    {
        return m_c ? m_c->stories() : QList<models::home::StoryModel>{};
    }
    void endStoryPreview(int group, int file) override
    {
        if (m_c)
            m_c->endStoryPreview(group, file);
    }
    bool teacher() const override { return true; }

private:
    QPointer<HomeTeacherController> m_c;
};
} // namespace

// Null when the wanted controller is not registered; movePager() then treats both directions as
// the end and closes.
std::shared_ptr<StoryHost> StoryHost::find(bool teacher)
{
    auto &registry = ControllerRegistry::instance();
    if (teacher) {
        if (auto *c = registry.findOrNull<HomeTeacherController>())
            return std::make_shared<TeacherHost>(c);
    } else if (auto *c = registry.findOrNull<HomeController>()) {
        return std::make_shared<StudentHost>(c);
    }
    return nullptr;
}

// ---- Viewer ----

StoryViewState::StoryViewState(StoryController *controller, int groupId, bool gesturesRemoved, StoryPager *pager,
                               QList<StoryItem *> items, bool teacher, QObject *parent)
    : QObject(parent), m_controller(controller), m_groupId(groupId), m_gesturesRemoved(gesturesRemoved), m_pager(pager),
      m_items(std::move(items)), m_teacher(teacher)
{}

StoryViewState::~StoryViewState() { dispose(); }

// Relies on the shown flags forming an unbroken run from the front: start() clears everything
// after the first gap, and each step changes flags at that border.
int StoryViewState::currentIndex() const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->shown())
            return i;
    return -1;
}

StoryItem *StoryViewState::displayItem() const
{
    if (m_items.isEmpty())
        return nullptr;
    const int i = currentIndex();
    return i < 0 ? m_items.last() : m_items[i];
}

QVariantList StoryViewState::shownList() const
{
    QVariantList out;
    for (const StoryItem *item : m_items)
        out.append(item->shown());
    return out;
}

// With 1600 ms counted of a 5000 ms item and 100 ms since the last tick this gives 0.34. In the
// end run from 0.4, 5 of the 10 ms give 0.4 + 0.6 * 0.5 = 0.7. A zero duration stays at 0, so time
// alone does not finish such an item.
qreal StoryViewState::progress() const
{
    // Between ticks the value stands where the clock is.
    const double pending = m_frame ? double(m_lastTick.msecsTo(Clock::instance().now())) : 0.0;
    if (m_endFrom)
        return std::min(1.0, *m_endFrom + (1.0 - *m_endFrom) * ((m_endElapsedMs + pending) / double(kToEnd.count())));
    return m_durationMs > 0 ? std::min(1.0, (m_elapsedMs + pending) / m_durationMs) : 0.0;
}

int StoryViewState::gapFor(int items) { return items < 11 ? 4 : items <= 15 ? 2 : 1; }

qreal StoryViewState::fillLeft(qreal width, qreal share, const QString &language)
{
    return language == QLatin1String("ar") ? width - width * share : 0;
}

qreal StoryViewState::fillStart(qreal width, qreal share) const
{
    return fillLeft(width, share, LanguageStore::instance().lang());
}

void StoryViewState::start()
{
    if (m_started || m_disposed)
        return;
    m_started = true;
    if (!m_host)
        m_host = StoryHost::find(m_teacher);
    if (m_items.isEmpty() || !m_controller)
        return;
    if (m_items.size() == 1)
        markSeen();
    // Items before the first unshown one stay shown; with none unshown the group starts over.
    const int first = currentIndex();
    // With the flags shown, shown, unshown, shown, items 2 and 3 are cleared and playback starts
    // at index 2.
    for (int i = first < 0 ? 0 : first; i < m_items.size(); ++i)
        m_items[i]->setShown(false);
    // Connected before play(), because the Play signal that follows is what starts the ticker.
    m_subscription = connect(m_controller, &StoryController::stateChanged, this, &StoryViewState::react);
    play();
}

// Takes effect once, whether called by the viewer or the destructor. m_disposed also keeps start()
// and animationForward() from starting anything later.
void StoryViewState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    clearDebouncer();
    animationDispose();
    disconnect(m_subscription);
}

void StoryViewState::react(StoryController::PlaybackState state)
{
    switch (state) {
    case StoryController::Pause:
        // Each Pause arms the hold timer, since a press on the wide area arrives here as Pause.
        holdNext();
        animationStop();
        break;
    case StoryController::Play:
        clearDebouncer();
        animationForward();
        break;
    case StoryController::Next:
        clearDebouncer();
        goForward();
        break;
    case StoryController::Previous:
        clearDebouncer();
        goBack();
        break;
    }
}

void StoryViewState::markSeen()
{
    if (m_host)
        m_host->changeStorySeenStatus(m_groupId);
}

// Starts the first unshown item from zero. The old animation goes first, so its callback cannot
// fire after the move. The revision grows before currentChanged, the signal that announces it. The
// new animation must be in place before the controller's play(), whose signal starts it through
// react().
void StoryViewState::play()
{
    animationDispose();
    const int i = currentIndex();
    if (i < 0)
        return;
    StoryItem *item = m_items[i];
    ++m_revision;
    Q_EMIT currentChanged();
    Q_EMIT itemShown(item);
    const bool last = i == m_items.size() - 1;
    // A group counts as watched as soon as its last item starts.
    if (last)
        markSeen();
    // The viewer does not own the items, so the callback checks that its item still exists.
    QPointer<StoryItem> guard(item);
    animationNew(item->duration(), [this, guard, last] {
        if (!guard)
            return;
        guard->setShown(true);
        if (last)
            onComplete();
        else
            beginPlay();
    });
    m_controller->play();
    Q_EMIT itemStarted();
}

void StoryViewState::beginPlay() { play(); }

void StoryViewState::onComplete()
{
    Q_EMIT currentChanged();
    if (m_controller)
        m_controller->pause();
    Q_EMIT completed();
}

void StoryViewState::goForward()
{
    const int i = currentIndex();
    if (i < 0)
        return;
    if (i == m_items.size() - 1) {
        // The last item runs out within 10 ms instead of being marked here, so the group ends
        // through the same callback as one played in full.
        animationToEnd();
        return;
    }
    animationStop();
    m_items[i]->setShown(true);
    beginPlay();
}

// From index 2 the flags of 2 and 1 are cleared, so play() picks 1; at index 0 the item restarts.
// With three items all shown, the last is cleared first, which gives index 2, and the step lands
// on 1.
void StoryViewState::goBack()
{
    animationStop();
    if (m_items.isEmpty())
        return;
    if (currentIndex() < 0)
        m_items.last()->setShown(false);
    const int i = currentIndex();
    if (i > 0) {
        m_items[i]->setShown(false);
        m_items[i - 1]->setShown(false);
    }
    beginPlay();
}

void StoryViewState::holdNext()
{
    m_hold.reset();
    m_holdFired = false;
    m_hold = Clock::instance().every(kHold, [this] {
        m_holdFired = true;
        m_hold.reset();
    });
}

void StoryViewState::clearDebouncer()
{
    m_hold.reset();
    m_holdFired = false;
}

// ---- Gestures ----

void StoryViewState::nextPressed()
{
    if (m_controller)
        m_controller->pause();
}

void StoryViewState::nextCanceled()
{
    if (m_controller)
        m_controller->play();
}

// A press held past 500 ms only resumes, a shorter one goes to the next item, and on the last
// item, or with all shown, it moves to the next group. The hold flag is read before play(), which
// clears it.
void StoryViewState::nextReleased()
{
    if (!m_controller)
        return;
    if (m_holdFired) {
        m_controller->play(); // a long press only pauses
        return;
    }
    const int i = currentIndex();
    if (i >= 0 && i < m_items.size() - 1) {
        m_controller->next();
        return;
    }
    movePager(+1);
}

void StoryViewState::previousTapped()
{
    if (!m_controller)
        return;
    const int i = currentIndex();
    if (i != 0 && !m_items.isEmpty()) {
        m_controller->previous();
        return;
    }
    movePager(-1);
}

// With 3 groups on page index 2, a step of +1 finds 3 == 2 + 1, an edge, so the pager closes.
// Without a host both directions are edges, which is why m_host is used unchecked after that
// return.
void StoryViewState::movePager(int by)
{
    const int page = m_host ? m_host->pageIndex() : 0;
    const bool edge = by > 0 ? (!m_host || m_host->groupCount() == page + 1) : page == 0;
    if (edge) {
        if (m_pager)
            m_pager->close();
        return;
    }
    m_host->setPageIndex(page + by);
    if (m_pager)
        m_pager->animateToPage(page + by, 500);
}

void StoryViewState::dragStarted()
{
    if (m_controller)
        m_controller->pause();
}

// One change of direction cancels the swipe for the rest of the drag, even if it turns back. A
// delta of 0 counts as up.
void StoryViewState::dragUpdated(qreal delta)
{
    if (!m_drag)
        m_drag = Drag{};
    const Direction d = delta > 0 ? Down : Up;
    if (m_drag->last && *m_drag->last != d)
        m_drag->cancelled = true;
    m_drag->last = d;
}

void StoryViewState::dragCanceled()
{
    if (m_controller)
        m_controller->play();
}

void StoryViewState::dragEnded()
{
    if (m_controller)
        m_controller->play();
    if (m_drag && !m_drag->cancelled && m_drag->last)
        Q_EMIT verticalSwipe(*m_drag->last);
    m_drag.reset();
}

// ---- Animation ----

void StoryViewState::animationNew(Duration duration, std::function<void()> whenDone)
{
    animationDispose();
    m_durationMs = double(duration.count()) / 1000.0;
    m_elapsedMs = 0;
    m_endFrom.reset();
    m_endElapsedMs = 0;
    m_whenDone = std::move(whenDone);
    Q_EMIT progressChanged();
}

void StoryViewState::animationForward()
{
    if (m_frame || !m_whenDone || m_disposed)
        return;
    // Time is counted from now, so a paused span adds nothing to the item.
    m_lastTick = Clock::instance().now();
    m_frame = Clock::instance().every(m_endFrom ? kToEnd : kFrame, [this] { animationTick(); });
}

// Stops where it stands; only a tick completes it.
void StoryViewState::animationStop()
{
    if (!m_frame)
        return;
    m_frame.reset();
    animationAccumulate();
}

void StoryViewState::animationToEnd()
{
    if (!m_whenDone)
        return;
    // The running ticker is dropped because animationForward() returns early while one exists, and
    // the end run needs its own 10 ms ticker.
    if (m_frame) {
        m_frame.reset();
        animationAccumulate();
    }
    m_endFrom = progress();
    m_endElapsedMs = 0;
    animationForward();
}

void StoryViewState::animationAccumulate()
{
    const QDateTime now = Clock::instance().now();
    const double dt = double(m_lastTick.msecsTo(now));
    m_lastTick = now;
    if (m_endFrom)
        m_endElapsedMs += dt;
    else
        m_elapsedMs += dt;
    Q_EMIT progressChanged();
}

void StoryViewState::animationTick()
{
    animationAccumulate();
    if (progress() >= 1.0 && m_whenDone) {
        // The ticker and the callback are cleared before done() runs, because done() may start the
        // next item, which sets both again.
        m_frame.reset();
        auto done = std::move(m_whenDone);
        m_whenDone = nullptr;
        done();
    }
}

void StoryViewState::animationDispose()
{
    m_frame.reset();
    m_whenDone = nullptr;
}
