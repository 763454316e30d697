/*
 * Answers the checkout calls with ready-made coupons and simple sums, counting money in whole fils
 * so that balance, coins and due amounts compare exactly. The paying handlers compare what the
 * caller puts in with what is due, draw a number from one shared order counter, and return a
 * payment link that is empty when the sum is covered. orderCreate also records its order in the
 * run's state, and the completed page settles an order by the id in its path.
 */
#include "DevServer.h"
#include "RunState.h"

// Checkout: coupons, coins and wallet, orders and their payments, refunds,
// delivery of a paid order, and the payment page outside the REST root whose
// "Pay" leads to ".../completed" and "Cancel" to ".../failed". A payment is
// left to the page unless the balance, coins and coupon cover what is due.
namespace devserver {
namespace {
// Must agree with the coin_to_dinar text that myCoins sends: 50 fils are 0.05. Changing one alone
// makes a client's coin sums differ from orderCreate's.
constexpr qint64 kCoinFils = 50;           // one coin is worth 0.05
constexpr qint64 kOrderDueFils = 45500;    // an order without a first amount
constexpr qint64 kInstallmentFils = 15000; // one due installment
// Has to match the "2.000" quoted by requestDelivery, since this value decides whether the balance
// covers the fee.
constexpr qint64 kShippingFils = 2000;

// Fils of a number or of a text such as "12.345" (0 when neither).
qint64 fils(const QJsonValue &v)
{
    // Rounds instead of truncating, because most decimal fractions have no exact binary form:
    // 1.001 * 1000 may land just under 1001 and would lose a fils.
    if (v.isDouble())
        return qRound64(v.toDouble() * 1000);
    // Absent and null values end up here too: their toString() is empty, the conversion fails and
    // the amount counts as 0.
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? qRound64(d * 1000) : 0;
}

qint64 nextOrderId(DevServer &s)
{
    // With no counter stored yet the first id is 701. The new value must be stored before the next
    // call, or two orders would share an id.
    const qint64 id = s.state().value(QStringLiteral("last_order_id")).toInteger(700) + 1;
    s.state().insert(QStringLiteral("last_order_id"), id);
    return id;
}

// The stand-in's gateway page (PaymentEndpoints.cpp), named "localhost" like
// a provider's host of its own; its path names the provider.
QString paymentLink(const Request &r, qint64 id, const QString &gateway)
{
    const QString port = r.host.section(QLatin1Char(':'), -1);
    return QStringLiteral("http://localhost:%1/pay/%2/%3?lang=%4").arg(port, gateway).arg(id).arg(r.locale());
}

// Builds the reply shared by order creation, attendance upgrade and delivery. A covered order
// keeps the payment_link key but with empty text. coins is a constant 5, not a result of the
// order.
QJsonObject order(const Request &r, qint64 id, bool covered, const QString &gateway)
{
    return {{QStringLiteral("payment_link"), covered ? QString() : paymentLink(r, id, gateway)},
            {QStringLiteral("coins"), 5},
            {QStringLiteral("order_ids"), QJsonArray{id}},
            {QStringLiteral("is_friend_coupon"), 0}};
}

// Gives a fixed-amount coupon with nobody registered; callers overwrite or remove keys for other
// shapes. The discounted text is whatever the caller states, not computed from a cart.
QJsonObject coupon(qint64 id, const QString &code, const QString &amount, const QString &discounted, int forFriends)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("code"), code},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("is_fixed"), 1},
            {QStringLiteral("amount_to_be_discounted"), discounted},
            {QStringLiteral("for_friends"), forFriends},
            {QStringLiteral("registered_count"), 0},
            {QStringLiteral("students"), QJsonArray()}};
}

