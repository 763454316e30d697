#include "core/widgets/shared/AppFonts.h"

#include <QCoreApplication>
#include <QFont>

QStringList fontSubstitutes(const QString &family)
{
    if (family == QLatin1String("Al-Jazeera"))
        return {QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans")};
    if (family == QLatin1String("Nunito"))
        return {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")};
    return {};
}

void installFontFamilies()
{
    for (const QString family : {QStringLiteral("Al-Jazeera"), QStringLiteral("Nunito")})
        QFont::insertSubstitutions(family, fontSubstitutes(family));
}

// As soon as the application object exists (or when the library is loaded into a running one).
Q_COREAPP_STARTUP_FUNCTION(installFontFamilies)
