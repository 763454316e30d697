/*
 * Writes a WAV file in one pass over the samples and two over the header. open() puts down a
 * header with zero sizes to reserve its 44 bytes, write() appends samples and counts them in
 * m_dataBytes, and close() goes back to overwrite the header with the final count.
 */
#include "chat/WavWriter.h"

#include <limits>

namespace {
void put16(std::ofstream &out, std::uint16_t v)
{
    // Low byte first whatever the host's byte order, as RIFF demands: 0x1234 is written as 34 12.
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}
void put32(std::ofstream &out, std::uint32_t v)
{
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}
} // namespace

WavWriter::~WavWriter()
{
    if (isOpen())
        close();
}

bool WavWriter::open(const std::string &path, const Format &format)
{
    if (isOpen())
        close();
    m_format = format;
    m_dataBytes = 0;
    m_failed = false;
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out)
        return false;
    header();
    return bool(m_out);
}

void WavWriter::header()
{
    // Sizes above 4 GiB cannot be said; the header then holds the largest.
    const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max() - (kHeaderBytes - 8);
    const auto data = std::uint32_t(m_dataBytes > limit ? limit : m_dataBytes);
    // Bytes per frame over all channels: 16-bit stereo gives 2 * 2 = 4, and at 44100 Hz a byte
    // rate of 176400.
    const std::uint16_t blockAlign = std::uint16_t(m_format.channels * (m_format.bitsPerSample / 8));
    m_out.write("RIFF", 4);
    // Counts what follows the first 8 bytes, padding included: 5 data bytes give 36 + 5 + 1 = 42,
    // while the data chunk itself says 5.
    put32(m_out, std::uint32_t(kHeaderBytes - 8) + data + (data % 2));
    m_out.write("WAVE", 4);
    m_out.write("fmt ", 4);
    put32(m_out, 16);
    put16(m_out, m_format.formatTag);
    put16(m_out, m_format.channels);
    put32(m_out, m_format.sampleRate);
    put32(m_out, m_format.sampleRate * blockAlign);
    put16(m_out, blockAlign);
    put16(m_out, m_format.bitsPerSample);
    m_out.write("data", 4);
    put32(m_out, data);
}

bool WavWriter::write(const char *data, std::size_t size)
{
    if (!isOpen())
        return false;
    m_out.write(data, std::streamsize(size));
    if (!m_out) {
        m_failed = true;
        return false;
    }
    m_dataBytes += size;
    return true;
}

bool WavWriter::close()
{
    if (!isOpen())
        return false;
    // An odd data chunk is padded to an even size, outside the chunk's size.
    if (m_dataBytes % 2)
        m_out.put('\0');
    // The padding has to be written before this, while the position is still at the end.
    m_out.seekp(0);
    header();
    m_out.flush();
    // Taken after the flush, so errors in writing buffered bytes count too.
    const bool good = bool(m_out) && !m_failed;
    m_out.close();
    return good;
}
