#pragma once

#include "models/Record.h"

namespace models::order {

struct Order;
struct Country;
struct City;
struct Locations;

struct Order
{
    std::optional<QString> paymentLink{};
    std::optional<qint64> coins{};
    QList<qint64> orderIds{};
    std::optional<qint64> isFriendCoupon{};

    PEXA_RECORD(Order)
};

struct Country
{
    QString en{};
    QString ar{};
    std::optional<qint64> id{};

    PEXA_RECORD(Country)
    QString name() const { return en.isNull() ? ar : en; }
};

struct City
{
    QString en{};
    QString ar{};
    std::optional<qint64> id{};

    PEXA_RECORD(City)
    QString name() const { return en.isNull() ? ar : en; }
};

// A branch where printed notes are collected, or an office.
struct Locations
{
    std::optional<qint64> id{};
    std::optional<QString> name{};
    std::optional<QString> address{};
    std::optional<QString> phone{};
    std::optional<QString> notes{};
    std::optional<QString> longValue{};
    std::optional<QString> lat{};
    bool open = false; // the pickup row shows its details

    PEXA_RECORD(Locations)
};

// The delivery address as typed; written only, sent as `address`.
struct AddressModel
{
    std::optional<qint64> cityId;
    std::optional<QString> buildingNumber;
    std::optional<QString> street;
    std::optional<QString> flat;
    std::optional<QString> avenue;
    std::optional<QString> floor;
    std::optional<QString> shippingPhone;
    std::optional<QString> note;

    Json toMap() const;
    // The JSON text of toMap().
    QByteArray toJson() const;
};

} // namespace models::order
