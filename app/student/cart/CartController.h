#pragma once

#include "account/MyDrawerController.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/utils/Money.h"
#include "models/CartModels.h"
#include "models/InstallmentModels.h"
#include "models/OrderModels.h"
#include "models/WalletModels.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

// The student's checkout road: the server-side cart as last loaded, the
// attendance chosen for each cart course, the installment plan, the coupon,
// balance and coins chosen for payment, the delivery method and address and
// the last order. One instance at a time, made by the cart routes' binding.
//
// Amounts stay the server's texts in the records; whatever is computed from
// them is a Money, never a double.
class CartController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered lazily by the pages that lead to checkout")

public:
    enum class DeliveryMethod { None, PickUp, Delivery };
    Q_ENUM(DeliveryMethod)

    // ---- State: every field of the checkout road, in one place ----

    Q_PROPERTY(QVariantMap city READ cityMap NOTIFY cityChanged)
    Q_PROPERTY(MyDrawerController *drawer READ drawer CONSTANT)
    // The forms register themselves here so that checkout can ask them to validate.
    Q_PROPERTY(QObject *addressFormKey MEMBER m_addressFormKey NOTIFY addressFormKeyChanged)
    PEXA_PROPERTY(QString, street, setStreet);
    PEXA_PROPERTY(QString, avenue, setAvenue);
    PEXA_PROPERTY(QString, shippingPhone, setShippingPhone);
    PEXA_PROPERTY(QString, buildingNumber, setBuildingNumber);
    PEXA_PROPERTY(QString, flat, setFlat);
    PEXA_PROPERTY(QString, floor, setFloor);
    PEXA_PROPERTY(QString, note, setNote);
    PEXA_PROPERTY(QString, country, setCountry);
    PEXA_PROPERTY(QString, cityName, setCityName);
    PEXA_PROPERTY(double, installmentsScroll, setInstallmentsScroll) = 0;
    Q_PROPERTY(QVariantMap cart READ cartMap NOTIFY cartChanged)
    Q_PROPERTY(QVariantMap address READ addressMap NOTIFY addressChanged)
    Q_PROPERTY(QVariantMap installments READ installmentsMap NOTIFY installmentsChanged)
    Q_PROPERTY(QVariantMap myCoins READ myCoinsMap NOTIFY myCoinsChanged)
    Q_PROPERTY(QVariantMap order READ orderMap NOTIFY orderChanged)
    PEXA_PROPERTY(QString, paymentLink, setPaymentLink);
    PEXA_PROPERTY(QString, notesStoreTotal, setNotesStoreTotal) = QStringLiteral("0.00");
    PEXA_PROPERTY(QString, shippingFee, setShippingFee) = QStringLiteral("0.00");
    Q_PROPERTY(QVariantList myCoupons READ myCouponsMaps NOTIFY myCouponsChanged)
    PEXA_PROPERTY(QString, walletBalance, setWalletBalance);
    PEXA_PROPERTY(QString, amountToBeDiscounted, setAmountToBeDiscounted) = QStringLiteral("1.00");
    PEXA_PROPERTY(bool, cartLoading, setCartLoading) = true;
    // Why the last cart load brought no cart (the page's words), empty after a load that did.
    PEXA_PROPERTY(QString, cartFailure, setCartFailure);
    PEXA_PROPERTY(int, installmentOptionId, setInstallmentOptionId) = 0;
    PEXA_PROPERTY(QString, balanceUsed, setBalanceUsed) = QStringLiteral("0.00");
    PEXA_PROPERTY(QString, coinsUsed, setCoinsUsed) = QStringLiteral("0.00");
    // An empty text, "0" or "0.00" mean no coupon.
    PEXA_PROPERTY(QString, couponId, setCouponId) = QStringLiteral("0.00");
    PEXA_PROPERTY(QString, couponDiscount, setCouponDiscount) = QStringLiteral("0.00");
    PEXA_PROPERTY(Money, amountToPay, setAmountToPay);
    PEXA_PROPERTY(Money, totalDebts, setTotalDebts);
    PEXA_PROPERTY(Money, firstPaymentTotal, setFirstPaymentTotal);
    PEXA_PROPERTY(QString, appliedCouponCode, setAppliedCouponCode);
    // -1 reads as no plan (the whole total paid at once).
    PEXA_PROPERTY(int, selectedInstallmentIndex, setSelectedInstallmentIndex) = 0;
    PEXA_PROPERTY(bool, installmentLoading, setInstallmentLoading) = false;
    PEXA_PROPERTY(bool, couponsLoading, setCouponsLoading) = false;
    PEXA_PROPERTY(bool, coinsLoading, setCoinsLoading) = false;
    PEXA_PROPERTY(bool, balanceLoading, setBalanceLoading) = false;
    PEXA_PROPERTY(bool, termsLoading, setTermsLoading) = false;
    PEXA_PROPERTY(bool, installmentOptionLoading, setInstallmentOptionLoading) = false;
    PEXA_PROPERTY(QString, installmentsMessage, setInstallmentsMessage);
    PEXA_PROPERTY(double, coinsEntered, setCoinsEntered) = 0;
    PEXA_PROPERTY(double, balanceEntered, setBalanceEntered) = 0;
    PEXA_PROPERTY(bool, couponRejected, setCouponRejected) = false;
    PEXA_PROPERTY(bool, setDefaultAddress, setSetDefaultAddress) = false;
    PEXA_PROPERTY(bool, isValidateCity, setIsValidateCity) = true;
    PEXA_PROPERTY(bool, isValidateAmount, setIsValidateAmount) = false;
    PEXA_PROPERTY(bool, userChoice, setUserChoice) = false;
    // One list of options per cart course with more than one, in cart order.
    Q_PROPERTY(QVariantList attendancesCourses READ attendancesCoursesMaps NOTIFY attendancesCoursesChanged)
    // Cart position (as a text key) -> index of the chosen option; -1 none.
    Q_PROPERTY(QVariantMap selectedAttendance READ selectedAttendanceMap NOTIFY selectedAttendanceChanged)
    PEXA_PROPERTY(QString, requestDeliveryFee, setRequestDeliveryFee) = QStringLiteral("0.00");
    PEXA_PROPERTY(bool, isApplied, setIsApplied) = false;
    PEXA_PROPERTY(bool, isValidCoupon, setIsValidCoupon) = false;
    Q_PROPERTY(QVariantMap selectedCoupon READ selectedCouponMap NOTIFY selectedCouponChanged)
    PEXA_PROPERTY(bool, showBalance, setShowBalance) = false;
    PEXA_PROPERTY(bool, showCoins, setShowCoins) = false;
    PEXA_PROPERTY(CartController::DeliveryMethod, method, setMethod) = DeliveryMethod::None;
    PEXA_PROPERTY(QString, freeShippingAmount, setFreeShippingAmount) = QStringLiteral("0.00");
    PEXA_PROPERTY(QString, couponCode, setCouponCode);
    PEXA_PROPERTY(QString, firstInstallmentAmount, setFirstInstallmentAmount) = QStringLiteral("0");
    PEXA_PROPERTY(QString, chosenCouponCode, setChosenCouponCode);
    PEXA_PROPERTY(double, checkoutScroll, setCheckoutScroll) = 0;
    Q_PROPERTY(QObject *firstAmountFormKey MEMBER m_firstAmountFormKey NOTIFY firstAmountFormKeyChanged)
    // Unset (and 0 here) until a custom first amount was accepted.
    Q_PROPERTY(Money restInstallmentAmount READ restInstallmentAmountOr0 NOTIFY restInstallmentAmountChanged)
    Q_PROPERTY(bool hasRestInstallmentAmount READ hasRestInstallmentAmount NOTIFY restInstallmentAmountChanged)

    // ---- Checkout page: the coupon field's error, the friends coupon, the payment turn ----
    PEXA_PROPERTY(bool, mustApplyCoupon, setMustApplyCoupon) = false;
    PEXA_PROPERTY(QString, friendCouponCode, setFriendCouponCode);

