#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace devserver {
// A generated map tile for "/tiles/{z}/{x}/{y}.png", as PNG bytes; nothing
// for an address outside the tile grid.
std::optional<QByteArray> tileForPath(const QString &path);
QByteArray tilePng(int z, int x, int y);
// A PNG of `width` x `height` RGB pixels (rows of 3 bytes per pixel, no filter bytes).
QByteArray rgbPng(int width, int height, const QByteArray &pixels);
}
