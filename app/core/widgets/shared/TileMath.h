#pragma once

#include <QPointF>
#include <QString>
#include <QUrl>
#include <optional>

// Spherical Web Mercator arithmetic for square raster tiles.
namespace TileMath {
constexpr int kTileSize = 256;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 15;
constexpr double kMaxLatitude = 85.05112878; // the projection's edge

// A decimal text within [min, max]; nothing for anything else.
std::optional<double> parseCoordinate(const QString &text, double min, double max);
int clampZoom(int zoom);
// The point in world pixels at `zoom` (the world is 256 * 2^zoom pixels wide).
QPointF project(double latitude, double longitude, int zoom);
// Tile (x, y) of the address, wrapped east-west; nothing above or below the world.
std::optional<QUrl> tileUrl(const QString &pattern, int zoom, int x, int y);
// The three sub-hosts "a", "b" and "c", spread by tile.
QString subHost(int x, int y);
// A web map address built from the two numbers only.
QUrl mapsUrl(double latitude, double longitude);
}
