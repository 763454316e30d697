#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/NotificationModels.h"
#include "models/UserModels.h"
#include "models/WalletModels.h"
#include "models/teacher/ActiveClassModels.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class JsonBody;

// The student's wallet: balance and history, top-ups, transfers to another
// student, payment to a teacher, the coin tasks, own and friends coupons and
// the payment of joining an active class. Pages observe its fields; every
// payment goes through the payment page (or the paid pop-up for a top-up
// that needs none).
//
// Amounts travel as the texts the student typed; balances stay the server's texts.
class WalletController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered lazily by the wallet routes")

    Q_PROPERTY(QVariantMap walletBalance READ walletBalanceMap NOTIFY walletBalanceChanged)
    Q_PROPERTY(QVariantMap mySeparatedCoupons READ mySeparatedCouponsMap NOTIFY mySeparatedCouponsChanged)
    PEXA_PROPERTY(bool, isLoading, setIsLoading) = false;
    // Why the latest balance, coins or coupons load failed (the page's words); empty after one that did not.
    PEXA_PROPERTY(QString, loadFailure, setLoadFailure);
    Q_PROPERTY(QVariantMap friendCoupon READ friendCouponMap NOTIFY friendCouponChanged)
    Q_PROPERTY(QVariantMap walletCoins READ walletCoinsMap NOTIFY walletCoinsChanged)
    PEXA_PROPERTY(QString, teacherId, setTeacherId);
    Q_PROPERTY(QVariantMap teacherDetails READ teacherDetailsMap NOTIFY teacherDetailsChanged)
    PEXA_PROPERTY(QString, balancePaymentLink, setBalancePaymentLink);
    PEXA_PROPERTY(QString, teacherPaymentLink, setTeacherPaymentLink);
    Q_PROPERTY(QVariantMap activeClass READ activeClassMap NOTIFY activeClassChanged)
    PEXA_PROPERTY(QString, balanceController, setBalanceController);
    PEXA_PROPERTY(QString, phoneController, setPhoneController);
    PEXA_PROPERTY(QString, phoneCodeController, setPhoneCodeController) = QStringLiteral("965");
    PEXA_PROPERTY(QString, amountController, setAmountController);
    // The account the last successful check found, and the amount it was checked with.
    Q_PROPERTY(QVariantMap receiver READ receiverMap NOTIFY receiverChanged)
    Q_PROPERTY(QString checkedAmount READ checkedAmount NOTIFY receiverChanged)
    // A transfer, top-up, teacher payment or join awaits its reply.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using WalletBalance = models::wallet::WalletBalance;
    using WalletCoins = models::wallet::WalletCoins;
    using MySeparatedCoupons = models::wallet::MySeparatedCoupons;
    using FriendsCoupons = models::wallet::FriendsCoupons;
    using User = models::profile::User;

    // What Next of the transfer sheet did.
    enum class TransferStep { Nothing, BadPhone, NotAboveZero, AboveBalance, Checking };
    Q_ENUM(TransferStep)

    explicit WalletController(QObject *parent = nullptr);
    ~WalletController() override;

    // Records (C++ side); a setter replaces the whole record and notifies.
    const WalletBalance &walletBalanceRecord() const { return m_walletBalance; }
    void setWalletBalance(WalletBalance balance);
    const WalletCoins &walletCoinsRecord() const { return m_walletCoins; }
    void setWalletCoins(WalletCoins coins);
    const MySeparatedCoupons &mySeparatedCouponsRecord() const { return m_coupons; }
    void setMySeparatedCoupons(MySeparatedCoupons coupons);
    const FriendsCoupons &friendCouponRecord() const { return m_friendCoupon; }
    void setFriendCoupon(FriendsCoupons coupon);
    void setTeacherDetails(models::notification::TeachersDetails details);
    const models::class_rooms::ActiveClassRooms &activeClassRecord() const { return m_activeClass; }
    void setActiveClass(models::class_rooms::ActiveClassRooms activeClass);
    const std::optional<User> &receiverRecord() const { return m_receiver; }
    std::optional<QString> createdCouponAmount() const { return m_createdCouponAmount; }
    std::optional<QString> createdCouponId() const { return m_createdCouponId; }

    QVariantMap walletBalanceMap() const { return m_walletBalance.toMap(); }
    QVariantMap walletCoinsMap() const { return m_walletCoins.toMap(); }
    QVariantMap mySeparatedCouponsMap() const { return m_coupons.toMap(); }
    QVariantMap friendCouponMap() const { return m_friendCoupon.toMap(); }
    QVariantMap teacherDetailsMap() const { return m_teacherDetails.toMap(); }
    QVariantMap activeClassMap() const { return m_activeClass.toMap(); }
    QVariantMap receiverMap() const { return m_receiver ? m_receiver->toMap() : QVariantMap(); }
    QString checkedAmount() const { return m_checkedAmount; }
    bool busy() const { return m_busy; }

    // ---- Loads: share isLoading, never leave it on; a failure keeps the field ----

    QCoro::Task<> getWalletBalance();
    // keepDown true: isLoading is not raised (it is still cleared at the end).
    QCoro::Task<> getCoinsList(bool keepDown);
    // Empties both lists first.
    QCoro::Task<> getMySeparatedCoupons();
    QCoro::Task<> getFriendCoupons(qint64 couponId);
    // Its share sheets belong to the coupons pages: they follow `friendCouponCreated`.
    QCoro::Task<> CreateFriendCoupons(bool fromCart = false);
    // QML: the loads without awaiting them.
    Q_INVOKABLE void loadBalance();
    Q_INVOKABLE void loadCoins();
    Q_INVOKABLE void loadCoupons();

    // ---- Transfer, top-up, teacher payment (WalletPayments.cpp) ----

    // The transfer sheet's Next: the amount against the loaded balance, the phone, then the check.
    Q_INVOKABLE WalletController::TransferStep transferNext();
    QCoro::Task<> checkUserAccount();
    // Sends the receiver and amount of the last successful check.
    QCoro::Task<> transferBalance();
    // The top-up sheet's submit: a positive amount only.
    QCoro::Task<> balance();
    QCoro::Task<> payTeacher();
    // QML: the confirmation's Transfer and the top-up sheet's Enter.
    Q_INVOKABLE void transfer();
    Q_INVOKABLE void submitTopUp();

    // ---- Active class and coin tasks (WalletJoin.cpp) ----

    // "cash" joins at once; any other method pays online.
    QCoro::Task<> joinActiveClass(QString method, std::optional<QString> balance = std::nullopt,
                                  std::optional<QString> coins = std::nullopt,
                                  std::optional<QString> coupon = std::nullopt,
                                  std::optional<QString> couponId = std::nullopt, int isPurchased = 5);
    // "share" or "instagram".
    QCoro::Task<> WinCoins(QString type);
    // A task row's tap ("share", "instagram", "profile", others nothing).
    Q_INVOKABLE void tapTask(const QString &type);

    // ---- Friends coupons of the coupons pages and the checkout (coupons/WalletCoupons.cpp) ----
    // A creation awaits its reply; Create does nothing meanwhile (the request is sent once).
    Q_PROPERTY(bool creatingCoupon READ creatingCoupon NOTIFY creatingCouponChanged)
