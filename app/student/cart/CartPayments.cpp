// Orders and payments: the requests that end checkout and the handoff of
// their payment link to the payment page (or the paid dialog when nothing is
// left to pay online).
#include "student/cart/CartController.h"

#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/PaymentDialogs.h"
#include "student/cart/CartPages.h"
#include "student/catalogue/CatalogueEvents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

// Sends the order, installment, friend coupon, attendance upgrade and refund requests and turns
// their replies into a payment page, a dialog or a message. The paying calls and a real refund
// first take a turn from beginPayment and hold it as a local until the coroutine ends, so another
// one started meanwhile returns without sending; a refund quote takes none. createOrder and
// upgradeAttendance hand a succeeded reply to orderHandoff, which stores the order, while
// installmentPay and withdrawFriendCoupon use linkHandoff, which stores just the link. The QML
// entry points at the end start these coroutines detached, so callers get no result back.
Q_LOGGING_CATEGORY(lcPayments, "pexa.cart.payments")

namespace {
// Goes out as `method` with orders, installment payments and friend coupons; the upgrade and
// refund bodies carry no method.
const QString kMethod = QStringLiteral("myfatoora");

// Above 0: the amount rounded to two decimals as a JSON number; otherwise "0.00".
QJsonValue roundedNumberOr0(const QString &text)
{
    const Money m = Money::parseOr0(text);
    if (m.fils() <= 0)
        return QStringLiteral("0.00");
    // Fils are thousandths, so "12.500" is 12500 fils and leaves as the number 12.5. The JSON type
    // therefore differs between the two returns: text for nothing, a number for an amount.
    return double(m.roundedToCents().fils()) / 1000.0;
}

// Above 0: the rounded amount as its shortest text ("150.0"); otherwise "0.00".
QJsonValue roundedTextOr0(const QString &text)
{
    const Money m = Money::parseOr0(text);
    if (m.fils() <= 0)
        return QStringLiteral("0.00");
    return m.roundedToCents().toShortText();
}

// The sheet that asked for a refund quote is a dialog here.
void closeAskingSheet()
{
    // The step back is taken only while a dialog is open, so a quote asked for without one closes
    // nothing.
    if (Overlay::instance().dialogCount() > 0)
        Overlay::instance().back();
}

void showWithdrawPopUp(const QString &message)
{
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), CartPages::kWithdrawPopUp},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("message"), message}}}});
}
} // namespace

// Claims the single payment slot: m_paying goes up and the loading overlay opens, both undone by
// endPayment. A caller that gets nullopt must return at once without sending, and one that gets a
// turn must keep it across its co_await, or the slot would not cover the wait for the reply.
std::optional<CartController::PaymentTurn> CartController::beginPayment()
{
    if (m_paying) {
        qCDebug(lcPayments) << "a payment awaits its reply; this one is ignored";
        return std::nullopt;
    }
    m_paying = true;
    BotToastOverride();
    return PaymentTurn(this);
}

// Undoes both halves of beginPayment. With m_paying left up, each later beginPayment would return
// nullopt and no payment could start.
void CartController::endPayment()
{
    m_paying = false;
    closeAllLoading();
}

// Stores the order first, then decides from its link: a non-empty one opens the payment page, an
// absent or empty one means the order needs no online payment and shows the paid dialog. The link
// is read back from m_order, so setOrder has to run before that choice on both paths.
void CartController::orderHandoff(const QByteArray &body)
{
    auto read = models::readData<models::order::Order>(body);
    if (read.ok()) {
        setOrder(std::move(*read.value));
    } else {
        // A reply the record refuses still carries its link: taken field by field.
        qCWarning(lcPayments) << "order reply read loosely:" << read.error;
        // A missing level yields an empty object here, so the lookups below need no checks of
        // their own for absent parents.
        const QJsonObject data = QJsonDocument::fromJson(body).object().value(QStringLiteral("data")).toObject();
        models::order::Order loose;
        if (data.value(QStringLiteral("payment_link")).isString())
            loose.paymentLink = data.value(QStringLiteral("payment_link")).toString();
        // A field of another type is skipped rather than converted: coins sent as the text "5"
        // leave loose.coins as it was constructed.
        if (data.value(QStringLiteral("coins")).isDouble())
            loose.coins = data.value(QStringLiteral("coins")).toInteger();
        for (const QJsonValue &id : data.value(QStringLiteral("order_ids")).toArray())
            loose.orderIds.append(id.toInteger());
        setOrder(std::move(loose));
    }
    const QString link = m_order.paymentLink.value_or(QString());
    if (!link.isEmpty())
        cart::openPaymentPage(link, QStringLiteral("processing"));
    else
        cart::showPaidDialog(true, false);
}

