/*
 * Works out what the shipping block shows: whether an address can be used, its one-line form and
 * which delivery methods are offered. Each function depends on its arguments alone.
 */
#include "student/cart/DeliveryRules.h"

namespace delivery {
namespace {
bool given(const std::optional<QString> &text) { return text && !text->isEmpty(); }
} // namespace

bool isComplete(const models::order::AddressModel &address)
{
    // An empty text is no part: the profile prefill leaves empty fields, not absent ones.
    return address.cityId.value_or(0) != 0 && given(address.buildingNumber) && given(address.street);
}

QString addressLine(const QString &cityName, const models::order::AddressModel &address)
{
    const bool floor = given(address.floor);
    const bool flat = given(address.flat);
    QString line;
    if (!cityName.isEmpty())
        line += cityName + QStringLiteral(" , ");
    if (given(address.street))
        line += *address.street + QStringLiteral(" , ");
    if (given(address.avenue))
        line += *address.avenue + QStringLiteral(" , ");
    // From here each part must know whether another follows, to end in a comma or a full stop.
    // City "Salmiya", street "5", building "12" and floor "3" without a flat give "Salmiya , 5 ,
    // 12 , 3 .".
    if (given(address.buildingNumber))
        line += *address.buildingNumber + (floor || flat ? QStringLiteral(" , ") : QStringLiteral(" ."));
    if (floor)
        line += *address.floor + (flat ? QStringLiteral(" , ") : QStringLiteral(" ."));
    if (flat)
        line += *address.flat + QStringLiteral(" . ");
    return line;
}

MethodRow methodRow(qsizetype branches) { return {branches > 0, branches <= 0}; }

} // namespace delivery
