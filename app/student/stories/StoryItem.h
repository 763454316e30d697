#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

#include "student/stories/StoryController.h"

enum class LoadState { Loading, Success, Failure };

// An image item's picture: fetched through the file cache and decoded once
// into frames. It belongs to the item, so showing the item again decodes nothing.
class ImageLoader
{
public:
    struct Frame
    {
        QImage image;
        int durationMs = 0; // 0: a still picture
    };

    explicit ImageLoader(QUrl url) : m_url(std::move(url)) {}
    const QUrl &url() const { return m_url; }
    LoadState state() const { return m_state; }
    bool decoded() const { return !m_frames.isEmpty(); }
    int frameCount() const { return int(m_frames.size()); }
    // The frames one after another, in a loop.
    const Frame &nextFrame();
    // `done` runs once the state is success or failure; `owner` bounds the cache's answers.
    void loadImage(QObject *owner, std::function<void()> done);

private:
    bool decode(const QString &file);
    QUrl m_url;
    LoadState m_state = LoadState::Loading;
    QList<Frame> m_frames;
    int m_next = 0;
};

// A video item's file: fetched once through the file cache.
class VideoLoader
{
public:
    explicit VideoLoader(QUrl url) : m_url(std::move(url)) {}
    const QUrl &url() const { return m_url; }
    LoadState state() const { return m_state; }
    const QString &file() const { return m_file; }
    void loadVideo(QObject *owner, std::function<void()> done);

private:
    QUrl m_url;
    LoadState m_state = LoadState::Loading;
    QString m_file;
};

// One page of the story viewer: what it shows, for how long, and whether it
// has been shown.
class StoryItem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the story pages")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(StoryController *controller READ controller CONSTANT)
    // A video whose length is unknown: its end moves on, not the item's time.
    Q_PROPERTY(bool untilVideoEnd READ untilVideoEnd CONSTANT)
public:
    enum Kind { Image, Video, Live };
    Q_ENUM(Kind)
    using Duration = std::chrono::microseconds;

    static StoryItem *pageImage(StoryController *controller, Duration duration, const QUrl &url,
                                QObject *parent = nullptr);
    static StoryItem *pageVideo(const QUrl &url, StoryController *controller, Duration duration,
                                QObject *parent = nullptr);
    static StoryItem *vimeoVideo(const QUrl &url, StoryController *controller, Duration duration,
                                 std::function<void()> next, bool live, bool purchased, std::function<void()> timeUp,
                                 int timeToShow, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    QUrl url() const { return m_url; }
    Duration duration() const { return m_duration; }
    StoryController *controller() const { return m_controller; }
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool untilVideoEnd() const { return m_untilVideoEnd; }
    // Set once, as the item is made.
    void setUntilVideoEnd(bool until) { m_untilVideoEnd = until; }

    ImageLoader *imageLoader() const { return m_image.get(); }
    VideoLoader *videoLoader() const { return m_video.get(); }

    // Live pages.
    bool live() const { return m_live; }
    bool purchased() const { return m_purchased; }
    int timeToShow() const { return m_timeToShow; }
    void runNext() const
    {
        if (m_next)
            m_next();
    }
    void runTimeUp() const
    {
        if (m_timeUp)
            m_timeUp();
    }

Q_SIGNALS:
    void shownChanged();

private:
    StoryItem(Kind kind, const QUrl &url, StoryController *controller, Duration duration, QObject *parent);

    Kind m_kind;
    QUrl m_url;
    QPointer<StoryController> m_controller;
    Duration m_duration;
    bool m_shown = false;
    bool m_untilVideoEnd = false;
    std::unique_ptr<ImageLoader> m_image;
    std::unique_ptr<VideoLoader> m_video;
    bool m_live = false;
    bool m_purchased = false;
    int m_timeToShow = 0;
    std::function<void()> m_next;
    std::function<void()> m_timeUp;
};
