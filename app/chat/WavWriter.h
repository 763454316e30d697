#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// Writes PCM samples as a RIFF/WAVE file: the header for the format first, the
// samples as they come, and the two sizes set when the file is closed, so a file
// that was closed holds exactly what its header says.
class WavWriter
{
public:
    struct Format
    {
        std::uint32_t sampleRate = 44100;
        std::uint16_t channels = 1;
        std::uint16_t bitsPerSample = 16;
        // 1: integer PCM, 3: IEEE float (a device that offers no 16-bit form).
        std::uint16_t formatTag = 1;
    };

    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter &) = delete;
    WavWriter &operator=(const WavWriter &) = delete;

    // Creates (or truncates) the file and writes a header with empty sizes.
    bool open(const std::string &path, const Format &format);
    bool write(const char *data, std::size_t size);
    // Sets the RIFF and data sizes; false when any write failed.
    bool close();

    bool isOpen() const { return m_out.is_open(); }
    std::uint64_t dataBytes() const { return m_dataBytes; }

    static constexpr std::size_t kHeaderBytes = 44;

private:
    void header();

    std::ofstream m_out;
    Format m_format;
    std::uint64_t m_dataBytes = 0;
    bool m_failed = false;
};
