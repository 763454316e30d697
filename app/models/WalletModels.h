/*
 * Holds the data records for wallet balance, coin tasks and coupons that the schema tables fill
 * and write. Optional members can tell an absent value from zero or empty text, while plain ones
 * such as coinToDinar and studentsNumber start from a default and cannot. The outer records own
 * their nested lists and records by value.
 */
#pragma once

#include "models/Record.h"

namespace models::wallet {

struct BalanceHistory
{
    std::optional<QString> message{};
    std::optional<QString> date{};
    PEXA_RECORD(BalanceHistory)
};

struct WalletBalance
{
    std::optional<qint64> cartCount{};
    // Text, not a number, so arithmetic needs a conversion first; the coin amounts in WalletCoins
    // are integers.
    std::optional<QString> currentBalance{};
    std::optional<QList<BalanceHistory>> balanceHistory{};
    PEXA_RECORD(WalletBalance)
};

// One coin task; `completed` is set to 1 locally once a claim is accepted.
struct coinsModel
{
    std::optional<qint64> coins{};
    std::optional<qint64> completed{};
    PEXA_RECORD(coinsModel)
};

struct CoinsList
{
    std::optional<coinsModel> share{};
    std::optional<coinsModel> instagram{};
    std::optional<coinsModel> profile{};
    std::optional<coinsModel> quizz{};
    PEXA_RECORD(CoinsList)
};

struct CoinsHistory
{
    std::optional<QString> message{};
    std::optional<QString> createdAt{};
    PEXA_RECORD(CoinsHistory)
};

struct WalletCoins
{
    std::optional<qint64> cartCount{};
    std::optional<qint64> currentCoins{};
    std::optional<QString> shareMessage{};
    std::optional<QString> instagram{};
    // Not optional, unlike the tasks inside it: a default WalletCoins already has a CoinsList
    // whose four tasks are empty.
    CoinsList coinsList{};
    std::optional<QList<CoinsHistory>> coinsHistory{};
    PEXA_RECORD(WalletCoins)
};

// Coins usable at checkout.
struct Mycoins
{
    std::optional<qint64> coins{};
    QString coinToDinar{};
    PEXA_RECORD(Mycoins)
};

// A student registered with a checkout coupon.
struct Student
{
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    PEXA_RECORD(Student)
};

// A coupon usable at checkout; its writer leaves out `students_left` and `students`.
struct MyCoupons
{
    std::optional<qint64> id{};
    std::optional<QString> code{};
    std::optional<QString> amount{};
    std::optional<QString> amountToBeDiscounted{};
    std::optional<qint64> forFriends{};
    std::optional<qint64> isFixed{};
    std::optional<qint64> registeredCount{};
    std::optional<qint64> studentsLeft{};
    QList<Student> students{};
    PEXA_RECORD(MyCoupons)
};

struct Coupons
{
    std::optional<qint64> id{};
    std::optional<QString> code{};
    std::optional<QString> amount{};
    std::optional<qint64> forFriends{};
    std::optional<QString> expiresAt{};
    PEXA_RECORD(Coupons)
};

struct Students
{
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<QString> image{};
    std::optional<qint64> isWithdrawn{};
    PEXA_RECORD(Students)
};

struct FriendsCoupons
{
    std::optional<qint64> id{};
    std::optional<QString> code{};
    std::optional<QString> amount{};
    std::optional<qint64> forFriends{};
    std::optional<qint64> studentsLeft{};
    // A plain integer, so a missing count cannot be told from 0 here; the other cartCount members
    // in these records are optional.
    qint64 cartCount{};
    QString studentsNumber{};
    QList<Students> students{};
    PEXA_RECORD(FriendsCoupons)
};

// The "My Coupons" page; shown empty (both lists empty, no cart items) while it loads.
struct MySeparatedCoupons
{
    // empty() fills these members by position, so their order matters to it. It gives optionals
    // that hold empty lists, which differs from a default-constructed record, where they hold
    // nothing.
    std::optional<QList<Coupons>> coupons{};
    std::optional<QList<FriendsCoupons>> friendsCoupons{};
    std::optional<qint64> cartCount{};
    PEXA_RECORD(MySeparatedCoupons)

    static MySeparatedCoupons empty() { return {QList<Coupons>{}, QList<FriendsCoupons>{}, 0}; }
};

} // namespace models::wallet
