#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// Records voice notes into WAV files. The Qt Multimedia form lives in the chat
// media library, loaded at the first use; tests install a fake.
class VoiceRecorder : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<VoiceRecorder>()>;
    explicit VoiceRecorder(QObject *parent = nullptr) : QObject(parent) {}

    static std::unique_ptr<VoiceRecorder> create();
    // Tests put a fake here; an empty factory restores the real recorder.
    static void setFactory(Factory factory);

    virtual bool hasMicrophone() = 0;
    // True once the microphone is being written into `path`.
    virtual QCoro::Task<bool> start(QString path) = 0;
    // Completes once the file is whole (its sizes written and closed).
    virtual QCoro::Task<> stop() = 0;
    // Why the last start failed; empty when nothing said.
    virtual QString errorString() const = 0;
};

// Plays voice notes by address and the short sounds of the app.
class VoicePlayer : public QObject
{
    Q_OBJECT
public:
    // The values of QMediaPlayer::PlaybackState.
    enum State { Stopped = 0, Playing = 1, Paused = 2 };
    using Factory = std::function<std::unique_ptr<VoicePlayer>()>;
    explicit VoicePlayer(QObject *parent = nullptr) : QObject(parent) {}

    static std::unique_ptr<VoicePlayer> create();
    static void setFactory(Factory factory);

    // Loads an address; false when the player refuses it (the reason in errorOccurred).
    virtual bool setSource(const QUrl &address) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 ms) = 0;
    // Lets the loaded audio go.
    virtual void release() = 0;
    // Plays a sound of the app (a qrc address); true once it started playing,
    // false when it cannot play.
    virtual QCoro::Task<bool> playSound(QUrl sound) = 0;

Q_SIGNALS:
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
    void stateChanged(int state);
    void errorOccurred(const QString &message);
};