public:
    // True while a payment awaits its reply (the next one would be ignored).
    bool paying() const { return m_paying; }

private:
    // Generation of the latest coupon check: an older reply changes nothing.
    quint64 m_couponChecks = 0;
    // ---- end of checkout page ----

public:
    using CartModel = models::cart::CartModel;
    using Service = models::cart::Service;
    using Installments = models::installments::Installments;

    explicit CartController(QObject *parent = nullptr);
    ~CartController() override;

    // Records (C++ side); a setter replaces the whole record and notifies.
    const models::order::City &cityRecord() const { return m_city; }
    void setCity(models::order::City city);
    MyDrawerController *drawer() const { return m_drawer; }
    const CartModel &cartModel() const { return m_cart; }
    void setCart(CartModel cart);
    const models::order::AddressModel &addressRecord() const { return m_address; }
    void setAddress(models::order::AddressModel address);
    const Installments &installmentsPlan() const { return m_installments; }
    void setInstallments(Installments plan);
    const models::wallet::Mycoins &myCoinsRecord() const { return m_myCoins; }
    void setMyCoins(models::wallet::Mycoins coins);
    const models::order::Order &orderRecord() const { return m_order; }
    void setOrder(models::order::Order order);
    const QList<models::wallet::MyCoupons> &myCouponsList() const { return m_myCoupons; }
    void setMyCoupons(QList<models::wallet::MyCoupons> coupons);
    const models::wallet::MyCoupons &selectedCouponRecord() const { return m_selectedCoupon; }
    void setSelectedCoupon(models::wallet::MyCoupons coupon);
    const QList<QList<Service>> &attendancesCourses() const { return m_attendancesCourses; }
    const QMap<int, int> &selectedAttendance() const { return m_selectedAttendance; }
    std::optional<Money> restInstallmentAmount() const { return m_restInstallmentAmount; }
    Money restInstallmentAmountOr0() const { return m_restInstallmentAmount.value_or(Money()); }
    bool hasRestInstallmentAmount() const { return m_restInstallmentAmount.has_value(); }

    QVariantMap cityMap() const { return m_city.toMap(); }
    QVariantMap cartMap() const { return m_cart.toMap(); }
    QVariantMap addressMap() const;
    QVariantMap installmentsMap() const { return m_installments.toMap(); }
    QVariantMap myCoinsMap() const { return m_myCoins.toMap(); }
    QVariantMap orderMap() const { return m_order.toMap(); }
    QVariantList myCouponsMaps() const;
    QVariantMap selectedCouponMap() const { return m_selectedCoupon.toMap(); }
    QVariantList attendancesCoursesMaps() const;
    QVariantMap selectedAttendanceMap() const;

    // ---- Start-up and cart loading (CartController.cpp, CartLoading.cpp) ----

    // Starts initilize without waiting for it.
    void onInit() override;
    // Signed in: the full profile first; then the saved address (visitors: nothing).
    QCoro::Task<> initilize();
    // Reloads the cart; `fromcart` false raises cartLoading first. The latest
    // call wins: a reply that arrives after a newer call started is dropped.
    QCoro::Task<> getCart(std::optional<bool> fromcart = std::nullopt);
    // Free-shipping progress of the printed notes, 0..1 (0 for a non-number).
    Q_INVOKABLE double calculator() const;
    // Chooses, for the cart course at `position`, the last option marked in the cart.
    void setDefaultValus(const QList<Service> &options, int position);
    Q_INVOKABLE void refreshSelectedAttendance();
    // The add-on rows write an entry, then call refreshSelectedAttendance.
    Q_INVOKABLE int selectedAttendanceAt(int position) const;
    Q_INVOKABLE void setSelectedAttendanceAt(int position, int index);
    // QML: getCart without awaiting it.
    Q_INVOKABLE void loadCart(bool fromcart = true);

    // ---- Cart changes from the cart page (CartChanges.cpp) ----
    // Each shows the loading overlay, ends by reloading the cart and the plan
    // and closing the overlay on every path, and returns whether the server
    // accepted the change. A bare 407 changes nothing.

    QCoro::Task<bool> addToCartNew(qint64 id, int code);
    QCoro::Task<bool> removeFromCart(qint64 id, int code, bool forNotes = false);
    // Drops the mark of a notes item from the loaded cart; nothing is sent.
    Q_INVOKABLE void removeNoteFromCart(qint64 id);
    QCoro::Task<bool> clearCart();
    // QML: the three requests without awaiting them.
    Q_INVOKABLE void addToCart(qint64 id, int code);
    Q_INVOKABLE void removeCartItem(qint64 id, int code, bool forNotes = false);
    Q_INVOKABLE void clearAllItems();

    // ---- Installment plans (CartPlans.cpp) ----

    // The plan of `option` (0 or less: the server's default one). The latest call wins.
    QCoro::Task<> getInstallments(int option, bool hasLoading = true);
    // Brings back the server's plan kept under "installments"; false when none is kept.
    Q_INVOKABLE bool getSavedInstallmentsFromLocalStorage();
    // Takes the custom first amount as typed, cut to two decimals, and recomputes.
    Q_INVOKABLE void onUserFirstChoice();
    // Recomputes the plan from firstInstallmentAmount; a refused amount changes nothing.
    void calaculateNewInstallments();
    Q_INVOKABLE void refreshUserChoice();
    // QML: getInstallments without awaiting it.
    Q_INVOKABLE void loadInstallments(int option, bool hasLoading = true);

    // ---- The cart's plan block: option tiles and the custom amount switch (CartPlans.cpp) ----
    // Every tap turns the custom amount off; another option's tap fetches its plan
    // (taps are ignored while one runs; a failed fetch goes back to the option
    // whose plan is shown); a tap on the selected tile brings back the stored plan.
    QCoro::Task<> onTapInstallmentOption(int index);
    Q_INVOKABLE void tapInstallmentOption(int index);
    // Back to the stored plan first, then the switch flips; nothing stored, nothing changes.
    Q_INVOKABLE void switchUserChoice();
    static constexpr int kScrollDelayMs = 200;