// Tells three replies apart: no link text at all gives an error message, a filled link opens the
// payment page, and an empty link text means nothing is left to pay and shows the paid dialog.
void CartController::linkHandoff(const QByteArray &body)
{
    const QJsonValue link = QJsonDocument::fromJson(body)
                                .object()
                                .value(QStringLiteral("data"))
                                .toObject()
                                .value(QStringLiteral("payment_link"));
    // Stored before the type check: a value that is not text becomes an empty string, so the link
    // of an earlier payment does not linger.
    setPaymentLink(link.toString());
    if (!link.isString()) {
        // No link named at all: nothing says the dues were paid, so nothing is shown as paid.
        qCWarning(lcPayments) << "a payment reply named no payment link";
        showCustomSnackBar(translate(QStringLiteral("The payment could not be started")));
    } else if (!paymentLink().isEmpty()) {
        cart::openPaymentPage(paymentLink(), cart::titleForLink(paymentLink()));
    } else {
        cart::showPaidDialog(false, true);
    }
}

QCoro::Task<> CartController::createOrder(std::optional<QString> firstAmount)
{
    const auto turn = beginPayment();
    if (!turn)
        co_return;
    // Coins travel as text and the balance as a number, each through its own helper; swapping the
    // helpers would change the JSON types the server receives.
    JsonBody body{{QStringLiteral("coins"), roundedTextOr0(coinsUsed())},
                  {QStringLiteral("balance"), roundedNumberOr0(balanceUsed())},
                  {QStringLiteral("installment_option_id"), installmentOptionId()}};
    // The key is left out altogether when there is no custom amount; pay() turns an empty text or
    // "0" into that case.
    if (firstAmount)
        body.insert(QStringLiteral("first_installment_amount"), *firstAmount);
    body.insert(QStringLiteral("method"), kMethod);
    // The money parser serves as a test for a positive number: the id "7" reads as 7000 fils and
    // is sent, while "0" is not. The id itself goes out unchanged.
    if (Money::parseOr0(couponId()).fils() > 0)
        body.insert(QStringLiteral("coupon_id"), couponId());
    // Shipping details belong to notes, so a cart without them sends neither key; the address is
    // added for delivery but not for pickup.
    if (!m_cart.notes.isEmpty()) {
        const bool delivery = method() == DeliveryMethod::Delivery;
        body.insert(QStringLiteral("shipping_type"), delivery ? QStringLiteral("delivery") : QStringLiteral("pickup"));
        if (delivery)
            body.insert(QStringLiteral("address"), models::toQJson(m_address.toMap()));
    }
    auto task = locator().get<NetworkService>().postwithtokenReply(QStringLiteral("order/create"), body);
    const std::optional<ApiReply> reply = co_await std::move(task);
    // Without a reply, or with a refused one, nothing is handed off here; the turn still ends with
    // the coroutine.
    if (reply && reply->succeeded())
        orderHandoff(reply->body);
}

QCoro::Task<> CartController::installmentPay(QList<qint64> paymentIds)
{
    const auto turn = beginPayment();
    if (!turn)
        co_return;
    NetworkService::Fields fields{{QStringLiteral("balance"), cart::requestAmount(balanceUsed())},
                                  {QStringLiteral("method"), kMethod}};
    // Each id gets an indexed key, counted from 0: the ids 41 and 42 become payment_ids[0]=41 and
    // payment_ids[1]=42.
    for (qsizetype i = 0; i < paymentIds.size(); ++i)
        fields.append({QStringLiteral("payment_ids[%1]").arg(i), QString::number(paymentIds.at(i))});
    auto task = locator().get<NetworkService>().postListwithtokenReply(QStringLiteral("order/installment_pay"), fields);
    const ApiReply reply = co_await std::move(task);
    if (reply.succeeded())
        linkHandoff(reply.body);
}

