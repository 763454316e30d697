// The Qt Multimedia forms of the voice recorder and player: the only chat code
// that links Qt Multimedia, built as the library "chatmedia" that the chat
// loads at its first recording or playback.
#include "chat/VoiceMedia.h"
#include "chat/WavWriter.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QAudioSource>
#include <QCoro/QCoroSignal>
#include <QIODevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <memory>

namespace {
// Records by reading the device that QAudioSource fills: readyRead leads to drain(), which appends
// the bytes to the WavWriter. start() and stop() bracket one file at a time.
class QtVoiceRecorder : public VoiceRecorder
{
public:
    bool hasMicrophone() override { return !QMediaDevices::audioInputs().isEmpty(); }

    QCoro::Task<bool> start(QString path) override
    {
        // Finishes a recording that still runs, so its file gets its sizes before the writer and
        // source are reused. With nothing running, stop() does nothing.
        auto stopped = stop();
        co_await std::move(stopped);
        m_error.clear();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            m_error = QStringLiteral("no microphone");
            co_return false;
        }
        QAudioFormat format = device.preferredFormat();
        QAudioFormat wanted = format;
        wanted.setSampleFormat(QAudioFormat::Int16);
        // Only the sample type is changed; rate and channels stay as the device prefers them. A
        // 48000 Hz stereo Float device records 48000 Hz stereo Int16 if it can, and otherwise
        // stays at Float.
        if (device.isFormatSupported(wanted))
            format = wanted;
        WavWriter::Format wav;
        wav.sampleRate = std::uint32_t(format.sampleRate());
        wav.channels = std::uint16_t(format.channelCount());
        // The header must describe the format actually captured: Float has 4 bytes per sample, so
        // 32 bits with tag 3.
        wav.bitsPerSample = std::uint16_t(format.bytesPerSample() * 8);
        wav.formatTag = format.sampleFormat() == QAudioFormat::Float ? 3 : 1;
        if (format.sampleFormat() == QAudioFormat::UInt8 || format.sampleFormat() == QAudioFormat::Int32)
            wav.formatTag = 1;
        // Opened before the microphone, so the first samples already have a file to go to.
        if (!m_writer.open(path.toStdString(), wav)) {
            m_error = QStringLiteral("the voice file could not be written");
            co_return false;
        }
        m_source = std::make_unique<QAudioSource>(device, format);
        m_input = m_source->start();
        if (!m_input || m_source->error() != QAudio::NoError) {
            // The text is put together before the reset because it reads the error from the
            // source. Closing the writer leaves a file with a header and no samples.
            m_error = QStringLiteral("the microphone could not be opened (error %1)").arg(int(m_source->error()));
            m_source.reset();
            m_writer.close();
            co_return false;
        }
        QObject::connect(m_input, &QIODevice::readyRead, this, [this] { drain(); });
        co_return true;
    }

    QCoro::Task<> stop() override
    {
        if (m_source) {
            // The order matters: samples still waiting are read while the source exists, and the
            // writer is closed last so that its sizes include them.
            drain();
            m_source->stop();
            m_source.reset();
            m_input = nullptr;
        }
        if (m_writer.isOpen())
            m_writer.close();
        co_return;
    }

    QString errorString() const override { return m_error; }

private:
    void drain()
    {
        if (!m_input)
            return;
        // Takes everything available, so one call may cover several readyRead signals; an empty
        // read writes nothing.
        const QByteArray bytes = m_input->readAll();
        if (!bytes.isEmpty())
            m_writer.write(bytes.constData(), std::size_t(bytes.size()));
    }

    std::unique_ptr<QAudioSource> m_source;
    // Belongs to m_source, hence the guarded pointer and no deletion here.
    QPointer<QIODevice> m_input;
    WavWriter m_writer;
    QString m_error;
};

// Voice notes go through one QMediaPlayer, whose signals are passed on as the base class's own.
// App sounds use a separate QSoundEffect, so playing one does not replace the loaded note.
class QtVoicePlayer : public VoicePlayer
{
public:
    QtVoicePlayer()
    {
        // Without an audio output, QMediaPlayer in Qt 6 plays silently.
        m_player.setAudioOutput(&m_output);
        connect(&m_player, &QMediaPlayer::durationChanged, this, &VoicePlayer::durationChanged);
        connect(&m_player, &QMediaPlayer::positionChanged, this, &VoicePlayer::positionChanged);
        connect(&m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState s) { Q_EMIT stateChanged(int(s)); });
        connect(&m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &message) { Q_EMIT errorOccurred(message); });
    }

    bool setSource(const QUrl &address) override
    {
        m_player.setSource(address);
        // Loading goes on after setSource() returns, so this sees only an error that is already
        // known; later ones arrive through errorOccurred.
        return m_player.error() == QMediaPlayer::NoError;
    }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void seek(qint64 ms) override { m_player.setPosition(ms); }
    void release() override
    {
        m_player.stop();
        // Stopping alone would keep the media loaded; the empty address drops it.
        m_player.setSource(QUrl());
    }

    QCoro::Task<bool> playSound(QUrl sound) override
    {
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        // Repeating the same sound skips the reload and normally finds the effect ready.
        if (m_effect->source() != sound)
            m_effect->setSource(sound);
        // The player, and the effect with it, can be destroyed while this coroutine is suspended.
        // The guarded pointer is therefore tested after each wait, before anything else is
        // touched.
        QPointer<QSoundEffect> effect(m_effect.get());
        if (effect->status() == QSoundEffect::Loading) {
            // Wakes at the next status change, which may be an error as well as Ready; the check
            // below tells them apart.
            auto loaded = qCoro(effect.data(), &QSoundEffect::statusChanged);
            co_await std::move(loaded);
            if (!effect)
                co_return false;
        }
        if (effect->status() != QSoundEffect::Ready)
            co_return false;
        effect->play();
        if (!effect->isPlaying()) {
            // Playing may be reported only after play() has returned, so it gets up to 500 ms.
            // Running out of time is not handled separately: the final isPlaying() then gives
            // false.
            auto started = qCoro(effect.data(), &QSoundEffect::playingChanged, std::chrono::milliseconds(500));
            co_await std::move(started);
            if (!effect)
                co_return false;
        }
        co_return effect->isPlaying();
    }

private:
    QMediaPlayer m_player;
    QAudioOutput m_output;
    std::unique_ptr<QSoundEffect> m_effect;
};
} // namespace

// Unmangled names let the chat find these two functions by plain text. Each returns a new object
// that the caller must own.
extern "C" Q_DECL_EXPORT VoiceRecorder *pexa_create_voice_recorder() { return new QtVoiceRecorder; }
extern "C" Q_DECL_EXPORT VoicePlayer *pexa_create_voice_player() { return new QtVoicePlayer; }
