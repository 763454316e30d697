#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The playback stream of one story group: the viewer and the content on screen
// listen to it at the same time. A new listener hears the last state at once.
class StoryController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the story pages")
public:
    enum PlaybackState { Pause, Play, Next, Previous };
    Q_ENUM(PlaybackState)

    explicit StoryController(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void play() { put(Play); }
    Q_INVOKABLE void pause() { put(Pause); }
    Q_INVOKABLE void next() { put(Next); }
    Q_INVOKABLE void previous() { put(Previous); }

    std::optional<PlaybackState> last() const { return m_last; }
    bool paused() const { return m_last == Pause; }

    // Calls `listener` for every state while `context` lives, the last one first.
    QMetaObject::Connection listen(QObject *context, std::function<void(PlaybackState)> listener);

Q_SIGNALS:
    void stateChanged(StoryController::PlaybackState state);

private:
    void put(PlaybackState state)
    {
        m_last = state;
        Q_EMIT stateChanged(state);
    }
    std::optional<PlaybackState> m_last;
};