Q_SIGNALS:
    // After an option tap: the cart page scrolls to its end.
    void cartScrollToEndRequested();

private:
    quint64 m_plansRead = 0; // plans read by getInstallments

public:
    // ---- end of the plan block ----

    // ---- Delivery method and address ----

    // Reads the saved address for checkout; a visitor has none.
    QCoro::Task<> initAddressData();

    // ---- Checkout, delivery and payments (CartCheckout.cpp, CartDelivery.cpp, CartPayments.cpp) ----

    // The reads checkout offers; a reply without `data` of the right kind throws DecodeError.
    QCoro::Task<> getMyCoupons(int withFriends);
    QCoro::Task<> getMyCoins();
    QCoro::Task<> getMyBalance();
    // True when the server accepts couponCode for the cart; transport failures throw.
    QCoro::Task<bool> couponByCode();
    // QML: the same without awaiting them (the loading flags follow; couponChecked tells the result).
    Q_INVOKABLE void loadCoupons(int withFriends);
    Q_INVOKABLE void loadCoins();
    Q_INVOKABLE void loadBalance();
    Q_INVOKABLE void checkCouponCode();

    QCoro::Task<> onSelectPickUpMethod(DeliveryMethod chosen);
    Q_INVOKABLE void selectPickUpMethod(int chosen);
    Q_INVOKABLE void onShowBranchAddress(int index);
    // The address form in add or edit mode (an orderId of 0 is none); the dialog's id.
    Q_INVOKABLE int onTapAddAddress(bool fromRequestDelivery = false, qint64 orderId = 0);
    Q_INVOKABLE int onEditAddress();
    Q_INVOKABLE void initializeAddreesFields();
    QCoro::Task<> onSaveAddedAddress(bool fromRequestDelivery, std::optional<qint64> orderId);
    // QML: the form's save (an orderId of 0 or less is none).
    Q_INVOKABLE void saveAddress(bool fromRequestDelivery, qint64 orderId);
    QCoro::Task<> updateAddress(bool fromButton = false);
    // False when the request got no reply (the reloads still ran).
    QCoro::Task<bool> updateUserAddressApi();
    void selectCity(std::optional<models::order::City> city);
    // QML: a city of the drawer's list ({id, en, ar}).
    Q_INVOKABLE void chooseCity(const QVariantMap &city);
    Q_INVOKABLE void setThisAddressAsDefault();
    Q_INVOKABLE void resetAddressValuesToDefault();
    // check 1 quotes the fee and opens checkout; 0 pays it.
    QCoro::Task<> requestDelivery(int check, qint64 orderId);
    Q_INVOKABLE void payDelivery(qint64 orderId);
    // ---- Request delivery of a paid order: the sheet's "Yes" ----
    // The profile's address into the fields, then the form for the order.
    Q_INVOKABLE int startRequestDelivery(qint64 orderId);

    // One payment at a time: a call while one awaits its reply is ignored.
    QCoro::Task<> createOrder(std::optional<QString> firstAmount = std::nullopt);
    QCoro::Task<> installmentPay(QList<qint64> paymentIds);
    QCoro::Task<> withdrawFriendCoupon(qint64 orderId, QString balance);
    QCoro::Task<> upgradeAttendance(qint64 courseId, QString type);
    QCoro::Task<> refundOrder(qint64 orderId, int checkOnly);
    // QML: the same without awaiting them; an empty or "0" first amount is none.
    Q_INVOKABLE void pay(const QString &firstAmount = {});
    Q_INVOKABLE void payInstallments(const QVariantList &paymentIds);
    Q_INVOKABLE void payFriendCoupon(qint64 orderId, const QString &balance);
    Q_INVOKABLE void upgrade(qint64 courseId, const QString &type);
    Q_INVOKABLE void refund(qint64 orderId, int checkOnly);