// ---- The checkout page's coupons: a percentage, one without `is_fixed`, a
// friends coupon with students, one larger than what it may reduce, and one
// whose check returns nothing to reduce.
QJsonObject checkoutPageCoupon(const QString &code)
{
    // For a percentage, amount holds the percent and amount_to_be_discounted the money: 10 percent
    // goes with a reduction of 40.000 here.
    if (code == QLatin1String("PERCENT10")) {
        QJsonObject c = coupon(31, code, QStringLiteral("10"), QStringLiteral("40.000"), 0);
        c.insert(QStringLiteral("is_fixed"), 0);
        return c;
    }
    if (code == QLatin1String("HALF12.5")) {
        QJsonObject c = coupon(32, code, QStringLiteral("12.5"), QStringLiteral("8.000"), 0);
        c.insert(QStringLiteral("is_fixed"), 0);
        return c;
    }
    if (code == QLatin1String("NOFIXED05")) {
        QJsonObject c = coupon(33, code, QStringLiteral("5.000"), QStringLiteral("20.000"), 0);
        c.remove(QStringLiteral("is_fixed"));
        return c;
    }
    if (code == QLatin1String("FIXED3020"))
        return coupon(34, code, QStringLiteral("30.000"), QStringLiteral("20.000"), 0);
    if (code == QLatin1String("ZERO30ABC"))
        return coupon(35, code, QStringLiteral("30.000"), QStringLiteral("0"), 0);
    if (code == QLatin1String("FRIENDS3")) {
        QJsonObject c = coupon(21, code, QStringLiteral("3.000"), QStringLiteral("3.000"), 1);
        c.insert(QStringLiteral("registered_count"), 2);
        c.insert(QStringLiteral("students_left"), 2);
        c.insert(QStringLiteral("students"),
                 QJsonArray{QJsonObject{{QStringLiteral("first_name"), QStringLiteral("Sara")},
                                        {QStringLiteral("last_name"), QStringLiteral("Ali")}},
                            QJsonObject{{QStringLiteral("first_name"), QStringLiteral("Omar")},
                                        {QStringLiteral("last_name"), QStringLiteral("Nasser")}}});
        return c;
    }
    // An empty object stands for an unknown code; checkByCode relies on isEmpty() to go on to its
    // refusals.
    return {};
}
// ---- end of the checkout page's coupons

Reply myCoupons(DevServer &, const Request &r)
{
    QJsonArray list{coupon(15, QStringLiteral("SAVE10"), QStringLiteral("10.000"), QStringLiteral("12.500"), 0),
                    coupon(17, QStringLiteral("WELCOME"), QStringLiteral("5.000"), QStringLiteral("5.000"), 0)};
    // Each code in this loop must be known to checkoutPageCoupon, or an empty object would join
    // the list. FIXED3020 and ZERO30ABC are left out, so checkByCode is the way to get them.
    for (const char *code : {"PERCENT10", "HALF12.5", "NOFIXED05"})
        list.append(checkoutPageCoupon(QLatin1String(code)));
    if (r.query.queryItemValue(QStringLiteral("with_friend_coupon")) == QLatin1String("1"))
        list.append(checkoutPageCoupon(QStringLiteral("FRIENDS3")));
    return ok(list);
}

// "SAVE10" and "A&B#1" are accepted, "TAKEN" was just used by another student (426),
// anything else is refused with a message (300).
Reply checkByCode(DevServer &, const Request &r)
{
    // Full decoding leaves no percent escapes in the code, so a sent "A%26B%231" is compared as
    // "A&B#1".
    const QString code = r.query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code == QLatin1String("SAVE10"))
        return ok(coupon(15, code, QStringLiteral("10.000"), QStringLiteral("12.500"), 0));
    if (code == QLatin1String("A&B#1"))
        return ok(coupon(16, code, QStringLiteral("2.000"), QStringLiteral("2.000"), 0));
    if (const QJsonObject c = checkoutPageCoupon(code); !c.isEmpty())
        return ok(c);
    if (code == QLatin1String("TAKEN"))
        return fail(pick(r, QJsonObject{{"en", "The coupon was just used"}, {"ar", "استُخدم الكوبون للتو"}}), 426);
    return fail(pick(r, QJsonObject{{"en", "This coupon is not valid"}, {"ar", "هذا الكوبون غير صالح"}}), 300);
}

