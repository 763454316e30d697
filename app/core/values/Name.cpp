/*
 * Picks the text for a language, without falling back to the other side when one is absent.
 */
#include "core/values/Name.h"

#include "core/utils/Language.h"

QString Name::translated() const { return translated(getLanguage()); }

QString Name::translated(const QString &language) const
{
    const auto &side = language == QLatin1String("en") ? en : ar;
    return side.value_or(QString());
}
