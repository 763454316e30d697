/*
 * Builds PNG images in memory, pixel by pixel, with Qt supplying only the compression. A tile
 * address is parsed and checked, painted by formulas on its numbers, then packed into PNG chunks,
 * so the same address gives the same picture.
 */
#include "Tiles.h"

#include <QRegularExpression>
#include <QtEndian>

namespace devserver {
namespace {
constexpr int kSize = 256;

quint32 crc32(const QByteArray &data)
{
    static quint32 table[256] = {};
    // Entry 0 is zero even in a filled table, so entry 1 tells whether the table has been built.
    if (!table[1])
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    quint32 c = 0xFFFFFFFFu;
    for (const char b : data)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}

// The length counts the data alone, while the checksum covers type and data.
QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray body = QByteArray(type) + data;
    return be32(quint32(data.size())) + body + be32(crc32(body));
}

// Rows already carry their filter byte.
QByteArray pngOf(int width, int height, const QByteArray &raw)
{
    QByteArray ihdr = be32(quint32(width)) + be32(quint32(height));
    // 8 bits per channel, colour type 2 (RGB), then default compression, default filtering and no
    // interlacing.
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    // qCompress puts a 4-byte length before the zlib stream.
    const QByteArray idat = qCompress(raw, 6).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", {});
}
}

// A plain land colour, a grid of streets and a tile border, varied by tile so
// that panning shows movement.
QByteArray tilePng(int z, int x, int y)
{
    QByteArray raw;
    raw.reserve((kSize * 3 + 1) * kSize);
    const int shade = ((x + y) & 1) ? 8 : 0;
    // The spacing runs from 32 to 55 pixels; z=1, x=1, y=0 gives 32 + 8 = 40.
    const int street = 32 + (x * 7 + y * 13 + z) % 24;
    for (int py = 0; py < kSize; ++py) {
        raw.append(char(0)); // no filter
        for (int px = 0; px < kSize; ++px) {
            int r = 236 - shade, g = 232 - shade, b = 222 - shade;
            if ((px + street / 2) % street < 3 || (py + street) % (street + 9) < 3)
                r = g = b = 255;
            // Painted after the streets, so the river covers them; the border comes last and
            // covers both.
            if ((px * 3 + py * 2 + x * 41) % 520 < 10)
                r = 170, g = 205, b = 235; // a river
            // Left and top edges suffice, since the neighbouring tiles draw the other two.
            if (px == 0 || py == 0)
                r = g = b = 210;
            raw.append(char(r)).append(char(g)).append(char(b));
        }
    }
    return pngOf(kSize, kSize, raw);
}

// `pixels` must hold width * height * 3 bytes, or rows come out short. Each row gains a zero
// filter byte: 2 x 2 pixels turn 12 bytes into 14.
QByteArray rgbPng(int width, int height, const QByteArray &pixels)
{
    QByteArray raw;
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y)
        raw.append(char(0)).append(pixels.mid(y * width * 3, width * 3));
    return pngOf(width, height, raw);
}

std::optional<QByteArray> tileForPath(const QString &path)
{
    static const QRegularExpression re(QStringLiteral("^/tiles/(\\d{1,2})/(\\d{1,6})/(\\d{1,6})\\.png$"));
    const auto m = re.match(path);
    if (!m.hasMatch())
        return std::nullopt;
    const int z = m.captured(1).toInt(), x = m.captured(2).toInt(), y = m.captured(3).toInt();
    // Zoom is tested first because the pattern admits up to 99, too far for the shift. At zoom 1,
    // x and y may be 0 or 1.
    if (z > 19 || x >= (1 << z) || y >= (1 << z))
        return std::nullopt;
    return tilePng(z, x, y);
}
}