// The caller's wallet of this run (a visitor has none).
QJsonObject walletOfCaller(DevServer &s, const Request &r)
{
    const QJsonObject u = run::user(s, r);
    // An empty user object means a visitor. Both keys are still returned, as 0, so that myCoins
    // and myWallet need no case of their own for it.
    return u.isEmpty() ? QJsonObject{{QStringLiteral("fils"), 0}, {QStringLiteral("coins"), 0}}
                       : run::wallet(s, u.value(QStringLiteral("id")).toInteger());
}

Reply myCoins(DevServer &s, const Request &r)
{
    return ok(QJsonObject{{QStringLiteral("coins"), walletOfCaller(s, r).value(QStringLiteral("coins")).toInteger()},
                          {QStringLiteral("coin_to_dinar"), QStringLiteral("0.05")}});
}

Reply myWallet(DevServer &s, const Request &r)
{
    return ok(run::amountText(walletOfCaller(s, r).value(QStringLiteral("fils")).toInteger()));
}

Reply orderCreate(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const QJsonValue first = body.value(QStringLiteral("first_installment_amount"));
    // What is due: the first installment, else the cart's total (the demo's fixed sum for an empty cart).
    const qint64 total = run::cartTotal(s, r);
    // Only an absent first_installment_amount falls through to the cart; one sent as 0 counts as
    // given and leaves nothing due. A cart total of 12500 makes 12500 due, while a total of 0
    // gives 45500.
    const qint64 due = !first.isUndefined() ? fils(first) : total > 0 ? total : kOrderDueFils;
    // fils() is reused so that coins may arrive as a number or as text; dividing by 1000 gets back
    // to whole coins and drops a fraction, so "3.9" becomes 3900 and then 3.
    const qint64 coins = fils(body.value(QStringLiteral("coins"))) / 1000;
    const qint64 balance = fils(body.value(QStringLiteral("balance")));
    // For example, a balance of "40.000" and 110 coins make 40000 + 5500 = 45500, which covers the
    // default due because equality is enough.
    const qint64 paid = balance + coins * kCoinFils;
    const qint64 id = nextOrderId(s);
    // Records the order with the same id and the same covered test as the reply, so the stored
    // order and the link agree. paymentDone later has nothing but an id to settle by.
    run::openOrder(s, r, id, due, balance, coins, paid >= due);
    return ok(order(r, id, paid >= due, QStringLiteral("upayments")),
              pick(r, QJsonObject{{"en", "Order created"}, {"ar", "تم إنشاء الطلب"}}));
}

Reply installmentPay(DevServer &s, const Request &r)
{
    const auto fields = r.formFields();
    qint64 count = 0;
    // Counts keys such as payment_ids[0] and ignores their values, so each entry costs the same
    // flat installment; two entries make 30000 due.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (it.key().startsWith(QLatin1String("payment_ids[")))
            ++count;
    // Has to come before the comparison below: with no entries 0 would be due, and even a request
    // without a balance would count as covered.
    if (count == 0)
        return fail(pick(r, QJsonObject{{"en", "Choose a payment"}, {"ar", "اختر دفعة"}}));
    const bool covered = fils(fields.value(QStringLiteral("balance"))) >= count * kInstallmentFils;
    const qint64 id = nextOrderId(s);
    return ok(QJsonObject{
        {QStringLiteral("payment_link"), covered ? QString() : paymentLink(r, id, QStringLiteral("MyFatoorah"))}});
}

