#pragma once

#include "core/time/Clock.h"
#include "models/HomeModels.h"
#include "student/stories/StoryController.h"
#include "student/stories/StoryItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

// What the viewer reports to: the home controller of the student or of the teacher.
class StoryHost
{
public:
    virtual ~StoryHost() = default;
    virtual int pageIndex() const = 0;
    virtual void setPageIndex(int index) = 0;
    virtual int groupCount() const = 0;
    virtual void changeStorySeenStatus(int groupId) = 0;
    // The story groups of the held home payload (a shared copy).
    virtual QList<models::home::StoryModel> groups() const { return {}; }
    // A closed subscribe dialog: that file's free preview is over in the held payload.
    virtual void endStoryPreview(int /*group*/, int /*file*/) {}
    // The teacher's pages: their own rule for the items, and a group played to its end closes them.
    virtual bool teacher() const { return false; }

    // The registered HomeTeacherController with `teacher`, else HomeController; none when not registered.
    static std::shared_ptr<StoryHost> find(bool teacher);
};

// The pager of the story pages, one page per group: the viewer moves it and closes it.
class StoryPager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the story pages")
public:
    explicit StoryPager(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void animateToPage(int page, int ms = 500) { Q_EMIT moveRequested(page, ms); }
    Q_INVOKABLE void close() { Q_EMIT closeRequested(); }

Q_SIGNALS:
    void moveRequested(int page, int ms);
    void closeRequested();
};

// The story viewer's playback: the items one after another, each for its own
// time, the hold timer that tells a press from a tap, the gestures and the
// watched marks. QML draws it; only the bar row follows `progress`.
class StoryViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the story pages")
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int groupId READ groupId CONSTANT)
    Q_PROPERTY(bool gesturesRemoved READ gesturesRemoved CONSTANT)
    Q_PROPERTY(int barGap READ barGap CONSTANT)
    // The first unshown item, -1 when all are shown.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    // What is on screen: the current item, or the last one when all are shown.
    Q_PROPERTY(StoryItem *displayItem READ displayItem NOTIFY currentChanged)
    Q_PROPERTY(QVariantList shown READ shownList NOTIFY currentChanged)
    // Grows on every start of an item, so its content is made again.
    Q_PROPERTY(int revision READ revision NOTIFY currentChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)

public:
    enum Direction { Up, Down };
    Q_ENUM(Direction)
    using Duration = StoryItem::Duration;

    StoryViewState(StoryController *controller, int groupId, bool gesturesRemoved, StoryPager *pager,
                   QList<StoryItem *> items, bool teacher = false, QObject *parent = nullptr);
    ~StoryViewState() override;

    // Tests give their own host; otherwise the registered controller is found at start.
    void setHost(std::shared_ptr<StoryHost> host) { m_host = std::move(host); }

    int count() const { return int(m_items.size()); }
    int groupId() const { return m_groupId; }
    bool gesturesRemoved() const { return m_gesturesRemoved; }
    int barGap() const { return gapFor(count()); }
    int currentIndex() const;
    StoryItem *displayItem() const;
    const QList<StoryItem *> &items() const { return m_items; }
    QVariantList shownList() const;
    int revision() const { return m_revision; }
    qreal progress() const;
    bool animating() const { return m_frame != nullptr; }
    bool holdTimerFired() const { return m_holdFired; }
    bool started() const { return m_started; }

    // The viewer is put on screen: playback starts.
    Q_INVOKABLE void start();
    // The viewer goes away.
    Q_INVOKABLE void dispose();

    // The wide area (80 %, on the side where lines end).
    Q_INVOKABLE void nextPressed();
    Q_INVOKABLE void nextCanceled();
    Q_INVOKABLE void nextReleased();
    // The narrow area (20 %, on the side where lines start).
    Q_INVOKABLE void previousTapped();
    // A vertical drag on the wide area.
    Q_INVOKABLE void dragStarted();
    Q_INVOKABLE void dragUpdated(qreal delta);
    Q_INVOKABLE void dragCanceled();
    Q_INVOKABLE void dragEnded();

    // The gap after every bar but the last.
    static int gapFor(int items);
    // Where a bar's fill starts: at the right edge in Arabic, the left edge otherwise.
    static qreal fillLeft(qreal width, qreal share, const QString &language);
    Q_INVOKABLE qreal fillStart(qreal width, qreal share) const;

Q_SIGNALS:
    void completed();
    void itemShown(StoryItem *item);
    void verticalSwipe(StoryViewState::Direction direction);
    void currentChanged();
    void progressChanged();
    // An item has started: its content is put on screen.
    void itemStarted();

private:
    void react(StoryController::PlaybackState state);
    void play();
    void beginPlay();
    void onComplete();
    void goForward();
    void goBack();
    void holdNext();
    void clearDebouncer();
    void markSeen();
    void movePager(int by);

    // The item's animation: a value from 0 to 1 over the item's time.
    void animationNew(Duration duration, std::function<void()> whenDone);
    void animationForward();
    void animationStop();
    void animationToEnd();
    void animationTick();
    void animationAccumulate();
    void animationDispose();

    QPointer<StoryController> m_controller;
    int m_groupId;
    bool m_gesturesRemoved;
    QPointer<StoryPager> m_pager;
    QList<StoryItem *> m_items;
    bool m_teacher;
    std::shared_ptr<StoryHost> m_host;
    QMetaObject::Connection m_subscription;
    bool m_started = false;
    bool m_disposed = false;
    int m_revision = 0;

    std::unique_ptr<Ticker> m_hold;
    bool m_holdFired = false;

    struct Drag
    {
        bool cancelled = false;
        std::optional<Direction> last;
    };
    std::optional<Drag> m_drag;

    // Animation
    double m_elapsedMs = 0;
    double m_durationMs = 0;
    std::optional<double> m_endFrom; // running to its end within 10 ms from this value
    double m_endElapsedMs = 0;
    std::function<void()> m_whenDone;
    QDateTime m_lastTick;
    std::unique_ptr<Ticker> m_frame;
};
