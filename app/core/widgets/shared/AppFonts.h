#pragma once

#include <QString>
#include <QStringList>

// The app names two font families, "Al-Jazeera" for Arabic and "Nunito" for
// everything else; this is the one place that names them and maps them to
// installed fonts. QML reads them through AppShell.
namespace appfonts {
QString arabic();
QString latin();
// The face of a UI language: Arabic for "ar", the other one for any other code.
QString forLanguage(const QString &language);
// The face of a text's own script: Arabic as soon as it holds an Arabic letter.
QString forText(const QString &text);
} // namespace appfonts

QStringList fontSubstitutes(const QString &family);
void installFontFamilies();
// Reads the system's fonts on a worker thread.
void warmFontsInBackground();