Reply withdrawFriendCoupon(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    // Measured against the fixed 45.500, whatever the cart holds.
    const bool covered = fils(body.value(QStringLiteral("balance"))) >= kOrderDueFils;
    const qint64 id = nextOrderId(s);
    return ok(QJsonObject{
        {QStringLiteral("payment_link"), covered ? QString() : paymentLink(r, id, QStringLiteral("MyFatoorah"))}});
}

Reply attendanceUpgrade(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    // The id must be a JSON number: "12" as text is refused like a missing one. Refusing first
    // also leaves the order counter unchanged.
    if (!body.value(QStringLiteral("course_id")).isDouble())
        return fail(pick(r, QJsonObject{{"en", "No such course"}, {"ar", "لا توجد دورة كهذه"}}));
    const bool covered = fils(body.value(QStringLiteral("balance"))) >= 10000;
    return ok(order(r, nextOrderId(s), covered, QStringLiteral("upayments")));
}

// Order 999 cannot be refunded; others are quoted 20.000 back to the wallet, 807 with no
// amount. A refund says what happened in `data.message` and something shorter in the
// envelope; order 808's refund has only the envelope's text.
Reply refund(DevServer &, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const qint64 id = body.value(QStringLiteral("order_id")).toInteger();
    if (id == 999)
        return fail(pick(r, QJsonObject{{"en", "This order cannot be refunded"}, {"ar", "لا يمكن استرداد هذا الطلب"}}));
    // Quotes without refunding: 803 gives status 3, 806 gives 7 and an order outside the special
    // ones 2. Order 999 never gets this far, so it is refused a quote as well.
    if (body.value(QStringLiteral("check_only")).toInteger() == 1) {
        // Orders 801-805 are quoted refund cases "1"-"5", 806 a case outside them.
        const int status = id >= 801 && id <= 805 ? int(id - 800) : id == 806 ? 7 : 2;
        QJsonObject quote{{QStringLiteral("status"), status}};
        if (id != 807)
            quote.insert(QStringLiteral("refuneded_amount"), QStringLiteral("20.000"));
        return ok(quote);
    }
    QJsonObject data{{QStringLiteral("package_courses_ids"), QJsonArray{31, 41}}};
    if (id != 808)
        data.insert(QStringLiteral("message"),
                    pick(r, QJsonObject{{"en", "Your subscription was withdrawn: 20.000 KD went to your wallet"},
                                        {"ar", "تم سحب اشتراكك: أضيف 20.000 KD إلى محفظتك"}}));
    return ok(data, pick(r, QJsonObject{{"en", "Done"}, {"ar", "تم"}}));
}

Reply requestDelivery(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const QJsonObject address = body.value(QStringLiteral("address")).toObject();
    // A missing address becomes an empty object and fails this test too, so one check covers both
    // cases.
    if (!address.value(QStringLiteral("city_id")).isDouble())
        return fail(pick(r, QJsonObject{{"en", "Add your address first"}, {"ar", "أضف عنوانك أولاً"}}));
    // Asking for the fee ends here and draws no order number; without the flag the same body goes
    // on to draw one.
    if (body.value(QStringLiteral("check_shipping_fee")).toInteger() == 1)
        return ok(QJsonObject{{QStringLiteral("shipping_fee"), QStringLiteral("2.000")}});
    const bool covered = fils(body.value(QStringLiteral("balance"))) >= kShippingFils;
    return ok(order(r, nextOrderId(s), covered, QStringLiteral("upayments")));
}

