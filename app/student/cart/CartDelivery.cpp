// How printed notes reach the student: pickup at a branch or delivery to the
// address of the form, saved to the profile when it is the first or the
// default one; and the delivery of notes of an order already paid.
#include "student/cart/CartController.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/DeliveryRules.h"
#include "student/cart/CartPages.h"
#include "account/AccountPages.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <functional>
#include <memory>

Q_LOGGING_CATEGORY(lcDelivery, "pexa.cart.delivery")

namespace {
// Turns an empty text into an absent value, so the optional address fields are stored as missing
// and not as empty strings.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A missing id and an id of 0 both mean that no city is chosen: initAddressData stores 0 when the
// profile has none, and chooseCity gets 0 from a map without an id.
bool hasCityId(const models::order::City &city) { return city.id.value_or(0) != 0; }

QString cityNameFor(const models::order::City &city)
{
    return getLanguage() == QLatin1String("en") ? city.en : city.ar;
}

// Runs `done` once when dialog `id` has left the overlay.
void whenDialogCloses(int id, QObject *context, std::function<void()> done)
{
    // The handler has to disconnect itself, but its handle exists only once connect has returned.
    // The shared holder is captured first and filled afterwards, so the lambda sees the real
    // connection when it runs.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&Overlay::instance(), &Overlay::dialogsChanged, context, [id, connection, done] {
        // The signal tells of any change in the overlay, so other dialogs opening or closing also
        // land here. While the id is still listed, the wait goes on.
        for (const QVariant &d : Overlay::instance().dialogs())
            if (d.toMap().value(QStringLiteral("id")).toInt() == id)
                return;
        // Disconnected before `done` runs, so that a dialog opened or closed inside `done` can't
        // call it a second time.
        QObject::disconnect(*connection);
        done();
    });
}
} // namespace

// Tapping the method already chosen clears it: with Delivery held, a tap on Delivery gives None
// and reloads nothing. Any other choice is kept and the plan and the cart are read again for it.
// Without a token the student is sent to login and the choice stays as it was.
QCoro::Task<> CartController::onSelectPickUpMethod(DeliveryMethod chosen)
{
    if (constans().token().isEmpty()) {
        Router::instance().toNamed(QString(routes::login));
        co_return;
    }
    if (chosen == method()) {
        setMethod(DeliveryMethod::None);
        Q_EMIT changed();
        co_return;
    }
    // Set before the requests start, so that whatever they read from the controller is already the
    // new choice. The cart request begins only after the plan has finished.
    setMethod(chosen);
    auto plan = getInstallments(0, true);
    co_await std::move(plan);
    auto cart = getCart(true);
    co_await std::move(cart);
    Q_EMIT changed();
}

// Flips one branch between open and closed. The change is made on a copy and handed to setCart, so
// it takes the same road as a loaded cart; an index outside the list is ignored.
void CartController::onShowBranchAddress(int index)
{
    if (index < 0 || index >= m_cart.pickupLocations.size())
        return;
    CartModel cart = m_cart;
    cart.pickupLocations[index].open = !cart.pickupLocations[index].open;
    setCart(std::move(cart));
}

int CartController::onTapAddAddress(bool fromRequestDelivery, qint64 orderId)
{
    QVariantMap props{{QStringLiteral("edit"), false}, {QStringLiteral("fromRequestDelivery"), fromRequestDelivery}};
    if (orderId > 0)
        props.insert(QStringLiteral("orderId"), orderId);
    // The id is kept as well as returned, because onSaveAddedAddress closes the form through
    // m_addressDialogId.
    m_addressDialogId = Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), CartPages::kAddressForm}, {QStringLiteral("childProperties"), props}});
    return m_addressDialogId;
}

// Opens the same form as onTapAddAddress, but filled from the held address. The fields are set
// before the dialog opens, so the form starts with them.
int CartController::onEditAddress()
{
    initializeAddreesFields();
    m_addressDialogId = Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), CartPages::kAddressForm},
         {QStringLiteral("childProperties"),
          QVariantMap{{QStringLiteral("edit"), true}, {QStringLiteral("fromRequestDelivery"), false}}}});
    // Runs however the form is closed, so a red city box or a ticked default choice doesn't carry
    // over to the next opening.
    whenDialogCloses(m_addressDialogId, this, [this] { resetAddressValuesToDefault(); });
    return m_addressDialogId;
}

