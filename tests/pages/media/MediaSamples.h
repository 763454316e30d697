#pragma once

#include <QString>

// Sample files written at test time.
namespace samples {
// A PDF of `pages` pages, each with its number large in the middle and a line
// of Arabic and English text.
bool writePdf(const QString &path, int pages);
// A picture of the given size (PNG).
bool writePicture(const QString &path, int width, int height);
}