Q_SIGNALS:
    void couponChecked(bool accepted);

private:
    QString installmentOptionText() const;
    bool addressFieldsValid() const;
    // The one payment turn: given back, and the overlay closed, on every way out of its scope.
    class PaymentTurn
    {
    public:
        explicit PaymentTurn(CartController *owner) : m_owner(owner) {}
        PaymentTurn(PaymentTurn &&other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)) {}
        PaymentTurn &operator=(PaymentTurn &&other) noexcept
        {
            std::swap(m_owner, other.m_owner);
            return *this;
        }
        ~PaymentTurn()
        {
            if (m_owner)
                m_owner->endPayment();
        }

    private:
        CartController *m_owner;
    };
    // Empty while another payment awaits its reply (a double tap must not send twice).
    std::optional<PaymentTurn> beginPayment();
    void endPayment();
    // The reply body of an accepted payment request.
    void orderHandoff(const QByteArray &body);
    void linkHandoff(const QByteArray &body);
    void pruneRefundedCourses(const QJsonObject &data);
    bool m_paying = false;
    int m_addressDialogId = 0;

public:
    // ---- end of checkout, delivery and payments ----

Q_SIGNALS:
    void cityChanged();
    void cartChanged();
    void addressChanged();
    void installmentsChanged();
    void myCoinsChanged();
    void orderChanged();
    void myCouponsChanged();
    void selectedCouponChanged();
    void attendancesCoursesChanged();
    void selectedAttendanceChanged();
    void restInstallmentAmountChanged();
    void addressFormKeyChanged();
    void firstAmountFormKeyChanged();
    // "notify": every view of the checkout road rebuilds.
    void changed();