QByteArray page(const Request &r, const QString &title, const QString &text, const QString &buttons)
{
    // Anything but "en", including no lang at all, gives Arabic and right-to-left layout.
    // paymentPage, paymentDone and paymentFailed repeat this test for their texts, so the two must
    // stay alike.
    const bool ar = r.query.queryItemValue(QStringLiteral("lang")) != QLatin1String("en");
    // All five markers are filled by one arg() call, so a percent sign inside title, text or
    // buttons is not taken for a marker.
    return QStringLiteral(
               "<!doctype html><html lang=\"%1\" dir=\"%2\"><head><meta charset=\"utf-8\"><title>%3</title>"
               "<style>body{font-family:sans-serif;background:#f4f6fb;margin:0;padding:48px;text-align:center}"
               ".card{background:#fff;border-radius:16px;padding:32px;max-width:420px;margin:auto;"
               "box-shadow:0 2px 12px #0002}a{display:inline-block;margin:12px;padding:12px 32px;"
               "border-radius:8px;text-decoration:none;color:#fff}#pay{background:#2f9e44}"
               "#cancel{background:#c92a2a}</style></head><body><div class=\"card\"><h1>%3</h1><p>%4</p>%5"
               "</div></body></html>")
        .arg(ar ? QStringLiteral("ar") : QStringLiteral("en"), ar ? QStringLiteral("rtl") : QStringLiteral("ltr"),
             title, text, buttons)
        .toUtf8();
}

Reply html(QByteArray body) { return Reply{200, std::move(body), "text/html; charset=utf-8"}; }

Reply paymentPage(DevServer &, const Request &r)
{
    const bool ar = r.query.queryItemValue(QStringLiteral("lang")) != QLatin1String("en");
    const QString id = r.param(QStringLiteral("id"));
    const QString lang = ar ? QStringLiteral("ar") : QStringLiteral("en");
    // The links are paths without a host, so the browser stays on the server that showed this
    // page, and both carry the id and language along.
    const QString buttons = QStringLiteral("<a id=\"pay\" href=\"/payments/%1/completed?lang=%2\">%3</a>"
                                           "<a id=\"cancel\" href=\"/payments/%1/failed?lang=%2\">%4</a>")
                                .arg(id, lang, ar ? QStringLiteral("ادفع") : QStringLiteral("Pay"),
                                     ar ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"));
    return html(page(r, ar ? QStringLiteral("الدفع") : QStringLiteral("Payment"),
                     (ar ? QStringLiteral("الطلب رقم ") : QStringLiteral("Order #")) + id, buttons));
}

Reply paymentDone(DevServer &s, const Request &r)
{
    // Settling happens on a plain GET, so each load of this address calls it again. An id that is
    // not a number is passed on as 0.
    run::settle(s, r.param(QStringLiteral("id")).toLongLong());
    const bool ar = r.query.queryItemValue(QStringLiteral("lang")) != QLatin1String("en");
    return html(page(r, ar ? QStringLiteral("تم الدفع") : QStringLiteral("Paid"),
                     ar ? QStringLiteral("شكراً لك") : QStringLiteral("Thank you"), {}));
}

// Touches no state, so the order stays as orderCreate recorded it. The empty last argument leaves
// the page without buttons.
Reply paymentFailed(DevServer &, const Request &r)
{
    const bool ar = r.query.queryItemValue(QStringLiteral("lang")) != QLatin1String("en");
    return html(page(r, ar ? QStringLiteral("لم يتم الدفع") : QStringLiteral("Not paid"),
                     ar ? QStringLiteral("أُلغيت عملية الدفع") : QStringLiteral("The payment was cancelled"), {}));
}
} // namespace

// Paths with a leading slash lie outside the REST root. {id} has to keep its name, since the
// payment handlers read it with r.param("id").
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("user/my_coupons"), myCoupons},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("coupon/check_by_code"), checkByCode},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("user/my_coins"), myCoins},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("user/my_wallet"), myWallet},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/create"), orderCreate},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/installment_pay"), installmentPay},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/withdraw_friend_coupon"),
                             withdrawFriendCoupon},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/attendance_upgrade"), attendanceUpgrade},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/refund"), refund},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("order/request_delivery"), requestDelivery},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("/payments/{id}"), paymentPage},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("/payments/{id}/completed"), paymentDone},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("/payments/{id}/failed"), paymentFailed}, )
} // namespace devserver
