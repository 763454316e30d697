/*
 * Builds the story items and loads what they show. Each factory pairs a kind with its loader:
 * images get an ImageLoader, videos a VideoLoader, and live items neither. Both loaders ask
 * StoryFileCache for the file and keep the result in the item; the image loader also decodes it
 * into frames. Their state is set before `done` runs, so the callback can read it.
 */
#include "student/stories/StoryItem.h"

#include "student/stories/StoryFileCache.h"

#include <QImageReader>

// ---- Image ----

const ImageLoader::Frame &ImageLoader::nextFrame()
{
    // Needs at least one frame, since the index is taken modulo the count; check decoded() first.
    // With three frames the index runs 0, 1, 2, 0.
    const Frame &f = m_frames.at(m_next % m_frames.size());
    m_next = (m_next + 1) % m_frames.size();
    return f;
}

bool ImageLoader::decode(const QString &file)
{
    QImageReader reader(file);
    // The cached file's suffix comes from the address and may be wrong or just "bin", so the
    // format is read from the content.
    reader.setDecideFormatFromContent(true);
    QList<Frame> frames;
    QImage image;
    while (reader.read(&image)) {
        // A negative delay is stored as 0.
        frames.append(Frame{image, std::max(0, reader.nextImageDelay())});
        if (!reader.supportsAnimation() || !reader.canRead())
            break;
    }
    if (frames.isEmpty())
        return false;
    // One frame is a still picture whatever the file says.
    if (frames.size() == 1)
        frames.first().durationMs = 0;
    // Replaced only on success. A file that breaks off after some readable frames still counts,
    // with the frames read so far.
    m_frames = std::move(frames);
    return true;
}

void ImageLoader::loadImage(QObject *owner, std::function<void()> done)
{
    if (decoded()) {
        m_state = LoadState::Success;
        done();
    }
    StoryFileCache::instance().get(
        m_url, owner,
        [this, done](const StoryFileCache::Response &r) {
            // Progress responses carry no file and are passed over, and frames already held are
            // not decoded again.
            if (!r.complete() || decoded())
                return;
            m_state = LoadState::Success;
            if (!decode(r.file))
                m_state = LoadState::Failure;
            done();
        },
        [this, done](const QString &) {
            // A late failure does not undo a picture that is already decoded.
            if (decoded())
                return;
            m_state = LoadState::Failure;
            done();
        });
}

// ---- Video ----

void VideoLoader::loadVideo(QObject *owner, std::function<void()> done)
{
    if (!m_file.isEmpty()) {
        m_state = LoadState::Success;
        done();
    }
    StoryFileCache::instance().get(
        m_url, owner,
        [this, done](const StoryFileCache::Response &r) {
            // Only the final response has a path. The file is not opened here, so success means
            // fetched, not playable.
            if (!r.complete() || !m_file.isEmpty())
                return;
            m_file = r.file;
            m_state = LoadState::Success;
            done();
        },
        // A file that cannot be fetched says so instead of spinning for good.
        [this, done](const QString &) {
            if (!m_file.isEmpty())
                return;
            m_state = LoadState::Failure;
            done();
        });
}

// ---- Item ----

StoryItem::StoryItem(Kind kind, const QUrl &url, StoryController *controller, Duration duration, QObject *parent)
    : QObject(parent), m_kind(kind), m_url(url), m_controller(controller), m_duration(duration)
{}

StoryItem *StoryItem::pageImage(StoryController *controller, Duration duration, const QUrl &url, QObject *parent)
{
    auto *item = new StoryItem(Image, url, controller, duration, parent);
    item->m_image = std::make_unique<ImageLoader>(url);
    return item;
}

StoryItem *StoryItem::pageVideo(const QUrl &url, StoryController *controller, Duration duration, QObject *parent)
{
    auto *item = new StoryItem(Video, url, controller, duration, parent);
    item->m_video = std::make_unique<VideoLoader>(url);
    return item;
}

StoryItem *StoryItem::vimeoVideo(const QUrl &url, StoryController *controller, Duration duration,
                                 std::function<void()> next, bool live, bool purchased, std::function<void()> timeUp,
                                 int timeToShow, QObject *parent)
{
    // The callbacks are optional: runNext() and runTimeUp() do nothing when theirs is empty.
    auto *item = new StoryItem(Live, url, controller, duration, parent);
    item->m_next = std::move(next);
    item->m_live = live;
    item->m_purchased = purchased;
    item->m_timeUp = std::move(timeUp);
    item->m_timeToShow = timeToShow;
    return item;
}

void StoryItem::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}
