#pragma once

#include <memory>
#include <vector>

namespace webrtc {
class AudioProcessing;
}

// Echo cancellation and noise suppression of the microphone, in the 10 ms
// blocks the processing needs; samples short of a block wait for the next call.
class VoiceProcessing
{
public:
    VoiceProcessing(int sampleRate, int channels, bool echoCancellation, bool noiseSuppression);
    ~VoiceProcessing();

    bool isActive() const { return m_apm != nullptr; }
    // Interleaved floats in [-1, 1]; gives the processed whole blocks.
    std::vector<float> process(const float *interleaved, int frames);

private:
    std::unique_ptr<webrtc::AudioProcessing> m_apm;
    int m_rate;
    int m_channels;
    std::vector<float> m_pending;
};
