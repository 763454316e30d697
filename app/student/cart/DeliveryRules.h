#pragma once

#include "models/OrderModels.h"

#include <QString>

// What the cart's shipping block shows, worked out from the controller's
// state so that the view only lays it out.
namespace delivery {

// City id, building number and street (the form's block) all given.
bool isComplete(const models::order::AddressModel &address);

// The held address as one line: city, block, avenue, building, floor and
// flat in that order, absent or empty parts left out.
QString addressLine(const QString &cityName, const models::order::AddressModel &address);

// The method row: pickup only where there is a branch; delivery alone then
// stands as a button rounded on every corner.
struct MethodRow
{
    bool pickUp = false;
    bool deliveryAlone = true;
};
MethodRow methodRow(qsizetype branches);

// The free-shipping bar turns green once the notes reach the threshold.
inline bool barReached(double progress) { return progress >= 1.0; }

} // namespace delivery
