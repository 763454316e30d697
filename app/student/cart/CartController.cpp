// The cart controller as a whole: construction, start-up, the records it holds
// and the binding that makes it.
#include "student/cart/CartController.h"

#include "core/values/Constans.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"

#include <QLoggingCategory>

// Holds the records of the checkout road and hands them to QML as maps and lists. Start-up reads
// the profile through the drawer when a token and a drawer exist, then the saved address. The
// record setters store first and signal afterwards, so a binding that rereads on the signal gets
// the new value.
Q_LOGGING_CATEGORY(lcCartState, "pexa.cart.state")

CartController::CartController(QObject *parent) : Controller(parent)
{
    // The profile's source is registered at start-up; a bare test set-up may lack it.
    m_drawer = ControllerRegistry::instance().findOrNull<MyDrawerController>();
}

CartController::~CartController() = default;

void CartController::onInit()
{
    Controller::onInit();
    detach(initilize(), lcCartState, "start-up", Report::Log);
}

QCoro::Task<> CartController::initilize()
{
    // The constructor may leave m_drawer null, so both conditions must hold before the call below.
    if (!constans().token().isEmpty() && m_drawer) {
        auto profile = m_drawer->myprofile();
        co_await std::move(profile);
    }
    // Runs only after the profile read has ended; an exception from that read leaves the address
    // unread.
    auto address = initAddressData();
    co_await std::move(address);
}

void CartController::setCity(models::order::City city)
{
    m_city = std::move(city);
    Q_EMIT cityChanged();
}

void CartController::setCart(CartModel cart)
{
    m_cart = std::move(cart);
    Q_EMIT cartChanged();
}

void CartController::setAddress(models::order::AddressModel address)
{
    m_address = std::move(address);
    Q_EMIT addressChanged();
}

QVariantMap CartController::addressMap() const { return models::toVariant(m_address.toMap()).toMap(); }

void CartController::setInstallments(Installments plan)
{
    m_installments = std::move(plan);
    Q_EMIT installmentsChanged();
}

void CartController::setMyCoins(models::wallet::Mycoins coins)
{
    m_myCoins = std::move(coins);
    Q_EMIT myCoinsChanged();
}

void CartController::setOrder(models::order::Order order)
{
    m_order = std::move(order);
    Q_EMIT orderChanged();
}

// getMyCoupons first passes an empty list, so a refused or failed request leaves no coupons of an
// earlier plan behind.
void CartController::setMyCoupons(QList<models::wallet::MyCoupons> coupons)
{
    m_myCoupons = std::move(coupons);
    Q_EMIT myCouponsChanged();
}

QVariantList CartController::myCouponsMaps() const
{
    QVariantList out;
    for (const auto &c : m_myCoupons)
        out.append(c.toMap());
    return out;
}

void CartController::setSelectedCoupon(models::wallet::MyCoupons coupon)
{
    m_selectedCoupon = std::move(coupon);
    Q_EMIT selectedCouponChanged();
}

QVariantList CartController::attendancesCoursesMaps() const
{
    QVariantList out;
    for (const auto &options : m_attendancesCourses) {
        QVariantList list;
        for (const auto &o : options)
            list.append(o.toMap());
        // The QVariant wrapper keeps one entry per course; a bare list would be spliced in, so
        // courses with 2 and 3 options would give 5 entries instead of 2.
        out.append(QVariant(list));
    }
    return out;
}

QVariantMap CartController::selectedAttendanceMap() const
{
    QVariantMap out;
    for (auto it = m_selectedAttendance.begin(); it != m_selectedAttendance.end(); ++it)
        out.insert(QString::number(it.key()), it.value());
    return out;
}

// The signal also serves hasRestInstallmentAmount, which tells an unset amount from a real rest of
// zero.
void CartController::setRestInstallmentAmount(std::optional<Money> amount)
{
    m_restInstallmentAmount = amount;
    Q_EMIT restInstallmentAmountChanged();
}

std::optional<qint64> CartController::deliveryCityId() const
{
    // An unset id and an id of 0 both count as no city; id 7 is returned for Delivery but not for
    // PickUp.
    if (method() != DeliveryMethod::Delivery || m_city.id.value_or(0) == 0)
        return std::nullopt;
    return m_city.id;
}

namespace CartBinding {
void dependencies()
{
    ControllerRegistry::instance().lazyPut<CartController>([] { return new CartController; });
}
} // namespace CartBinding
