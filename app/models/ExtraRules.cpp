/*
 * Writes a date-time's calendar day as JSON text, without converting its time zone first.
 */
#include "models/ExtraRules.h"

namespace models::detail {

Json writeDay(const QDateTime &dt)
{
    const QDate d = dt.date();
    return writeText(QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day()));
}

} // namespace models::detail