// Copies the profile's address into the form fields and then builds the held address from them
// through updateAddress. With `false` that call sends no request, so the whole method ends without
// waiting. Without a token or a drawer nothing is touched.
QCoro::Task<> CartController::initAddressData()
{
    if (constans().token().isEmpty() || !m_drawer)
        co_return;
    const models::profile::User &user = m_drawer->user();
    setStreet(user.street.value_or(QString()));
    setBuildingNumber(user.buildingNumber.value_or(QString()));
    setAvenue(user.avenue.value_or(QString()));
    setFlat(user.flat.value_or(QString()));
    setFloor(user.floor.value_or(QString()));
    // The profile's general phone stands in only when no shipping phone is stored at all; a stored
    // empty one is kept as empty.
    setShippingPhone(user.shippingPhone ? *user.shippingPhone : m_drawer->shortProfile().phone.value_or(QString()));
    models::order::City city;
    // The id is given a value even when the profile has none, which makes reading `*city.id` below
    // valid.
    city.id = user.cityId.value_or(0);
    // The profile holds only the id; the names come from the drawer's list. An id not found there
    // stays chosen, but without names.
    if (*city.id != 0) {
        for (const auto &c : m_drawer->cities())
            if (c.id == city.id)
                city = c;
    }
    setCity(std::move(city));
    auto update = updateAddress(false);
    co_await std::move(update);
}

// The way back from updateAddress: it spreads the held address over the form fields, a missing
// part becoming an empty text.
void CartController::initializeAddreesFields()
{
    setFloor(m_address.floor.value_or(QString()));
    setFlat(m_address.flat.value_or(QString()));
    setBuildingNumber(m_address.buildingNumber.value_or(QString()));
    setAvenue(m_address.avenue.value_or(QString()));
    setStreet(m_address.street.value_or(QString()));
    setNote(m_address.note.value_or(QString()));
    setCityName(cityNameFor(m_city));
}

bool CartController::addressFieldsValid() const
{
    // The city is not checked here; onSaveAddedAddress tests it apart, because it has its own mark
    // in the form.
    bool valid = !street().isEmpty() && !buildingNumber().isEmpty() && !shippingPhone().isEmpty();
    // The form marks its empty required fields when asked.
    if (m_addressFormKey) {
        // Starts as true, so a form whose `validate` can't be called leaves the verdict to the
        // three texts above. The form is asked even when they already failed, since asking is what
        // marks its fields.
        bool formValid = true;
        if (QMetaObject::invokeMethod(m_addressFormKey, "validate", Q_RETURN_ARG(bool, formValid)))
            valid = valid && formValid;
    }
    return valid;
}

// Checks the form, then takes one of two roads: a save to the profile, when the student ticked
// default or the address held so far is incomplete, or a change for this cart only. For an order
// already paid it ends by asking for the delivery fee.
QCoro::Task<> CartController::onSaveAddedAddress(bool fromRequestDelivery, std::optional<qint64> orderId)
{
    // Evaluated before the city test, not inside the condition after it, so that one attempt marks
    // both the empty fields and the missing city.
    const bool fieldsValid = addressFieldsValid();
    if (!fieldsValid || !hasCityId(m_city)) {
        // The chosen city stays: only a missing one turns the city box red.
        if (!hasCityId(m_city))
            setIsValidateCity(false);
        showCustomSnackBar(translate(QStringLiteral("please fill the required fields")));
        co_return;
    }
    // Empty texts count as missing: a profile with a city and no street has no address yet.
    const bool complete = delivery::isComplete(m_address);
    // Clearing the id makes a second call harmless and keeps it from closing a dialog that is no
    // longer this form.
    const auto closeForm = [this] {
        if (m_addressDialogId != 0) {
            Overlay::instance().close(m_addressDialogId);
            m_addressDialogId = 0;
        }
    };
    // `complete` was judged on m_address before updateAddress replaces it, so it speaks of the
    // address held until now, not of the texts just typed.
    if (setDefaultAddress() || !complete) {
        auto save = updateUserAddressApi();
        const bool arrived = co_await std::move(save);
        // The save never reached the server: the form stays open with what was typed, the
        // failure told, so the student can save again or close it.
        if (!arrived)
            co_return;
        closeForm();
        // `false` is enough here, because updateUserAddressApi has already reloaded the cart and
        // the plan.
        auto update = updateAddress(false);
        co_await std::move(update);
        resetAddressValuesToDefault();
    } else {
        closeForm();
        // The reloads go on in the background. The task runs at once up to its first wait, so
        // m_address already holds the new address when the fee is asked for below.
        detach(updateAddress(true), lcDelivery, "cart reload after the address", Report::Log);
    }
    if (fromRequestDelivery && orderId) {
        // A check of 1 only asks for the fee; nothing is paid on this road.
        auto quote = requestDelivery(1, *orderId);
        co_await std::move(quote);
    }
}