QCoro::Task<> CartController::withdrawFriendCoupon(qint64 orderId, QString balance)
{
    const auto turn = beginPayment();
    if (!turn)
        co_return;
    auto task = locator().get<NetworkService>().postwithtokenReply(
        QStringLiteral("order/withdraw_friend_coupon"),
        JsonBody{{QStringLiteral("order_id"), orderId},
                 {QStringLiteral("balance"), cart::requestAmount(balance)},
                 {QStringLiteral("method"), kMethod}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (reply && reply->succeeded())
        linkHandoff(reply->body);
}

// Its reply has the shape of an order, so it ends in orderHandoff like createOrder and replaces
// the stored order.
QCoro::Task<> CartController::upgradeAttendance(qint64 courseId, QString type)
{
    const auto turn = beginPayment();
    if (!turn)
        co_return;
    auto task = locator().get<NetworkService>().postwithtokenReply(
        QStringLiteral("order/attendance_upgrade"),
        JsonBody{{QStringLiteral("balance"), roundedNumberOr0(balanceUsed())},
                 {QStringLiteral("course_id"), courseId},
                 {QStringLiteral("type"), type}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (reply && reply->succeeded())
        orderHandoff(reply->body);
}

// With checkOnly 0 the order is refunded, the courses are pruned and the server's words are shown.
// Any other value asks for a quote: a success replaces the asking sheet with the confirmation
// sheet, and a refused quote opens no dialog, whereas a refused refund shows the reply's message.
QCoro::Task<> CartController::refundOrder(qint64 orderId, int checkOnly)
{
    // Only the refund itself is guarded: a second quote repeats nothing on the server.
    std::optional<PaymentTurn> turn;
    if (checkOnly == 0) {
        // Assigned to the variable declared outside this block, so the turn lives until the
        // coroutine ends and not just to the closing brace.
        turn = beginPayment();
        if (!turn)
            co_return;
    } else {
        BotToastOverride();
    }
    // The quote has no turn to give back; its overlay still closes on every way out.
    const auto closeQuote = finally([checkOnly] {
        if (checkOnly != 0)
            closeAllLoading();
    });
    auto task = locator().get<NetworkService>().postwithtokenReply(
        QStringLiteral("order/refund"),
        JsonBody{{QStringLiteral("order_id"), orderId}, {QStringLiteral("check_only"), checkOnly}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    // Status 407 is left out of all branches below, so it opens no dialog here, not even for a
    // refused refund.
    if (reply && reply->status != 407) {
        const QJsonObject data = reply->json().toObject().value(QStringLiteral("data")).toObject();
        if (reply->succeeded() && checkOnly == 0) {
            pruneRefundedCourses(data);
            // The refund's own words are in `data`; the envelope's text stands in without them.
            const QJsonValue said = data.value(QStringLiteral("message"));
            showWithdrawPopUp(said.isString() && !said.toString().isEmpty() ? said.toString() : reply->message);
        } else if (reply->succeeded()) {
            // Has to come before openDialog: the helper steps back without naming a dialog, so run
            // afterwards it could close the new sheet instead.
            closeAskingSheet();
            const QJsonValue amount = data.value(QStringLiteral("refuneded_amount"));
            // The status may come as a number or as text. toString() on a JSON number gives an
            // empty string, so a number such as 3 is formatted to "3" separately.
            const QJsonValue status = data.value(QStringLiteral("status"));
            QVariantMap props{{QStringLiteral("wholeOrder"), true},
                              {QStringLiteral("orderId"), orderId},
                              {QStringLiteral("status"),
                               status.isDouble() ? QString::number(status.toInteger()) : status.toString()}};
            // An amount that is missing or not text sets no property, which leaves the sheet with
            // whatever value it starts with.
            if (amount.isString())
                props.insert(QStringLiteral("refundedAmount"), amount.toString());
            Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                           {{QStringLiteral("childSource"), CartPages::kWithdrawSureSheet},
                                            {QStringLiteral("childProperties"), props}});
        } else if (checkOnly == 0) {
            showWithdrawPopUp(reply->message);
        }
    }
}

// Announces a refund to the rest of the app; the cart's own lists are not touched here. For the
// ids [7, 9], subscriptionsChanged goes out once, changed() twice and coursesRefunded once with
// both ids.
void CartController::pruneRefundedCourses(const QJsonObject &data)
{
    auto &events = CatalogueEvents::instance();
    Q_EMIT events.subscriptionsChanged(); // the home reloads
    const QJsonValue ids = data.value(QStringLiteral("package_courses_ids"));
    // The home has already been told to reload at this point, so a reply without an id list still
    // refreshes it.
    if (!ids.isArray())
        return;
    QList<qint64> gone;
    for (const QJsonValue &id : ids.toArray()) {
        gone.append(id.toInteger());
        Q_EMIT changed();
    }
    Q_EMIT events.coursesRefunded(gone);
}

// ---- QML: the operations without awaiting them; failures are logged

void CartController::pay(const QString &firstAmount)
{
    // Only these two texts mean "no custom amount"; "0.0" is passed on as an amount, in line with
    // calaculateNewInstallments.
    const bool none = firstAmount.isEmpty() || firstAmount == QLatin1String("0");
    detach(createOrder(none ? std::nullopt : std::optional<QString>(firstAmount)), lcPayments, "order", Report::Log);
}

void CartController::payInstallments(const QVariantList &paymentIds)
{
    QList<qint64> ids;
    for (const QVariant &v : paymentIds)
        ids.append(v.toLongLong());
    detach(installmentPay(std::move(ids)), lcPayments, "installment payment", Report::Log);
}

void CartController::payFriendCoupon(qint64 orderId, const QString &balance)
{
    detach(withdrawFriendCoupon(orderId, balance), lcPayments, "friend coupon payment", Report::Log);
}

void CartController::upgrade(qint64 courseId, const QString &type)
{
    detach(upgradeAttendance(courseId, type), lcPayments, "attendance upgrade", Report::Log);
}

void CartController::refund(qint64 orderId, int checkOnly)
{
    detach(refundOrder(orderId, checkOnly), lcPayments, "refund", Report::Log);
}
