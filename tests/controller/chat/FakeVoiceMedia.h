#pragma once

#include "chat/VoiceMedia.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QPointer>
#include <QStringList>

// A recorder that writes a few bytes as its "recording" and whose stop may be
// held until the test lets it complete.
class FakeRecorder : public VoiceRecorder
{
    Q_OBJECT
public:
    bool microphone = true;
    bool startWorks = true;
    bool holdStop = false;
    QString error;
    QStringList started;
    int stops = 0;
    bool stopDone = false;

    bool hasMicrophone() override { return microphone; }
    QCoro::Task<bool> start(QString path) override
    {
        started << path;
        if (!startWorks)
            co_return false;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray("RIFF----WAVEfmt "));
        co_return true;
    }
    QCoro::Task<> stop() override
    {
        ++stops;
        stopDone = false;
        if (holdStop) {
            auto released = qCoro(this, &FakeRecorder::released);
            co_await std::move(released);
        }
        stopDone = true;
    }
    QString errorString() const override { return error; }
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();
};

// A player that tells what it was asked to do and reports the state it is put in.
class FakePlayer : public VoicePlayer
{
    Q_OBJECT
public:
    QStringList calls;
    bool soundPlays = true;

    bool setSource(const QUrl &address) override
    {
        calls << "source " + address.toString();
        return true;
    }
    void play() override
    {
        calls << "play";
        Q_EMIT stateChanged(Playing);
    }
    void pause() override
    {
        calls << "pause";
        Q_EMIT stateChanged(Paused);
    }
    void seek(qint64 ms) override { calls << QStringLiteral("seek %1").arg(ms); }
    void release() override { calls << "release"; }
    QCoro::Task<bool> playSound(QUrl sound) override
    {
        calls << "sound " + sound.toString();
        co_return soundPlays;
    }
};

// Installs the fakes for a test and hands out the last ones made.
struct FakeVoiceMedia
{
    QPointer<FakeRecorder> recorder;
    QPointer<FakePlayer> player;
    // What the next recorder made is like.
    bool microphone = true;
    bool startWorks = true;
    FakeVoiceMedia()
    {
        VoiceRecorder::setFactory([this] {
            auto r = std::make_unique<FakeRecorder>();
            r->microphone = microphone;
            r->startWorks = startWorks;
            recorder = r.get();
            return r;
        });
        VoicePlayer::setFactory([this] {
            auto p = std::make_unique<FakePlayer>();
            player = p.get();
            return p;
        });
    }
    ~FakeVoiceMedia()
    {
        VoiceRecorder::setFactory({});
        VoicePlayer::setFactory({});
    }
};