// Builds the held address from the form fields. With `fromButton` it also reloads the cart and
// then the plan, one after the other.
QCoro::Task<> CartController::updateAddress(bool fromButton)
{
    models::order::AddressModel address;
    // Without a city the id stays absent, and CartPageState::next reads that absence as a missing
    // address.
    if (hasCityId(m_city))
        address.cityId = m_city.id;
    address.buildingNumber = buildingNumber();
    address.street = street();
    address.shippingPhone = shippingPhone();
    address.flat = nonEmpty(flat());
    address.floor = nonEmpty(floor());
    address.avenue = nonEmpty(avenue());
    address.note = nonEmpty(note());
    setAddress(std::move(address));
    Q_EMIT cityChanged();
    if (fromButton) {
        auto cart = getCart(true);
        co_await std::move(cart);
        auto plan = getInstallments(0, true);
        co_await std::move(plan);
    }
}

// Sends the form to the profile, then reloads the profile, the cart and the plan. The result says
// whether the request arrived, not whether the server accepted it: a refusal also gives true.
QCoro::Task<bool> CartController::updateUserAddressApi()
{
    BotToastOverride();
    JsonBody body{{QStringLiteral("country"), 414}};
    if (hasCityId(m_city)) {
        body.insert(QStringLiteral("city"), cityNameFor(m_city));
        body.insert(QStringLiteral("city_id"), *m_city.id);
    }
    // An empty field is left out of the body altogether, so the request carries only what has been
    // filled in.
    const auto add = [&body](const char *key, const QString &text) {
        if (!text.isEmpty())
            body.insert(QLatin1String(key), text);
    };
    add("street", street());
    add("building_number", buildingNumber());
    add("shipping_phone", shippingPhone());
    add("avenue", avenue());
    add("floor", floor());
    add("flat", flat());
    // A refusal arrived too: only a failed request keeps the form's road closed.
    auto save = [](QCoro::Task<std::optional<ApiReply>> request) -> QCoro::Task<> {
        // The request comes in as a parameter because a coroutine keeps its parameters in its own
        // frame, while a lambda's captures would die with the temporary lambda.
        const std::optional<ApiReply> reply = co_await std::move(request);
        if (!reply || !reply->succeeded())
            co_return;
        const QJsonValue coins =
            reply->json().toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("coins"));
        // A missing key gives a value that is not a number, so the gift dialog opens only for a
        // real, non-zero count of coins.
        if (coins.isDouble() && coins.toInteger() != 0)
            Overlay::instance().openDialog(
                QStringLiteral("WindowsDialog"),
                {{QStringLiteral("childSource"), AccountPages::kGiftPopUp},
                 {QStringLiteral("childProperties"),
                  QVariantMap{{QStringLiteral("coins"), coins.toInteger()}, {QStringLiteral("nextStep"), 0}}}});
    }(locator().get<NetworkService>().postwithtokenReply(QStringLiteral("user/update"), body));
    auto saved = reported(std::move(save), lcDelivery, "address save to the profile", Report::Message);
    const bool arrived = co_await std::move(saved);
    closeAllLoading();
    // The controller is passed as a parameter, not captured, for the same reason of lifetime as in
    // the save above.
    auto reload = [](CartController *self) -> QCoro::Task<> {
        if (self->m_drawer) {
            auto profile = self->m_drawer->myprofile();
            co_await std::move(profile);
        }
        auto cart = self->getCart(true);
        co_await std::move(cart);
        auto plan = self->getInstallments(0, true);
        co_await std::move(plan);
    }(this);
    // The reload runs after a failed save too. Its own failure is only logged and doesn't change
    // the result.
    auto reloaded = reported(std::move(reload), lcDelivery, "reload after the address", Report::Log);
    co_await std::move(reloaded);
    co_return arrived;
}

// No city means the picker gave nothing, and the held one stays. A picked city also takes away the
// red mark that a failed save put on the box.
void CartController::selectCity(std::optional<models::order::City> city)
{
    if (!city)
        return;
    setIsValidateCity(true);
    setCity(std::move(*city));
}