private:
    // Where a city takes part in the cart and plan queries: delivery with a city id.
    std::optional<qint64> deliveryCityId() const;
    void rebuildAttendances();
    void applyPackageMarks(const QJsonObject &data);
    void markCoursePageOut(qint64 subCourseId);
    void clearMarksEverywhere();
    QCoro::Task<> reloadAfterChange(bool withPlan, int planOption);
    void setRestInstallmentAmount(std::optional<Money> amount);

    QObject *m_addressFormKey = nullptr;
    QObject *m_firstAmountFormKey = nullptr;
    models::order::City m_city;
    MyDrawerController *m_drawer = nullptr;
    CartModel m_cart;
    models::order::AddressModel m_address;
    Installments m_installments;
    models::wallet::Mycoins m_myCoins;
    models::order::Order m_order;
    QList<models::wallet::MyCoupons> m_myCoupons;
    models::wallet::MyCoupons m_selectedCoupon;
    QList<QList<Service>> m_attendancesCourses;
    QMap<int, int> m_selectedAttendance{{0, 0}};
    std::optional<Money> m_restInstallmentAmount;
    // Generation of the latest cart and plan loads: older replies are dropped.
    quint64 m_cartLoads = 0;
    quint64 m_planLoads = 0;
};

// The binding of "/Cart" and "/InstallmentPay": a CartController made at its first lookup.
namespace CartBinding {
void dependencies();
}
