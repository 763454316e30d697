/*
 * Passes microphone sound through WebRTC's audio processing, or unchanged when that is switched
 * off or can't be created. process() queues what it is given, cuts whole blocks from the queue and
 * keeps the rest, so its output can be shorter or longer than its input.
 */
#include "student/course/live/VoiceProcessing.h"

#include <QLoggingCategory>
#include <webrtc/modules/audio_processing/include/audio_processing.h>

Q_LOGGING_CATEGORY(lcVoice, "pexa.live.voice")

VoiceProcessing::VoiceProcessing(int sampleRate, int channels, bool echoCancellation, bool noiseSuppression)
    : m_rate(sampleRate), m_channels(channels)
{
    // With neither feature wanted m_apm stays null, and process() hands the sound straight back.
    if (!echoCancellation && !noiseSuppression)
        return;
    m_apm.reset(webrtc::AudioProcessing::Create());
    if (!m_apm) {
        qCWarning(lcVoice) << "voice processing unavailable; sound is sent as recorded";
        return;
    }
    m_apm->echo_cancellation()->Enable(echoCancellation);
    m_apm->noise_suppression()->set_level(webrtc::NoiseSuppression::kHigh);
    m_apm->noise_suppression()->Enable(noiseSuppression);
}

// Defined here because the header only declares webrtc::AudioProcessing, and the unique_ptr needs
// the full type to delete it.
VoiceProcessing::~VoiceProcessing() = default;

std::vector<float> VoiceProcessing::process(const float *interleaved, int frames)
{
    m_pending.insert(m_pending.end(), interleaved, interleaved + size_t(frames) * m_channels);
    // 480 frames at 48,000 Hz. A first call with 1000 frames gives back 960 and leaves 40 waiting.
    const size_t block = size_t(m_rate / 100);
    std::vector<float> out;
    if (!m_apm) {
        out.swap(m_pending);
        return out;
    }
    std::vector<std::vector<float>> planes(size_t(m_channels), std::vector<float>(block, 0.0f));
    std::vector<float *> pointers;
    for (auto &p : planes)
        pointers.push_back(p.data());
    const webrtc::StreamConfig config(m_rate, m_channels);
    size_t used = 0;
    while (m_pending.size() - used >= block * m_channels) {
        // WebRTC takes one plane per channel, so the samples are split first: in stereo, channel 1
        // of frame 3 is at used + 7.
        for (size_t i = 0; i < block; ++i)
            for (int c = 0; c < m_channels; ++c)
                planes[size_t(c)][i] = m_pending[used + i * m_channels + size_t(c)];
        m_apm->set_stream_delay_ms(0);
        // Processes in place. A refused block is logged but still passed on, so the sound keeps
        // its length.
        if (m_apm->ProcessStream(pointers.data(), config, config, pointers.data()) != 0)
            qCWarning(lcVoice) << "voice processing refused a block";
        for (size_t i = 0; i < block; ++i)
            for (int c = 0; c < m_channels; ++c)
                out.push_back(planes[size_t(c)][i]);
        used += block * m_channels;
    }
    // Removed once after the loop, so the queue is not shifted for each block.
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(used));
    return out;
}
