/*
 * Drives the three kinds of story content: a picture painted frame by frame, a video file and a
 * live web page. Each one's start() pauses the story controller, so the progress bar waits, and
 * play() is called once the content is ready. Callbacks, timers and queued calls can arrive late,
 * so they check first whether the object was disposed or lost its item. dispose() is final: it
 * stops the timers or the subscription, and start() does nothing afterwards.
 */
#include "student/stories/StoryContents.h"

#include "core/values/Constans.h"
#include "core/services/LogService.h"
#include "core/time/Clock.h"
#include "student/media/ScriptHost.h"
#include "student/stories/StoryController.h"

#include <QPainter>

using namespace std::chrono_literals;

// ---- Image ----

StoryImageView::StoryImageView(QQuickItem *parent) : QQuickPaintedItem(parent) {}

StoryImageView::~StoryImageView() { dispose(); }

void StoryImageView::setItem(StoryItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
    // Loading and failed are read from the item's loader, so a new item changes them as well.
    Q_EMIT stateChanged();
}

ImageLoader *StoryImageView::loader() const { return m_item ? m_item->imageLoader() : nullptr; }

bool StoryImageView::loading() const { return loader() && loader()->state() == LoadState::Loading; }

// An item without an image loader counts as failed, not as loading.
bool StoryImageView::failed() const { return !loader() || loader()->state() == LoadState::Failure; }

void StoryImageView::start()
{
    // The started flag is set only past this check, so a call made before the item or its
    // controller is there can be repeated later.
    if (m_started || m_disposed || !loader() || !m_item->controller())
        return;
    m_started = true;
    StoryController *controller = m_item->controller();
    m_subscription = controller->listen(this, [this](StoryController::PlaybackState s) {
        // The controller can report states before the picture is there, and then there is no frame
        // to move to.
        if (!loader() || !loader()->decoded())
            return;
        if (s == StoryController::Pause)
            m_frameTimer.reset();
        else
            forward();
    });
    controller->pause(); // the bar waits for the picture
    QPointer<StoryImageView> self(this);
    loader()->loadImage(this, [self] {
        // The load can finish after the view was destroyed, disposed or stripped of its item.
        if (!self || self->m_disposed || !self->m_item)
            return;
        Q_EMIT self->stateChanged();
        if (self->loader()->state() == LoadState::Success) {
            // Playing comes before forward(), which returns at once while the controller is
            // paused.
            if (StoryController *c = self->m_item->controller())
                c->play();
            self->forward();
        } else {
            self->update();
        }
    });
}

void StoryImageView::forward()
{
    // The timer repeats at a fixed interval but frames differ in length, so each frame drops the
    // old timer and sets its own. After a 100 ms frame the next one may ask for 40 ms.
    m_frameTimer.reset();
    ImageLoader *l = loader();
    if (m_disposed || !l || !l->decoded() || !m_item->controller() || m_item->controller()->paused())
        return;
    const ImageLoader::Frame &f = l->nextFrame();
    m_frame = f.image;
    ++m_framesShown;
    // A frame without a duration, as in a still picture, starts no timer and stays up.
    if (f.durationMs > 0)
        m_frameTimer = Clock::instance().every(std::chrono::milliseconds(f.durationMs), [this] { forward(); });
    Q_EMIT frameChanged();
    update();
}

void StoryImageView::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_frameTimer.reset();
    disconnect(m_subscription);
}

void StoryImageView::paint(QPainter *painter)
{
    if (m_frame.isNull() || width() <= 0)
        return;
    // Fitted to the width, centred.
    const qreal h = width() * m_frame.height() / qMax(1, m_frame.width());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200 by 100 picture in a 400 by 800 item gets the height 400 * 100 / 200 = 200 and starts
    // at (800 - 200) / 2 = 300. One taller than the item starts at a negative offset, so the same
    // amount is lost above and below.
    painter->drawImage(QRectF(0, (height() - h) / 2, width(), h), m_frame);
}

// ---- Video ----

void StoryVideoState::setItem(StoryItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
}

void StoryVideoState::start()
{
    if (m_started || m_disposed || !m_item || !m_item->videoLoader() || !m_item->controller())
        return;
    m_started = true;
    // The story stays paused past the download; playerInitialised() is what lets it go on.
    m_item->controller()->pause();
    QPointer<StoryVideoState> self(this);
    m_item->videoLoader()->loadVideo(this, [self] {
        if (!self || self->m_disposed || !self->m_item)
            return;
        VideoLoader *l = self->m_item->videoLoader();
        if (l->state() != LoadState::Success) {
            self->m_failed = true;
            Q_EMIT self->stateChanged();
            return;
        }
        // A set source means an earlier callback has done this work; going on would subscribe a
        // second time.
        if (!self->m_source.isEmpty())
            return;
        self->m_source = QUrl::fromLocalFile(l->file());
        Q_EMIT self->stateChanged();
        self->m_subscription =
            self->m_item->controller()->listen(self, [s = self.data()](StoryController::PlaybackState p) {
                // Every state but Pause counts as playing, and the signal goes out only when that
                // answer changes.
                const bool play = p != StoryController::Pause;
                if (s->m_playing == play)
                    return;
                s->m_playing = play;
                Q_EMIT s->playingChanged();
            });
    });
}

