#pragma once

#include "core/utils/Money.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class CartController;

namespace checkout {
// What is still to pay after a coupon: R = T - D - C x V - E, where E is the
// balance beyond the debts (balance that only pays debts does not count).
struct RemainingInputs
{
    Money firstPaymentTotal; // T
    Money totalDebts;
    Money balanceUsed;   // B
    QString coinsUsed;   // C, as the cart holds it
    QString coinToDinar; // V, "" when not loaded
};
RemainingInputs remainingInputs(const CartController &cart);
// R >= 0, computed exactly (the coin rate may have any number of decimals).
bool remainingPasses(const RemainingInputs &in, Money discount);

// The wallet creates the friends coupon; checkout knows no wallet code.
using FriendCouponCreator = std::function<void()>;
void setFriendCouponCreator(FriendCouponCreator creator);
} // namespace checkout

// The checkout's friends-coupon sheets: the choice's two tiles and the code
// entry's Check. Every value lives in the registered CartController.
class FriendCouponSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FriendCouponSheets(QObject *parent = nullptr) : QObject(parent) {}

    // The create tile (the choice sheet closes when the coupon exists).
    Q_INVOKABLE static void create();
    // The join tile: the choice closes, the code entry opens.
    Q_INVOKABLE static void openCodeEntry(int choiceDialogId);
    // Check, without awaiting it.
    Q_INVOKABLE static void check(int entryDialogId);
    static QCoro::Task<> checkCode(int entryDialogId);
};
