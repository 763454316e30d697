#pragma once

#include "core/utils/Money.h"
#include "student/cart/CartController.h"
#include "student/checkout/CheckoutTotals.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace checkout {
// The amounts sent with an active-class join.
struct JoinPayment
{
    QString method;
    QString balance;
    QString coins;
    QString couponId;
};
using ActiveClassJoiner = std::function<void(const JoinPayment &)>;
// The wallet registers the join here; checkout knows no wallet code.
void setActiveClassJoiner(ActiveClassJoiner joiner);
bool hasActiveClassJoiner();
const ActiveClassJoiner &activeClassJoiner();
} // namespace checkout

// The checkout page ("/Confirmation"): its route arguments, the opening reset
// and loads, the sections by flag, the totals and the coupon actions. Every
// value lives in CartController; the page keeps none.
class ConfirmationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(qint64 courseId READ courseId NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromActive READ fromActive NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromLocked READ fromLocked NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromRequestDelivery READ fromRequestDelivery NOTIFY argumentsChanged)
    Q_PROPERTY(bool fromUpgrade READ fromUpgrade NOTIFY argumentsChanged)
    Q_PROPERTY(qint64 orderId READ orderId NOTIFY argumentsChanged)
    Q_PROPERTY(QString type READ type NOTIFY argumentsChanged)
    // The figures and texts.
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString payNowText READ payNowText NOTIFY changed)
    // The amount of the label alone ("" while coins load), drawn after the word.
    Q_PROPERTY(QString payNowAmountText READ payNowAmountText NOTIFY changed)
    Q_PROPERTY(QString balanceChip READ balanceChip NOTIFY changed)
    Q_PROPERTY(QString coinsChip READ coinsChip NOTIFY changed)
    Q_PROPERTY(bool showDebts READ showDebts NOTIFY changed)
    Q_PROPERTY(QString debtText READ debtText NOTIFY changed)
    Q_PROPERTY(QString couponDiscountText READ couponDiscountText NOTIFY changed)
    // Sections by flag.
    Q_PROPERTY(bool showCouponHeader READ noFlag NOTIFY argumentsChanged)
    Q_PROPERTY(bool showCouponField READ showCouponField NOTIFY argumentsChanged)
    Q_PROPERTY(bool couponFieldEmpty READ fromLocked NOTIFY argumentsChanged)
    Q_PROPERTY(bool couponLocked READ couponLocked NOTIFY changed)
    Q_PROPERTY(bool showFriendStatus READ showFriendStatus NOTIFY changed)
    Q_PROPERTY(QString friendSentence READ friendSentence NOTIFY changed)
    Q_PROPERTY(QStringList friendStudents READ friendStudents NOTIFY changed)
    Q_PROPERTY(bool showAvailableCoupons READ showAvailableCoupons NOTIFY changed)
    Q_PROPERTY(bool showCouponStrip READ showCouponStrip NOTIFY changed)
    Q_PROPERTY(QVariantList couponCards READ couponCards NOTIFY changed)
    Q_PROPERTY(bool showCouponDiscount READ showCouponDiscount NOTIFY changed)
    Q_PROPERTY(bool showCoinsButton READ showCoinsButton NOTIFY argumentsChanged)
    Q_PROPERTY(bool separators READ separators NOTIFY argumentsChanged)

public:
    explicit ConfirmationState(QObject *parent = nullptr);

    CartController *cart() const { return m_cart; }
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    qint64 courseId() const;
    bool fromActive() const;
    bool fromLocked() const;
    bool fromRequestDelivery() const;
    bool fromUpgrade() const;
    qint64 orderId() const;
    QString type() const;
    bool noFlag() const { return !fromActive() && !fromLocked(); }

    // The figures of this moment of the cart (CheckoutTotals).
    CheckoutTotals figures() const { return CheckoutTotals(m_cart, fromUpgrade()); }
    checkout::Totals totals() const { return figures().totals(); }
    Money calcTotal() const { return checkout::calcTotal(totals()); }
    QString amountText() const;
    QString payNowText() const;
    QString payNowAmountText() const;
    QString balanceChip() const;
    QString coinsChip() const;
    bool showDebts() const;
    QString debtText() const;
    QString couponDiscountText() const;
    bool showCouponField() const { return !fromActive(); }
    bool couponLocked() const;
    bool showFriendStatus() const;
    QString friendSentence() const;
    QStringList friendStudents() const;
    bool showAvailableCoupons() const;
    bool showCouponStrip() const;
    QVariantList couponCards() const;
    bool showCouponDiscount() const;
    bool showCoinsButton() const { return !fromActive(); }
    bool separators() const { return !fromActive(); }

    // The opening: the reset, the debts, the amount, then the four loads in turn.
    QCoro::Task<> initState();
    Q_INVOKABLE void start();
    Q_INVOKABLE void toggleBalance();
    Q_INVOKABLE void toggleCoins();
    // What Pay Now did.
    enum class PayStep { Nothing, Delivery, MustApply, Terms };
    Q_ENUM(PayStep)
    Q_INVOKABLE ConfirmationState::PayStep payNow();
    // Back: the page goes, exactly one route.
    Q_INVOKABLE bool showExitPopup();

    // Coupons.
    Q_INVOKABLE void couponTextEdited(const QString &text);
    QCoro::Task<> apply();
    QCoro::Task<> pick(int index);
    Q_INVOKABLE void applyCoupon();
    Q_INVOKABLE void pickCoupon(int index);
    Q_INVOKABLE void removeCoupon();
    Q_INVOKABLE void resetCoinsAndBalance();
    Q_INVOKABLE void createFriendCoupon();

Q_SIGNALS:
    void argumentsChanged();
    void changed();

private:
    // The check of the coupon code; an answer that a newer check overtook is none.
    QCoro::Task<std::optional<bool>> check();
    // A coupon the check accepted: its discount, kept when it fits the amount.
    void applyChecked();
    QPointer<CartController> m_cart;
    QVariantMap m_arguments;
    quint64 m_checks = 0;
    bool m_started = false;
};

// The terms dialog's Agree: closes the dialog and sends the request of the
// checkout it was opened from.
class TermsDispatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int courseId MEMBER m_courseId NOTIFY changed)
    Q_PROPERTY(int orderId MEMBER m_orderId NOTIFY changed)
    Q_PROPERTY(QString type MEMBER m_type NOTIFY changed)
    Q_PROPERTY(bool fromActive MEMBER m_fromActive NOTIFY changed)
    Q_PROPERTY(bool fromLocked MEMBER m_fromLocked NOTIFY changed)
    Q_PROPERTY(bool fromUpgrade MEMBER m_fromUpgrade NOTIFY changed)
    Q_PROPERTY(int dialogId MEMBER m_dialogId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString termsText READ termsText NOTIFY termsChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY termsChanged)

public:
    explicit TermsDispatch(QObject *parent = nullptr);
    bool loading() const;
    // The terms as safe rich text: no script, no style sheet, no embedded objects.
    QString termsText() const;
    QString fontFamily() const;
    // False while the terms load or a payment awaits its reply.
    Q_INVOKABLE bool agree();

Q_SIGNALS:
    void changed();
    void loadingChanged();
    void termsChanged();

private:
    QPointer<CartController> m_cart;
    QPointer<MyDrawerController> m_drawer;
    int m_courseId = 0;
    int m_orderId = 0;
    QString m_type;
    bool m_fromActive = false;
    bool m_fromLocked = false;
    bool m_fromUpgrade = false;
    int m_dialogId = 0;
};