void CartController::chooseCity(const QVariantMap &city)
{
    if (city.isEmpty())
        return;
    models::order::City c;
    c.id = city.value(QStringLiteral("id")).toLongLong();
    c.en = city.value(QStringLiteral("en")).toString();
    c.ar = city.value(QStringLiteral("ar")).toString();
    selectCity(std::move(c));
}

void CartController::setThisAddressAsDefault() { setSetDefaultAddress(!setDefaultAddress()); }

// Resets only the two flags of the form; the typed texts and the chosen city remain.
void CartController::resetAddressValuesToDefault()
{
    setIsValidateCity(true);
    setSetDefaultAddress(false);
}

// Serves both steps for the notes of a paid order: check 1 asks for the fee and opens the
// confirmation page with it, check 0 pays. Both send the held address, so it must be filled in
// before the call.
QCoro::Task<> CartController::requestDelivery(int check, qint64 orderId)
{
    std::optional<PaymentTurn> turn;
    // Only paying needs a turn. When beginPayment gives none, the method stops before anything is
    // sent.
    if (check == 0) {
        turn = beginPayment();
        if (!turn)
            co_return;
    }
    JsonBody body{{QStringLiteral("order_id"), orderId},
                  {QStringLiteral("check_shipping_fee"), check},
                  {QStringLiteral("address"), models::toQJson(m_address.toMap())}};
    if (check == 0) {
        // The balance is rounded and turned from fils into dinars: 12340 fils goes out as the
        // number 12.34. Zero, or a text that can't be read, is sent as the text "0.00".
        const Money balance = Money::parseOr0(balanceUsed());
        body.insert(QStringLiteral("balance"), balance.fils() > 0
                                                   ? QJsonValue(double(balance.roundedToCents().fils()) / 1000.0)
                                                   : QJsonValue(QStringLiteral("0.00")));
    }
    bool quoted = false;
    {
        auto task = locator().get<NetworkService>().postwithtokenReply(QStringLiteral("order/request_delivery"), body);
        const std::optional<ApiReply> reply = co_await std::move(task);
        if (reply && reply->succeeded()) {
            if (check == 1) {
                const QJsonValue fee = reply->json()
                                           .toObject()
                                           .value(QStringLiteral("data"))
                                           .toObject()
                                           .value(QStringLiteral("shipping_fee"));
                // The fee is taken only as a text. Any other kind of value leaves `quoted` false,
                // and no confirmation page opens.
                if (fee.isString()) {
                    setRequestDeliveryFee(fee.toString());
                    quoted = true;
                }
            } else {
                orderHandoff(reply->body);
            }
        }
    }
    // The turn is held until the reply has been handled. Should the request throw, leaving the
    // coroutine ends it as well.
    turn.reset();
    // Only a fee just quoted is offered for payment: an old or "0.00" one would be wrong.
    if (quoted) {
        Router::instance().toNamed(QString(routes::confirmation),
                                   {{QStringLiteral("type"), QStringLiteral("SubCourse")},
                                    {QStringLiteral("fromLocked"), true},
                                    {QStringLiteral("fromUpgrade"), true},
                                    {QStringLiteral("orderId"), orderId},
                                    {QStringLiteral("fromRequestDelivery"), true},
                                    {QStringLiteral("amount"), requestDeliveryFee()}});
    }
    Q_EMIT changed();
}

// ---- QML: the operations without awaiting them; failures are logged

void CartController::selectPickUpMethod(int chosen)
{
    detach(onSelectPickUpMethod(DeliveryMethod(chosen)), lcDelivery, "delivery method", Report::Log);
}

void CartController::saveAddress(bool fromRequestDelivery, qint64 orderId)
{
    // QML passes a plain number, so 0 or less stands for "no order" and no fee is asked for after
    // the save.
    detach(onSaveAddedAddress(fromRequestDelivery, orderId > 0 ? std::optional<qint64>(orderId) : std::nullopt),
           lcDelivery, "address save", Report::Log);
}

void CartController::payDelivery(qint64 orderId)
{
    detach(requestDelivery(0, orderId), lcDelivery, "delivery payment", Report::Log);
}

// Fills the form from the profile first and opens it second, and returns the dialog's id.
int CartController::startRequestDelivery(qint64 orderId)
{
    // initAddressData only reads the held profile: it is done when it returns.
    detach(initAddressData(), lcDelivery, "address read from the profile", Report::Log);
    return onTapAddAddress(true, orderId);
}
