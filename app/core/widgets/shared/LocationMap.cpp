/*
 * Turns a record's coordinates into the tiles and pin position for a viewport. setLocation parses
 * the point and centres on it; pan, zoomBy, a new tile pattern or a new view size then lead to
 * relayout, which rebuilds the tile list and emits viewChanged. The centre is kept in world pixels
 * of the current zoom, so centre and zoom must change together.
 */
#include "core/widgets/shared/LocationMap.h"

#include "core/widgets/shared/TileMath.h"
#include "core/values/Settings.h"

#include <QDesktopServices>
#include <cmath>

LocationMap::LocationMap(QObject *parent) : QObject(parent), m_pattern(Settings::tileUrl())
{
    connect(this, &LocationMap::viewWidthChanged, this, &LocationMap::relayout);
    connect(this, &LocationMap::viewHeightChanged, this, &LocationMap::relayout);
}

void LocationMap::setLocation(const QVariantMap &location)
{
    m_location = location;
    const auto lat = TileMath::parseCoordinate(location.value(QStringLiteral("lat")).toString(), -90, 90);
    const auto lon = TileMath::parseCoordinate(location.value(QStringLiteral("long")).toString(), -180, 180);
    m_valid = lat && lon;
    m_latitude = lat.value_or(0);
    m_longitude = lon.value_or(0);
    m_zoom = kFirstZoom;
    m_centre = TileMath::project(m_latitude, m_longitude, m_zoom);
    Q_EMIT locationChanged();
    relayout();
}

void LocationMap::setTilePattern(const QString &pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    relayout();
}

QPointF LocationMap::pin() const
{
    const QPointF p = TileMath::project(m_latitude, m_longitude, m_zoom);
    return p - m_centre + QPointF(m_viewWidth / 2, m_viewHeight / 2);
}

void LocationMap::pan(double dx, double dy)
{
    // Content dragged right by dx shows what lies further left, so the centre moves the opposite
    // way.
    m_centre -= QPointF(dx, dy);
    relayout();
}

void LocationMap::zoomBy(int steps)
{
    const int z = TileMath::clampZoom(m_zoom + steps);
    if (z == m_zoom)
        return;
    // World size doubles per zoom level: going from 10 to 12 multiplies the centre by 4, which
    // keeps the same place in the middle.
    m_centre *= std::pow(2.0, z - m_zoom);
    m_zoom = z;
    relayout();
}

bool LocationMap::openInMaps() const
{
    if (!m_valid)
        return false;
    return QDesktopServices::openUrl(TileMath::mapsUrl(m_latitude, m_longitude));
}

void LocationMap::relayout()
{
    m_tiles.clear();
    if (m_valid && m_viewWidth > 0 && m_viewHeight > 0) {
        const double left = m_centre.x() - m_viewWidth / 2;
        const double top = m_centre.y() - m_viewHeight / 2;
        const int size = TileMath::kTileSize;
        // floor, not truncation, so a left edge of -100 falls in column -1. With 256-pixel tiles,
        // a left edge of 300 and a view 500 wide need columns 1 to 3, and column 1 is placed at
        // 256 - 300 = -44.
        const int x0 = int(std::floor(left / size));
        const int y0 = int(std::floor(top / size));
        const int x1 = int(std::floor((left + m_viewWidth) / size));
        const int y1 = int(std::floor((top + m_viewHeight) / size));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (const auto url = TileMath::tileUrl(m_pattern, m_zoom, x, y))
                    m_tiles.append(QVariantMap{{QStringLiteral("url"), *url},
                                               {QStringLiteral("x"), x * size - left},
                                               {QStringLiteral("y"), y * size - top}});
    }
    Q_EMIT viewChanged();
}
