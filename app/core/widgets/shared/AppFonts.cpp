#include "core/widgets/shared/AppFonts.h"

#include "core/values/Constans.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QThreadPool>

namespace appfonts {
QString arabic() { return QStringLiteral("Al-Jazeera"); }
QString latin() { return QStringLiteral("Nunito"); }
QString forLanguage(const QString &language) { return language == QLatin1String("ar") ? arabic() : latin(); }
QString forText(const QString &text) { return isNameArabic(text) ? arabic() : latin(); }
} // namespace appfonts

QStringList fontSubstitutes(const QString &family)
{
    if (family == appfonts::arabic())
        return {QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans")};
    if (family == appfonts::latin())
        return {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")};
    return {};
}

void installFontFamilies()
{
    for (const QString &family : {appfonts::arabic(), appfonts::latin()})
        QFont::insertSubstitutions(family, fontSubstitutes(family));
}

// As soon as the application object exists (or when the library is loaded into a running one).
Q_COREAPP_STARTUP_FUNCTION(installFontFamilies)

void warmFontsInBackground()
{
    // The font list and the fallbacks of both faces are shared by every
    // thread: read here, the first page's first text does not wait for them.
    QThreadPool::globalInstance()->start([] {
        for (const QString &family : {appfonts::arabic(), appfonts::latin()})
            QFontMetricsF(QFont(family)).height();
    });
}
