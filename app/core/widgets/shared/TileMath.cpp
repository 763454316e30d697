/*
 * Turns coordinates into world pixels, tile addresses and map links. Callers must pass a clamped
 * zoom, since neither project nor tileUrl limits it before shifting.
 */
#include "core/widgets/shared/TileMath.h"

#include <QtMath>
#include <cmath>

namespace TileMath {

std::optional<double> parseCoordinate(const QString &text, double min, double max)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < min || v > max)
        return std::nullopt;
    return v;
}

int clampZoom(int zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

QPointF project(double latitude, double longitude, int zoom)
{
    // At a pole the sine reaches 1 or -1 and the logarithm below has no finite value.
    const double lat = std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
    const double size = double(kTileSize) * double(1 << zoom);
    const double x = (longitude + 180.0) / 360.0 * size;
    const double s = std::sin(qDegreesToRadians(lat));
    const double y = (0.5 - std::log((1.0 + s) / (1.0 - s)) / (4.0 * M_PI)) * size;
    return {x, y};
}

QString subHost(int x, int y)
{
    static const char *hosts[] = {"a", "b", "c"};
    return QString::fromLatin1(hosts[((x + y) % 3 + 3) % 3]);
}

std::optional<QUrl> tileUrl(const QString &pattern, int zoom, int x, int y)
{
    const int n = 1 << zoom;
    if (y < 0 || y >= n)
        return std::nullopt;
    // C++ remainders keep the sign: at zoom 2, x = -1 gives -1, then 3, the easternmost column.
    const int wx = ((x % n) + n) % n;
    QString s = pattern;
    s.replace(QLatin1String("{s}"), subHost(wx, y));
    s.replace(QLatin1String("{z}"), QString::number(zoom));
    s.replace(QLatin1String("{x}"), QString::number(wx));
    s.replace(QLatin1String("{y}"), QString::number(y));
    return QUrl(s);
}

QUrl mapsUrl(double latitude, double longitude)
{
    const QString lat = QString::number(latitude, 'f', 6);
    const QString lon = QString::number(longitude, 'f', 6);
    return QUrl(QStringLiteral("https://www.openstreetmap.org/?mlat=%1&mlon=%2#map=15/%1/%2").arg(lat, lon));
}
}