void StoryVideoState::playerInitialised()
{
    // Only the first report resumes the story, so a player that reports again does not undo a
    // later pause.
    if (m_ready || m_disposed || !m_item)
        return;
    m_ready = true;
    Q_EMIT stateChanged();
    if (StoryController *c = m_item->controller())
        c->play();
}

void StoryVideoState::playerFailed()
{
    if (m_failed || m_disposed)
        return;
    m_failed = true;
    // A player can fail after it was ready, so readiness is withdrawn along with it.
    m_ready = false;
    Q_EMIT stateChanged();
}

void StoryVideoState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disconnect(m_subscription);
    // With the subscription cut no later state can lower the flag, so it is lowered here and the
    // player is told to stop.
    if (m_playing) {
        m_playing = false;
        Q_EMIT playingChanged();
    }
}

// ---- Live page ----

StoryLiveState::StoryLiveState(QObject *parent) : QObject(parent) {}

StoryLiveState::~StoryLiveState() { dispose(); }

void StoryLiveState::setItem(StoryItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
}

void StoryLiveState::setHost(ScriptHost *host)
{
    if (m_host == host)
        return;
    m_host = host;
    Q_EMIT hostChanged();
}

void StoryLiveState::start()
{
    if (m_started || m_disposed || !m_item || !m_item->controller())
        return;
    m_started = true;
    m_item->controller()->pause();
    // Queued, so it runs from the event loop after start() has returned.
    QMetaObject::invokeMethod(this, &StoryLiveState::firstFrame, Qt::QueuedConnection);
    // The preview counts from the moment the page is put on screen.
    if (!m_item->purchased() && m_item->live()) {
        // With 30 the preview ends 30 seconds after start(). With 0 it is queued behind
        // firstFrame() but ahead of the afterLoad() that firstFrame() queues, so the time is up
        // before the address is ever requested.
        if (m_item->timeToShow() <= 0)
            QMetaObject::invokeMethod(this, &StoryLiveState::previewOver, Qt::QueuedConnection);
        else
            m_preview = Clock::instance().every(std::chrono::seconds(m_item->timeToShow()), [this] { previewOver(); });
    }
}

void StoryLiveState::firstFrame()
{
    if (m_disposed || m_timeUp || !m_item)
        return;
    m_webReady = true;
    Q_EMIT stateChanged();
    QMetaObject::invokeMethod(this, &StoryLiveState::afterLoad, Qt::QueuedConnection);
}

void StoryLiveState::afterLoad()
{
    if (m_disposed || m_timeUp || !m_item)
        return;
    Q_EMIT loadRequested(m_item->url());
    if (StoryController *c = m_item->controller())
        c->play();
    // The first script goes out one second after the load request, and the polling starts then, so
    // the first look for the replay button comes after about two seconds.
    m_wait = Clock::instance().every(1s, [this] {
        m_wait.reset();
        if (m_disposed || !m_host)
            return;
        m_host->runDetached(Constans::instance().hideProgressBar());
        m_poll = Clock::instance().every(1s, [this] { tick(); });
        Q_EMIT stateChanged();
    });
}

QCoro::Task<> StoryLiveState::tick()
{
    QPointer<StoryLiveState> self(this);
    if (!m_host || m_disposed)
        co_return;
    m_host->runDetached(Constans::instance().hideProgressBar());
    auto run = m_host->run(Constans::instance().replayButtonJs());
    const std::optional<QString> replay = co_await std::move(run);
    // While the script ran, the page may have been disposed, its preview may have ended or another
    // tick may have found the button. The last two clear m_poll, so overlapping ticks move the
    // story on only once.
    if (!self || m_disposed || !m_poll)
        co_return;
    // A script without an answer gives an empty optional, which never equals "true", so the
    // polling goes on.
    if (replay == QStringLiteral("true")) {
        m_poll.reset();
        Q_EMIT stateChanged();
        if (m_item)
            m_item->runNext();
    }
}

void StoryLiveState::previewOver()
{
    m_preview.reset();
    if (m_disposed || m_timeUp || !m_item)
        return;
    // Set before anything else is stopped: firstFrame() and afterLoad() check it, so calls still
    // queued do nothing.
    m_timeUp = true;
    // The page is dropped, not only hidden, so it plays no further.
    m_wait.reset();
    // The polling ends before the host is disposed, so no tick sends a script to a dropped page.
    m_poll.reset();
    if (m_host)
        m_host->dispose();
    Q_EMIT stateChanged();
    m_item->runTimeUp();
}

// Stops the timers only; the host is set from outside and is disposed here solely when a preview
// runs out.
void StoryLiveState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_wait.reset();
    m_poll.reset();
    m_preview.reset();
}
