/*
 * Describes how the wallet, coin and coupon records map to JSON. Each schema() holds two lists:
 * the first ties a member to its key and to the rule that converts it, and the second names the
 * keys that are written back. Nested records are reached through the Rec and List rules, so
 * WalletCoins leads to CoinsList and from there to coinsModel. A new member needs an entry in both
 * lists if it is to survive a round trip.
 */
#include "models/WalletModels.h"
#include "models/ExtraRules.h"

namespace models::wallet {

using namespace ::models::rules;

const Schema<BalanceHistory> &BalanceHistory::schema()
{
    // A function-local static is initialised once, on first use, even when several threads arrive
    // together. It lives until the program ends, so the reference returned below stays usable
    // after the call.
    static const Schema<BalanceHistory> s{
        {field<&BalanceHistory::message, Text>("message"), field<&BalanceHistory::date, Text>("date")},
        {"message", "date"}};
    return s;
}

const Schema<WalletBalance> &WalletBalance::schema()
{
    // Only balance_history is conditional. The other two keys are listed plainly although their
    // members are optional too.
    static const Schema<WalletBalance> s{
        {field<&WalletBalance::cartCount, Int>("cart_count"),
         field<&WalletBalance::currentBalance, Text>("current_balance"),
         field<&WalletBalance::balanceHistory, ListIfPresent<BalanceHistory>>("balance_history")},
        {"cart_count", "current_balance", whenPresent("balance_history")}};
    return s;
}

const Schema<coinsModel> &coinsModel::schema()
{
    static const Schema<coinsModel> s{
        {field<&coinsModel::coins, Int>("coins"), field<&coinsModel::completed, Int>("completed")},
        {"coins", "completed"}};
    return s;
}

const Schema<CoinsList> &CoinsList::schema()
{
    // The four tasks are optional both ways: a reply that carries only share gives a record with
    // three empty members, and writing it back gives share alone.
    static const Schema<CoinsList> s{
        {field<&CoinsList::share, RecIfPresent<coinsModel>>("share"),
         field<&CoinsList::instagram, RecIfPresent<coinsModel>>("instagram"),
         field<&CoinsList::profile, RecIfPresent<coinsModel>>("profile"),
         field<&CoinsList::quizz, RecIfPresent<coinsModel>>("quizz")},
        {whenPresent("share"), whenPresent("instagram"), whenPresent("profile"), whenPresent("quizz")}};
    return s;
}

const Schema<CoinsHistory> &CoinsHistory::schema()
{
    static const Schema<CoinsHistory> s{
        {field<&CoinsHistory::message, Text>("message"), field<&CoinsHistory::createdAt, Text>("created_at")},
        {"message", "created_at"}};
    return s;
}

const Schema<WalletCoins> &WalletCoins::schema()
{
    // The key instagram occurs at two depths with different types: here it is text, inside
    // coins_list it is a coinsModel. coins_list uses Rec rather than RecIfPresent because its
    // member is a plain CoinsList with no absent state.
    static const Schema<WalletCoins> s{
        {field<&WalletCoins::cartCount, Int>("cart_count"), field<&WalletCoins::currentCoins, Int>("current_coins"),
         field<&WalletCoins::shareMessage, Text>("share_message"), field<&WalletCoins::instagram, Text>("instagram"),
         field<&WalletCoins::coinsList, Rec<CoinsList>>("coins_list"),
         field<&WalletCoins::coinsHistory, ListIfPresent<CoinsHistory>>("coins_history")},
        {"cart_count", "current_coins", "share_message", "instagram", "coins_list", whenPresent("coins_history")}};
    return s;
}

const Schema<Mycoins> &Mycoins::schema()
{
    // coin_to_dinar lands in a plain QString, so its users have no missing value to test for,
    // unlike coins beside it.
    static const Schema<Mycoins> s{
        {field<&Mycoins::coins, Int>("coins"), field<&Mycoins::coinToDinar, AnyTextOrZero>("coin_to_dinar")},
        {"coins", "coin_to_dinar"}};
    return s;
}

const Schema<Student> &Student::schema()
{
    static const Schema<Student> s{
        {field<&Student::firstName, Text>("first_name"), field<&Student::lastName, Text>("last_name")},
        {"first_name", "last_name"}};
    return s;
}

const Schema<MyCoupons> &MyCoupons::schema()
{
    // students_left and students stand in the first list only. A coupon read with studentsLeft 3
    // and two students, then written and read again, comes back without them, so the written form
    // is not a full copy.
    static const Schema<MyCoupons> s{
        {field<&MyCoupons::id, Int>("id"), field<&MyCoupons::code, Text>("code"),
         field<&MyCoupons::amount, Text>("amount"),
         field<&MyCoupons::amountToBeDiscounted, Text>("amount_to_be_discounted"),
         field<&MyCoupons::forFriends, Int>("for_friends"), field<&MyCoupons::isFixed, Int>("is_fixed"),
         field<&MyCoupons::registeredCount, Int>("registered_count"),
         field<&MyCoupons::studentsLeft, Int>("students_left"),
         field<&MyCoupons::students, ListOrEmpty<Student>>("students")},
        {"id", "code", "amount", "for_friends", "is_fixed", "amount_to_be_discounted", "registered_count"}};
    return s;
}

const Schema<Coupons> &Coupons::schema()
{
    // expires_at is kept as text, so code that compares expiry dates has to parse it first.
    static const Schema<Coupons> s{
        {field<&Coupons::id, Int>("id"), field<&Coupons::code, Text>("code"), field<&Coupons::amount, Text>("amount"),
         field<&Coupons::forFriends, Int>("for_friends"), field<&Coupons::expiresAt, Text>("expires_at")},
        {"id", "code", "amount", "for_friends", "expires_at"}};
    return s;
}

const Schema<Students> &Students::schema()
{
    static const Schema<Students> s{
        {field<&Students::firstName, Text>("first_name"), field<&Students::lastName, Text>("last_name"),
         field<&Students::image, Text>("image"), field<&Students::isWithdrawn, Int>("is_withdrawn")},
        {"first_name", "last_name", "image", "is_withdrawn"}};
    return s;
}

const Schema<FriendsCoupons> &FriendsCoupons::schema()
{
    // Unlike MyCoupons, this record writes back all the keys it reads. cart_count, students_number
    // and students fill plain members, hence the Int0 and OrEmpty rules.
    static const Schema<FriendsCoupons> s{
        {field<&FriendsCoupons::id, Int>("id"), field<&FriendsCoupons::code, Text>("code"),
         field<&FriendsCoupons::amount, Text>("amount"), field<&FriendsCoupons::forFriends, Int>("for_friends"),
         field<&FriendsCoupons::studentsLeft, Int>("students_left"),
         field<&FriendsCoupons::cartCount, Int0>("cart_count"),
         field<&FriendsCoupons::studentsNumber, TextOrEmpty>("students_number"),
         field<&FriendsCoupons::students, ListOrEmpty<Students>>("students")},
        {"id", "code", "amount", "for_friends", "students_left", "cart_count", "students_number", "students"}};
    return s;
}

const Schema<MySeparatedCoupons> &MySeparatedCoupons::schema()
{
    // A default-constructed record has neither list, so both coupon keys are left out while
    // cart_count is still listed.
    static const Schema<MySeparatedCoupons> s{
        {field<&MySeparatedCoupons::coupons, ListIfPresent<Coupons>>("coupons"),
         field<&MySeparatedCoupons::friendsCoupons, ListIfPresent<FriendsCoupons>>("friends_coupons"),
         field<&MySeparatedCoupons::cartCount, Int>("cart_count")},
        {whenPresent("coupons"), whenPresent("friends_coupons"), "cart_count"}};
    return s;
}

} // namespace models::wallet