public:
    bool creatingCoupon() const { return m_creatingCoupon; }
    // The create confirmation's Create and the checkout's create tile, without awaiting.
    Q_INVOKABLE void createCoupon(bool fromCart);
    // A friends card's tap: its details load and the details page opens at once.
    Q_INVOKABLE void openCouponDetails(const QVariantMap &coupon);
    // The details page opened with an id only (a notification).
    Q_INVOKABLE void loadFriendCoupon(qint64 couponId) { getFriendCoupons(couponId); }
Q_SIGNALS:
    void creatingCouponChanged();

private:
    bool m_creatingCoupon = false;
    void setCreatingCoupon(bool on);

Q_SIGNALS:
    void walletBalanceChanged();
    void walletCoinsChanged();
    void mySeparatedCouponsChanged();
    void friendCouponChanged();
    void teacherDetailsChanged();
    void activeClassChanged();
    void receiverChanged();
    void busyChanged();
    // A friends coupon was created (`fromCart`: from the checkout's coupon sheet).
    void friendCouponCreated(bool fromCart);
    // "notify": pages built on the controller rebuild.
    void changed();

private:
    // One write at a time; the turn is given back on every way out.
    class Turn;
    bool takeTurn();
    void giveTurn();
    QCoro::Task<> payForLink(QString path, JsonBody body, void (WalletController::*keepLink)(const QString &));
    void finishLoad();

    WalletBalance m_walletBalance;
    WalletCoins m_walletCoins;
    MySeparatedCoupons m_coupons;
    FriendsCoupons m_friendCoupon;
    models::notification::TeachersDetails m_teacherDetails;
    models::class_rooms::ActiveClassRooms m_activeClass;
    std::optional<User> m_receiver;
    QString m_checkedAmount;
    std::optional<QString> m_createdCouponAmount;
    std::optional<QString> m_createdCouponId;
    bool m_busy = false;
};

// The binding of "/TotalBalance", "/Coupon" and "/TotalCoins": a WalletController
// and a CartController, each made at its first lookup, both leaving with the route.
namespace WalletControllerBinding {
void dependencies();
}
