#pragma once

#include "student/media/ScriptHost.h"
#include "student/stories/StoryItem.h"

#include <QCoro/QCoroTask>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Ticker;

// An image item on screen: holds the story while its picture loads and plays
// an animated picture's frames while the story plays.
class StoryImageView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StoryItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    // Frames shown so far (an animated picture keeps counting).
    Q_PROPERTY(int framesShown READ framesShown NOTIFY frameChanged)
public:
    explicit StoryImageView(QQuickItem *parent = nullptr);
    ~StoryImageView() override;

    StoryItem *item() const { return m_item; }
    void setItem(StoryItem *item);
    bool loading() const;
    bool failed() const;
    int framesShown() const { return m_framesShown; }
    const QImage &frame() const { return m_frame; }

    void paint(QPainter *painter) override;
    // Put on screen; QML calls it when the view is complete.
    Q_INVOKABLE void start();
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void itemChanged();
    void stateChanged();
    void frameChanged();

private:
    void forward();
    ImageLoader *loader() const;

    QPointer<StoryItem> m_item;
    QMetaObject::Connection m_subscription;
    std::unique_ptr<Ticker> m_frameTimer;
    QImage m_frame;
    int m_framesShown = 0;
    bool m_started = false;
    bool m_disposed = false;
};

// A video file item on screen: the file is fetched, then the player (QML) plays
// while the story plays.
class StoryVideoState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StoryItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
public:
    explicit StoryVideoState(QObject *parent = nullptr) : QObject(parent) {}
    ~StoryVideoState() override { dispose(); }

    StoryItem *item() const { return m_item; }
    void setItem(StoryItem *item);
    bool loading() const { return !m_failed && !m_ready; }
    bool failed() const { return m_failed; }
    bool ready() const { return m_ready; }
    QUrl source() const { return m_source; }
    bool playing() const { return m_playing; }

    Q_INVOKABLE void start();
    // The player has opened the file.
    Q_INVOKABLE void playerInitialised();
    // The player could not open it.
    Q_INVOKABLE void playerFailed();
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void itemChanged();
    void stateChanged();
    void playingChanged();

private:
    QPointer<StoryItem> m_item;
    QMetaObject::Connection m_subscription;
    QUrl m_source;
    bool m_failed = false;
    bool m_ready = false;
    bool m_playing = false;
    bool m_started = false;
    bool m_disposed = false;
};

// A live video item on screen: the video host's page in a web view, polled
// every second for its end, and the free preview of a file not bought.
class StoryLiveState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StoryItem *item READ item WRITE setItem NOTIFY itemChanged)
    // The page's ScriptHost.
    Q_PROPERTY(QObject *host READ hostObject WRITE setHostObject NOTIFY hostChanged)
    // The web view is made (the page shows once it is).
    Q_PROPERTY(bool webReady READ webReady NOTIFY stateChanged)
    // The preview is over: black from now on.
    Q_PROPERTY(bool timeUp READ timeUp NOTIFY stateChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY stateChanged)
public:
    explicit StoryLiveState(QObject *parent = nullptr);
    ~StoryLiveState() override;

    StoryItem *item() const { return m_item; }
    void setItem(StoryItem *item);
    ScriptHost *host() const { return m_host; }
    void setHost(ScriptHost *host);
    QObject *hostObject() const { return m_host; }
    void setHostObject(QObject *host) { setHost(qobject_cast<ScriptHost *>(host)); }
    bool webReady() const { return m_webReady; }
    bool timeUp() const { return m_timeUp; }
    bool polling() const { return m_poll != nullptr; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void dispose();
    // One poll of the page.
    QCoro::Task<> tick();

Q_SIGNALS:
    void itemChanged();
    void hostChanged();
    void stateChanged();
    // The view loads the page.
    void loadRequested(const QUrl &url);

private:
    void firstFrame();
    void afterLoad();
    void previewOver();

    QPointer<StoryItem> m_item;
    QPointer<ScriptHost> m_host;
    bool m_webReady = false;
    bool m_timeUp = false;
    bool m_started = false;
    bool m_disposed = false;
    std::unique_ptr<Ticker> m_wait;
    std::unique_ptr<Ticker> m_poll;
    std::unique_ptr<Ticker> m_preview;
};
