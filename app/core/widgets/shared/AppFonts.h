#pragma once

#include <QStringList>

// The app names two font families, "Al-Jazeera" for Arabic and "Nunito" for
// everything else; this is the one place that maps them to installed fonts.
QStringList fontSubstitutes(const QString &family);
void installFontFamilies();
