/*
 * Declares the records of an installment plan, from the offered options and the chosen one down to
 * the single due payments. They are plain value types: an Installments object owns its lists and
 * nested records, and PEXA_RECORD links each struct to the schema defined in the .cpp file.
 */
#pragma once

#include "models/Record.h"

namespace models::installments {

struct InstallmentOption;
struct OldSubscription;
struct SelectedOption;
struct Installment;
struct Installments;

// One choice offered in a plan's installmentOptions.
struct InstallmentOption
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<QString> discountPercentage{};
    std::optional<QString> totalAfterDiscount{};

    PEXA_RECORD(InstallmentOption)
};

// An entry of Installment::oldSubscriptions, with its own name and total.
struct OldSubscription
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<QString> total{};

    PEXA_RECORD(OldSubscription)
};

// Held by value in Installments, so it must be defined before that struct. With no choice made,
// its members are simply empty.
struct SelectedOption
{
    std::optional<qint64> id{};
    std::optional<qint64> semesterId{};
    std::optional<QString> discount{};
    std::optional<qint64> installmentNumber{};

    PEXA_RECORD(SelectedOption)
};

// One due payment; no date means due now.
struct Installment
{
    std::optional<QString> date{};
    std::optional<bool> downPayment{};
    QString name{};
    std::optional<QString> newSubscription{};
    std::optional<QString> lectures{};
    QList<OldSubscription> oldSubscriptions{};
    std::optional<QString> total{};
    std::optional<QString> totalNoDebts{};
    std::optional<QString> totalDebts{};

    PEXA_RECORD(Installment)
};

// An installment plan; stored under "installments" as the text of toJson().
struct Installments
{
    // Amounts are text, so convert them before comparing or adding: as strings, "1000" sorts
    // before "900".
    std::optional<QString> total{};
    std::optional<QString> message{};
    std::optional<QString> totalDiscounted{};
    QList<InstallmentOption> installmentOptions{};
    SelectedOption selectedOption{};
    QList<Installment> installments{};
    std::optional<QString> totalLecturesPrice{};
    std::optional<qint64> coursesDiscount{};
    std::optional<qint64> subCoursesDiscount{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> canChooseFirstInstallment{};
    std::optional<QString> firstInstallmentMin{};
    std::optional<QString> firstInstallmentMax{};
    std::optional<QString> firstPayNoPackage{};
    std::optional<qint64> canFriendCoupon{};

    PEXA_RECORD(Installments)
};

} // namespace models::installments
