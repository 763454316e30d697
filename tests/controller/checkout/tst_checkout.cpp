#include "Await.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/services/ApiException.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/checkout/ConfirmationState.h"
#include "student/subscriptions/SubscriptionsController.h"
#include "student/wallet/WalletController.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
// Takes the last entry of dialogs() as the top one. With no dialog open it returns an empty
// string, so a comparison with a view name fails cleanly where last() on an empty list would
// assert.
QString viewOfTop()
{
    const QVariantList d = Overlay::instance().dialogs();
    return d.isEmpty() ? QString() : d.last().toMap().value("view").toString();
}

// Returns an empty map when nothing is open, so each lookup in it gives an empty value. A check
// that a key is absent would therefore pass with no dialog at all: pin the dialog's identity
// first.
QVariantMap propsOfTop()
{
    const QVariantList d = Overlay::instance().dialogs();
    return d.isEmpty() ? QVariantMap() : d.last().toMap().value("properties").toMap();
}

// False means either no dialog or a dialog without the flag, so the result says something only
// once viewOfTop() has confirmed that a dialog is there.
bool topKeepsOpen()
{
    const QVariantList d = Overlay::instance().dialogs();
    return !d.isEmpty() && d.last().toMap().value("keepOpen").toBool();
}

// The keys of a JSON object text in the order they were written.
QStringList keysInOrder(const QString &json)
{
    // QJsonObject keeps its keys sorted, so the written order has to come from the text. The
    // parsed object serves as a filter: in {"address":{"city_id":7}} the pattern finds both names,
    // but city_id is not a top-level key and is dropped. Text that is not a JSON object gives an
    // empty list.
    QStringList out;
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    // Matches names of lower-case letters and underscores with the colon right after the closing
    // quote. A key with a digit or capital, or a space before the colon, would not be found.
    static const QRegularExpression key(QStringLiteral("\"([a-z_]+)\":"));
    for (auto it = key.globalMatch(json); it.hasNext();) {
        const QString k = it.next().captured(1);
        // The second condition keeps the first appearance when a nested object repeats a top-level
        // name.
        if (o.contains(k) && !out.contains(k))
            out << k;
    }
    return out;
}

// Builds the reply shape the tests script: a success flag, a message and the payload. data takes
// any JSON value, so a test can also send null or a bare number where the controller expects
// something else.
QJsonObject envelope(const QJsonValue &data, bool success = true, const QString &message = {})
{
    return {{"success", success}, {"message", message}, {"data", data}};
}
} // namespace

// The checkout operations of the cart controller against the stand-in:
// the bodies they send, the replies they act on and what they open.
class CheckoutTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Holds what the registry's put() returned in init(). The tests never delete it, and cleanup()
    // clears it before the fixture is torn down.
    CartController *cart = nullptr;
    // Milliseconds of each wait between network attempts, filled by the hook set in init(). The
    // retry tests read it to see how often and how long the service would have paused.
    QList<qint64> m_waits;

    // The body of the latest request to the path as text, or an empty string when none was made.
    // Needed where lastBody() would lose something: key order, form encoding, or the exact way a
    // number is written.
    QString rawBody(const QString &path)
    {
        const QJsonArray all = f.requestsTo(path);
        return all.isEmpty() ? QString() : all.last().toObject().value("body").toString();
    }

private Q_SLOTS:
    // Runs once before all tests, so they share one server process. If it fails, Qt Test skips the
    // remaining tests.
    void initTestCase() { QVERIFY(f.startServer()); }
    // Qt Test calls this before each test and again for each data row, so rows do not see each
    // other's cart fields.
    void init()
    {
        QVERIFY(f.init());
        // Replaces the pause between attempts with one that notes its length and finishes at once,
        // so tests that use up all attempts do not have to sit through the waits.
        NetworkService::setRetryWait([this](std::chrono::milliseconds ms) -> QCoro::Task<> {
            m_waits << ms.count();
            co_return;
        });
        // A constant in place of a random factor makes the waits repeatable.
        // couponRetriesAfterDrops() compares them with exact values.
        NetworkService::setJitter([] { return 1.0; });
        m_waits.clear();
        // Every test starts on the cart route, so comparing the current route with routes::cart
        // afterwards shows that an operation navigated nowhere.
        Router::instance().toNamed(QString(routes::cart));
        ControllerRegistry::instance().put(new MyDrawerController);
        cart = ControllerRegistry::instance().put(new CartController);
    }
    void cleanup()
    {
        cart = nullptr;
        // These settings are static and outlive a test. Without this line the 150 ms limit from
        // couponTransportFailures() would still apply to the tests that follow.
        NetworkService::setAttemptTimeout({});
        NetworkService::setJitter({});
        f.cleanup();
    }

    // ---- order/create

    void orderBodies_data()
    {
        // Amounts are text because the controller's setters take text. An empty "first" means no
        // first instalment is passed, "method" is the integer behind DeliveryMethod, and an empty
        // "order" skips the key order check for that row.
        QTest::addColumn<QString>("coins");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("couponId");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QJsonObject>("expected");
        QTest::addColumn<QStringList>("order");
        const QString m = "myfatoora";
        // Coins are rewritten with a decimal, "150" becoming "150.0", while an untouched balance
        // goes out as the text "0.00". A coupon id of "0.00" stands for no coupon, so coupon_id is
        // missing from the body.
        QTest::newRow("coins, nothing else")
            << "150"
            << "0.00"
            << "0.00"
            << "" << 0 << false
            << QJsonObject{{"coins", "150.0"}, {"balance", "0.00"}, {"installment_option_id", 0}, {"method", m}}
            << QStringList{"coins", "balance", "installment_option_id", "method"};
        // A balance in use changes type as well as value: the text 12.346 is sent as the JSON
        // number 12.35. An empty coupon id also leaves coupon_id out.
        QTest::newRow("balance 12.346") << "0.00"
                                        << "12.346"
                                        << ""
                                        << "" << 0 << false
                                        << QJsonObject{{"coins", "0.00"},
                                                       {"balance", 12.35},
                                                       {"installment_option_id", 0},
                                                       {"method", m}}
                                        << QStringList{};
        // The counterpart that rounds down, 12.344 to 12.34. A coupon id of "0" counts as none
        // too.
        QTest::newRow("balance 12.344") << "0.00"
                                        << "12.344"
                                        << "0"
                                        << "" << 0 << false
                                        << QJsonObject{{"coins", "0.00"},
                                                       {"balance", 12.34},
                                                       {"installment_option_id", 0},
                                                       {"method", m}}
                                        << QStringList{};
        // A halfway case that binary doubles get wrong: the nearest double to 1.005 lies slightly
        // below it, so multiplying by 100 and rounding gives 1.00. The expected 1.01 holds only if
        // rounding follows the decimal digits.
        QTest::newRow("balance 1.005") << "0.00"
                                       << "1.005"
                                       << "0.00"
                                       << "" << 0 << false
                                       << QJsonObject{{"coins", "0.00"},
                                                      {"balance", 1.01},
                                                      {"installment_option_id", 0},
                                                      {"method", m}}
                                       << QStringList{};
        // The two optional keys have fixed places: first_installment_amount sits before method and
        // coupon_id comes last. Coins of "12.5" already have a decimal and stay as they are.
        QTest::newRow("coupon 15, first amount")
            << "12.5"
            << "0.00"
            << "15"
            << "50" << 0 << false << QJsonObject{{"coins", "12.5"},
                                                 {"balance", "0.00"},
                                                 {"installment_option_id", 0},
                                                 {"first_installment_amount", "50"},
                                                 {"method", m},
                                                 {"coupon_id", "15"}}
            << QStringList{"coins",  "balance",  "installment_option_id", "first_installment_amount",
                           "method", "coupon_id"};
        // Notes in the cart are what add shipping_type to the body. With method 0 it falls back to
        // pickup, and no address is sent although the test has filled one in.
        QTest::newRow("notes, no method") << "0.00"
                                          << "0.00"
                                          << "0.00"
                                          << "" << 0 << true
                                          << QJsonObject{{"coins", "0.00"},
                                                         {"balance", "0.00"},
                                                         {"installment_option_id", 0},
                                                         {"method", m},
                                                         {"shipping_type", "pickup"}}
                                          << QStringList{};
        // Method 2 sends delivery together with the address as a nested object. Inside it city_id
        // is a number and the other parts are text.
        QTest::newRow("notes, delivery") << "0.00"
                                         << "0.00"
                                         << "0.00"
                                         << "" << 2 << true
                                         << QJsonObject{{"coins", "0.00"},
                                                        {"balance", "0.00"},
                                                        {"installment_option_id", 0},
                                                        {"method", m},
                                                        {"shipping_type", "delivery"},
                                                        {"address", QJsonObject{{"city_id", 7},
                                                                                {"street", "5"},
                                                                                {"building_number", "12"},
                                                                                {"shipping_phone", "99887766"}}}}
                                         << QStringList{"coins",  "balance",       "installment_option_id",
                                                        "method", "shipping_type", "address"};
    }
    void orderBodies()
    {
        QFETCH(QString, coins);
        QFETCH(QString, balance);
        QFETCH(QString, couponId);
        QFETCH(QString, first);
        QFETCH(int, method);
        QFETCH(bool, notes);
        QFETCH(QJsonObject, expected);
        QFETCH(QStringList, order);
        f.signIn();
        cart->setCoinsUsed(coins);
        cart->setBalanceUsed(balance);
        cart->setCouponId(couponId);
        cart->setMethod(CartController::DeliveryMethod(method));
        // One default Notes entry is enough to make the cart count as holding notes. The address
        // fields are filled for both notes rows, which lets the pickup row show that they are left
        // out.
        if (notes) {
            models::cart::CartModel c;
            c.notes.append(models::home::Notes{});
            cart->setCart(c);
            models::order::City city;
            city.id = 7;
            cart->setCity(city);
            cart->setStreet("5");
            cart->setBuildingNumber("12");
            cart->setShippingPhone("99887766");
            cart->setFlat(""); // empty parts stay out of the address
            PEXA_AWAIT(cart->updateAddress(false));
        }
        // The empty column value is turned into nullopt, since an empty string passed as an amount
        // would be a different call.
        PEXA_AWAIT(cart->createOrder(first.isEmpty() ? std::nullopt : std::optional<QString>(first)));
        // This comparison is strict about types and extra keys, so the text "0.00" and the number
        // 0 differ, but it ignores order. The raw text is checked separately below for the rows
        // that name an order.
        QCOMPARE(f.lastBody("order/create"), expected);
        if (!order.isEmpty())
            QCOMPARE(keysInOrder(rawBody("order/create")), order);
        QVERIFY(!Overlay::instance().loading());
    }

    // Checks that a createOrder() call made while another is still running sends nothing, and that
    // the guard is lifted once the first has been answered.
    void oneOrderAtATime()
    {
        f.signIn();
        // The 300 ms delay keeps the first order unanswered while the second call is made. Without
        // it the two might not overlap.
        QVERIFY(f.server.script(QJsonObject{
            {"path", "order/create"}, {"delay_ms", 300}, {"body", envelope(QJsonObject{{"payment_link", ""}})}}));
        // QCoro tasks start running when called, not when awaited, so both calls are under way
        // before the first await below.
        auto first = cart->createOrder();
        auto second = cart->createOrder(); // the double tap
        PEXA_AWAIT(std::move(second));
        PEXA_AWAIT(std::move(first));
        QCOMPARE(f.requestsTo("order/create").size(), 1);
        PEXA_AWAIT(cart->createOrder());
        QCOMPARE(f.requestsTo("order/create").size(), 2); // free again once answered
    }

    // ---- handoffs

    void handoffs_data()
    {
        // The title column has two uses: on rows that end on the web page it is the expected page
        // title, and on the others "untold" marks a reply that started no payment.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("returnHome");
        QTest::addColumn<bool>("keepOpen");
        const QString page = QString(routes::webViewContainer);
        const QString cartRoute = QString(routes::cart);
        // The same link serves several rows on purpose. It contains the provider's name in mixed
        // case, yet orders, upgrades and deliveries title the page "processing", and the
        // installments row alone expects "myfatoora".
        const QJsonObject linked{{"payment_link", "https://pay.example/MyFatooRah/7"}, {"coins", 5}};
        QTest::newRow("order with a link")
            << "order/create" << QJsonValue(linked) << page << "processing" << false << false;
        QTest::newRow("order, empty link")
            << "order/create" << QJsonValue(QJsonObject{{"payment_link", ""}, {"coins", 5}}) << cartRoute << "" << true
            << true;
        // For an order, a missing link counts as paid just like an empty one. Installments and
        // friend coupons treat a missing link as a payment that never started.
        QTest::newRow("order, no link") << "order/create" << QJsonValue(QJsonObject{{"coins", 0}}) << cartRoute << ""
                                        << true << true;
        QTest::newRow("upgrade with a link")
            << "order/attendance_upgrade" << QJsonValue(linked) << page << "processing" << false << false;
        QTest::newRow("installments, provider in the link")
            << "order/installment_pay" << QJsonValue(linked) << page << "myfatoora" << false << false;
        QTest::newRow("installments, another link")
            << "order/installment_pay" << QJsonValue(QJsonObject{{"payment_link", "https://pay.example/k"}}) << page
            << "processing" << false << false;
        // A link payer's empty link is paid from balance; a reply that names no link at
        // all started no payment, and nothing is shown as paid.
        QTest::newRow("installments, empty link")
            << "order/installment_pay" << QJsonValue(QJsonObject{{"payment_link", ""}}) << cartRoute << "" << false
            << false;
        QTest::newRow("installments, no link")
            << "order/installment_pay" << QJsonValue(QJsonObject{}) << cartRoute << "untold" << false << false;
        // A null link is handled like an absent one, not like an empty text, so it must not bring
        // up the paid dialog.
        QTest::newRow("installments, link not a text")
            << "order/installment_pay" << QJsonValue(QJsonObject{{"payment_link", QJsonValue::Null}}) << cartRoute
            << "untold" << false << false;
        QTest::newRow("friend coupon, empty link")
            << "order/withdraw_friend_coupon" << QJsonValue(QJsonObject{{"payment_link", ""}}) << cartRoute << ""
            << false << false;
        QTest::newRow("friend coupon, no data")
            << "order/withdraw_friend_coupon" << QJsonValue() << cartRoute << "untold" << false << false;
        // An empty link means paid: the order, the upgrade and the delivery fee lead home by themselves.
        QTest::newRow("upgrade, empty link")
            << "order/attendance_upgrade" << QJsonValue(QJsonObject{{"payment_link", ""}}) << cartRoute << "" << true
            << true;
        QTest::newRow("delivery, empty link")
            << "order/request_delivery" << QJsonValue(QJsonObject{{"payment_link", ""}}) << cartRoute << "" << true
            << true;
        QTest::newRow("delivery with a link")
            << "order/request_delivery" << QJsonValue(linked) << page << "processing" << false << false;
    }
    void handoffs()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, data);
        QFETCH(QString, route);
        QFETCH(QString, title);
        QFETCH(bool, returnHome);
        QFETCH(bool, keepOpen);
        f.signIn();
        QVERIFY(f.script(path, envelope(data)));
        // Maps each scripted path to the operation that calls it. The last branch takes whatever
        // is left, so a row with a new path needs its own branch here or it would run the friend
        // coupon withdrawal instead.
        if (path == "order/create")
            PEXA_AWAIT(cart->createOrder());
        else if (path == "order/attendance_upgrade")
            PEXA_AWAIT(cart->upgradeAttendance(31, "golden"));
        else if (path == "order/installment_pay")
            PEXA_AWAIT(cart->installmentPay({31}));
        else if (path == "order/request_delivery")
            PEXA_AWAIT(cart->requestDelivery(0, 701));
        else
            PEXA_AWAIT(cart->withdrawFriendCoupon(701, "0.00"));
        QCOMPARE(Router::instance().current(), route);
        // Three endings are possible: the web page with title and link as arguments, no dialog but
        // a message, or the paid dialog over the unchanged cart route.
        if (route == QString(routes::webViewContainer)) {
            QCOMPARE(Router::instance().arguments().value("title").toString(), title);
            // The link has to reach the page exactly as the server sent it.
            QCOMPARE(Router::instance().arguments().value("paymentLink").toString(),
                     data.toObject().value("payment_link").toString());
            QCOMPARE(Overlay::instance().dialogCount(), 0);
        } else if (title == "untold") {
            QCOMPARE(Overlay::instance().dialogCount(), 0);
            QCOMPARE(f.shown(), QStringList{translate("The payment could not be started")});
        } else {
            QCOMPARE(viewOfTop(), QString("CustomDialog"));
            const QVariantMap props = propsOfTop();
            QCOMPARE(props.value("image").toString(), QString("assets/jsons/chechout_done.json"));
            // Compares only the end of the component's path, so the folder it is loaded from may
            // change without breaking the test.
            QVERIFY(props.value("body").toString().endsWith("SuccessfullyPaidDialogWidget"));
            // returnHome travels two levels down, in the properties handed to the dialog's body,
            // while keepOpen is set on the dialog entry itself. In these rows the two have the
            // same value.
            QCOMPARE(props.value("bodyProperties").toMap().value("returnHome").toBool(), returnHome);
            QCOMPARE(topKeepsOpen(), keepOpen);
        }
        QVERIFY(!Overlay::instance().loading());
    }

    void linksTheAppMayNotOpenAreRefused_data()
    {
        // Each row is a reply that reports success but carries a link that must not be opened.
        // Plain http is refused here for another host, while theStandInsPaymentPageIsOffered()
        // shows it accepted for localhost.
        QTest::addColumn<QString>("link");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("plain http elsewhere") << "http://pay.example/7";
        QTest::newRow("script") << "javascript:alert(1)";
    }
    void linksTheAppMayNotOpenAreRefused()
    {
        QFETCH(QString, link);
        f.signIn();
        QVERIFY(f.script("order/create", envelope(QJsonObject{{"payment_link", link}})));
        PEXA_AWAIT(cart->createOrder());
        QCOMPARE(Router::instance().current(), QString(routes::cart));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // Comparing the whole list also proves that the refusal is told exactly once and with no
        // other message.
        QCOMPARE(f.shown(), QStringList{translate("The payment page could not be opened")});
    }

    void theStandInsPaymentPageIsOffered()
    {
        f.signIn();
        PEXA_AWAIT(cart->createOrder());
        QCOMPARE(Router::instance().current(), QString(routes::webViewContainer));
        const QUrl link(Router::instance().arguments().value("paymentLink").toString());
        QCOMPARE(link.scheme(), QString("http"));
        // The stand-in's gateway names another host than the REST root's.
        QCOMPARE(link.host(), QString("localhost"));
        QVERIFY(link.path().startsWith("/pay/upayments/"));
        // Balance enough for the order: nothing left to pay online.
        Router::instance().back();
        // The balance changes between the two orders on the same controller, so this also shows
        // that a finished handoff does not block the next order.
        cart->setBalanceUsed("45.500");
        PEXA_AWAIT(cart->createOrder());
        QCOMPARE(Router::instance().current(), QString(routes::cart));
        QCOMPARE(viewOfTop(), QString("CustomDialog"));
    }

    // A reply with success false ends the operation without a page or dialog, and the server's
    // message is shown word for word.
    void refusedOrderOpensNothing()
    {
        f.signIn();
        QVERIFY(f.script("order/create", envelope(QJsonValue::Null, false, "Cart is empty")));
        PEXA_AWAIT(cart->createOrder());
        QCOMPARE(Router::instance().current(), QString(routes::cart));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(f.shown(), QStringList{"Cart is empty"});
    }

    void installmentFormFields()
    {
        f.signIn();
        cart->setBalanceUsed("3.250");
        PEXA_AWAIT(cart->installmentPay({31, 40}));
        // Compared as raw text because this request is form encoded, not JSON. The ids become
        // payment_ids[0] and payment_ids[1] with the brackets percent-encoded, and 3.250 loses its
        // trailing zero.
        QCOMPARE(rawBody("order/installment_pay"),
                 QString("balance=3.25&method=myfatoora&payment_ids%5B0%5D=31&payment_ids%5B1%5D=40"));
    }

    // The balance as typed or left by the slider reaches every payer in one form.
    void balancesAreSentNormalised_data()
    {
        // These operations strip needless zeros but do not round: 1.255 keeps its three decimals,
        // whereas createOrder() cuts 12.346 to 12.35.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("leading zeros") << "005"
                                       << "5";
        // Zero in any spelling is sent as "0", not as an empty value.
        QTest::newRow("slider back at 0") << "0.0"
                                          << "0";
        QTest::newRow("the opening value") << "0.00"
                                           << "0";
        QTest::newRow("fils") << "1.255"
                              << "1.255";
        QTest::newRow("trailing zero") << "2.50"
                                       << "2.5";
    }
    void balancesAreSentNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        f.signIn();
        cart->setBalanceUsed(typed);
        PEXA_AWAIT(cart->installmentPay({31}));
        QCOMPARE(rawBody("order/installment_pay"),
                 QString("balance=%1&method=myfatoora&payment_ids%5B0%5D=31").arg(sent));
        // This operation takes the balance as an argument instead of reading the controller's
        // field, so the typed text is passed in again.
        PEXA_AWAIT(cart->withdrawFriendCoupon(701, typed));
        QCOMPARE(f.lastBody("order/withdraw_friend_coupon").value("balance").toString(), sent);
        // The checkout's Agree on an active-class join.
        ControllerRegistry::instance().put(new WalletController);
        TermsDispatch terms;
        // setProperty() looks the property up by name at run time. A misspelt or renamed property
        // would compile and simply leave the real one unset.
        terms.setProperty("fromActive", true);
        QVERIFY(terms.agree());
        // agree() returns a plain bool and gives no task to await, so the test polls until the
        // join request has arrived.
        QTRY_COMPARE(f.requestsTo("active_classes/join").size(), 1);
        QCOMPARE(f.lastBody("active_classes/join").value("balance").toString(), sent);
    }

    void otherPaymentBodies()
    {
        f.signIn();
        // Another halfway value: 2.005 must round up to 2.01, although its nearest double is
        // slightly smaller.
        cart->setBalanceUsed("2.005");
        PEXA_AWAIT(cart->upgradeAttendance(31, "golden"));
        // Exact text pins key order and types together. The upgrade sends its balance as a rounded
        // number, while the friend coupon request below sends it as text with zeros stripped,
        // "1.500" becoming "1.5".
        QCOMPARE(rawBody("order/attendance_upgrade"), QString(R"({"balance":2.01,"course_id":31,"type":"golden"})"));
        PEXA_AWAIT(cart->withdrawFriendCoupon(701, "1.500"));
        QCOMPARE(rawBody("order/withdraw_friend_coupon"),
                 QString(R"({"order_id":701,"balance":"1.5","method":"myfatoora"})"));
    }

    // ---- refunds

    void refundQuote()
    {
        f.signIn();
        // A dialog is opened beforehand so that the count of 1 after the quote proves it was
        // replaced. Had it stayed, the count would be 2.
        Overlay::instance().openDialog("WindowsDialog", {{"childSource", "SubscriptionSheet"}}); // the asking sheet
        PEXA_AWAIT(cart->refundOrder(701, 1));
        // The second argument of refundOrder() goes out as check_only: 1 asks for a quote, 0
        // carries out the refund.
        QCOMPARE(f.lastBody("order/refund"), (QJsonObject{{"order_id", 701}, {"check_only", 1}}));
        QCOMPARE(Overlay::instance().dialogCount(), 1); // the asking sheet made room for the confirmation
        QVERIFY(propsOfTop().value("childSource").toString().endsWith("WithdrawSureBottomSheet"));
        const QVariantMap child = propsOfTop().value("childProperties").toMap();
        QCOMPARE(child.value("wholeOrder").toBool(), true);
        QCOMPARE(child.value("orderId").toLongLong(), 701);
        QCOMPARE(child.value("refundedAmount").toString(), QString("20.000"));
        QCOMPARE(child.value("status").toString(), QString("2"));

        // Clears the confirmation so that the count below reflects the refused quote alone.
        Overlay::instance().reset();
        PEXA_AWAIT(cart->refundOrder(999, 1)); // refused: the server's message only
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(f.shown().last(), QString("لا يمكن استرداد هذا الطلب"));
    }

    void refund()
    {
        f.signIn();
        // Registered before the refund, because the test expects refundOrder() to change this
        // controller's list and not merely the cart's own state.
        auto *subscriptions = ControllerRegistry::instance().put(new SubscriptionsController);
        QJsonArray courses;
        // Courses 31 and 41 are the ones the refund of order 701 takes away. Course 57 is there to
        // show that the rest of the list is kept.
        for (int id : {31, 41, 57})
            courses.append(QJsonObject{{"id", id},
                                       {"is_locked", 0},
                                       {"name", QJsonObject{{"ar", "د"}, {"en", "C"}}},
                                       {"second_category_name", QJsonObject{{"ar", "ه"}, {"en", "E"}}},
                                       {"created_at", "2026-09-01T08:00:00.000000Z"},
                                       {"updated_at", "2026-09-01T08:00:00.000000Z"},
                                       {"media", QJsonArray()}});
        QVERIFY(f.script("my_subscriptions", envelope(QJsonObject{{"courses", courses}})));
        // The spy is created before load() so that the signal cannot be missed. load() is not
        // awaited, so its arrival marks the moment when the list can be read.
        QSignalSpy loaded(subscriptions, &SubscriptionsController::changed);
        subscriptions->load();
        QTRY_COMPARE(loaded.size(), 1);
        // Reads the controller anew on each call, so the same helper serves before and after the
        // refund. A missing list gives no ids and a missing id reads as 0.
        const auto courseIds = [subscriptions] {
            QList<qint64> ids;
            for (const auto &c : subscriptions->subscriptions().courses.value_or(QList<models::search::Course>{}))
                ids << c.id.value_or(0);
            return ids;
        };
        // Without this check, the absence of 31 after the refund would prove nothing, since the
        // list might never have loaded.
        QVERIFY(courseIds().contains(31));
        PEXA_AWAIT(cart->refundOrder(701, 0));
        QVERIFY(!courseIds().contains(31));
        QVERIFY(!courseIds().contains(41));
        QVERIFY(courseIds().contains(57));
        QVERIFY(propsOfTop().value("childSource").toString().endsWith("WithdrawPopUp"));
        QCOMPARE(propsOfTop().value("childProperties").toMap().value("message").toString(),
                 QString("تم سحب اشتراكك: أضيف 20.000 KD إلى محفظتك"));

        Overlay::instance().reset();
        // A refused refund still opens the result dialog with the server's reason. A refused
        // quote, as refundQuote() shows, opens none.
        PEXA_AWAIT(cart->refundOrder(999, 0));
        QCOMPARE(propsOfTop().value("childProperties").toMap().value("message").toString(),
                 QString("لا يمكن استرداد هذا الطلب"));
        QVERIFY(!Overlay::instance().loading());
    }

    // The refund's result is told in `data.message`; the envelope's text stands in when
    // it is absent. A quote without an amount hands the sheet none.
    void refundWords_data()
    {
        QTest::addColumn<qint64>("order");
        QTest::addColumn<QString>("told");
        // The cast matters: QTest checks that a row value has the column's exact type, and a plain
        // int would not match qint64.
        QTest::newRow("data.message") << qint64(701) << "تم سحب اشتراكك: أضيف 20.000 KD إلى محفظتك";
        QTest::newRow("only the envelope's text") << qint64(808) << "تم";
    }
    void refundWords()
    {
        QFETCH(qint64, order);
        QFETCH(QString, told);
        f.signIn();
        PEXA_AWAIT(cart->refundOrder(order, 0));
        QVERIFY(propsOfTop().value("childSource").toString().endsWith("WithdrawPopUp"));
        QCOMPARE(propsOfTop().value("childProperties").toMap().value("message").toString(), told);
    }
    void aQuoteWithoutAnAmount()
    {
        f.signIn();
        PEXA_AWAIT(cart->refundOrder(807, 1));
        // Must come before the absence check: with no dialog open, propsOfTop() is empty and the
        // next line would pass for the wrong reason.
        QVERIFY(propsOfTop().value("childSource").toString().endsWith("WithdrawSureBottomSheet"));
        QVERIFY(!propsOfTop().value("childProperties").toMap().contains("refundedAmount"));
    }

    // ---- coupons, coins, balance

    void couponStatuses_data()
    {
        // dialogBody names the dialog expected, is empty for none, or holds the marker "raised"
        // when the call should end in an exception instead of returning false.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("dialogBody");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("200") << 200 << true << "" << QStringList{};
        // Any other 2xx is a failure of the communication, raised, never a valid coupon.
        QTest::newRow("201") << 201 << false << "raised" << QStringList{};
        QTest::newRow("219") << 219 << false << "raised" << QStringList{};
        QTest::newRow("300") << 300 << false << "" << QStringList{"Coupon expired"};
        // 426 has a dialog of its own, 300 shows the server's message, and 500 returns false with
        // nothing told, although all three replies carry success false.
        QTest::newRow("426") << 426 << false << "SorryFriendCoupon" << QStringList{};
        QTest::newRow("500") << 500 << false << "" << QStringList{};
    }
    void couponStatuses()
    {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(QString, dialogBody);
        QFETCH(QStringList, shown);
        f.signIn();
        const QJsonObject coupon{
            {"id", 15}, {"code", "SAVE10"}, {"amount", "10.000"}, {"amount_to_be_discounted", "12.500"}};
        // Any status below 300 comes with a complete coupon and success true, so 201 and 219 can
        // fail only because of their status. Just the 300 row carries a message.
        QVERIFY(f.script("coupon/check_by_code",
                         envelope(status < 300 ? QJsonValue(coupon) : QJsonValue::Null, status < 300,
                                  status == 300 ? "Coupon expired" : ""),
                         status));
        cart->setCouponCode("SAVE10");
        // awaitTask() hands back an outcome that can be inspected, because an exception is the
        // expected result on some rows and should not end the test.
        auto checked = pexa::test::awaitTask(cart->couponByCode());
        if (dialogBody == "raised") {
            QVERIFY(!checked);
            // The failure text has to contain the status code, which ties the exception to this
            // reply and not to some other error.
            QVERIFY2(checked.failure().contains(QString::number(status)), qPrintable(checked.failure()));
            // The marker names no real dialog. Emptying it sends the row to the branch below that
            // expects none.
            dialogBody.clear();
        } else {
            QVERIFY2(checked, qPrintable(checked.failure()));
            QCOMPARE(checked.take(), accepted);
        }
        // "0.00" and "1.00" are the values these two fields hold when no coupon is accepted, so a
        // failed check must leave nothing of the coupon behind.
        QCOMPARE(cart->couponId(), accepted ? QString("15") : QString("0.00"));
        QCOMPARE(cart->amountToBeDiscounted(), accepted ? QString("12.500") : QString("1.00"));
        QCOMPARE(f.shown(), shown);
        if (dialogBody.isEmpty()) {
            QCOMPARE(Overlay::instance().dialogCount(), 0);
        } else {
            QCOMPARE(viewOfTop(), QString("CustomDialog"));
            QVERIFY(propsOfTop().value("body").toString().endsWith(dialogBody));
            QCOMPARE(propsOfTop().value("image").toString(), QString("assets/images/care_icon.svg"));
        }
        QVERIFY(!Overlay::instance().loading());
    }

    // "&" and "#" have meaning inside a URL. Left unescaped, the first would end the code after
    // "A" and the second would cut off the rest of the query.
    void couponCodeArrivesIntact()
    {
        cart->setCouponCode("A&B#1");
        QVERIFY(PEXA_AWAIT(cart->couponByCode())); // the stand-in accepts exactly this code
        QCOMPARE(cart->couponId(), QString("16"));
        const QJsonObject request = f.requestsTo("coupon/check_by_code").last().toObject();
        // The recorded query is shown decoded. With no instalment plan set, the option id is sent
        // as the word null and is not left out.
        QCOMPARE(request.value("query").toString(), QString("code=A&B#1&installment_option_id=null"));
    }

    void couponRetriesAfterDrops()
    {
        f.signIn();
        // The first two requests are dropped and the third is answered, so the check succeeds
        // within the allowed attempts.
        QVERIFY(f.server.script(QJsonObject{{"path", "coupon/check_by_code"}, {"drop", true}, {"times", 2}}));
        cart->setCouponCode("SAVE10");
        QVERIFY(PEXA_AWAIT(cart->couponByCode()));
        // The HTTP client may resend a dropped request once itself: attempts are counted by the waits.
        QVERIFY(!m_waits.isEmpty());
        // Compares against as many entries of 400, 800 as were recorded. If the client resent one
        // drop itself, the single wait must be 400. A third wait would make the lists differ in
        // length and fail.
        QCOMPARE(m_waits, (QList<qint64>{400, 800}).mid(0, m_waits.size()));
        // Three requests arrive whichever layer did the resending: two dropped and one answered.
        QCOMPARE(f.requestsTo("coupon/check_by_code").size(), 3);
    }

    void couponTransportFailures()
    {
        f.signIn();
        cart->setCouponCode("SAVE10");
        // Far below the 3000 ms delay scripted next, so each attempt runs into the limit and the
        // test stays quick.
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(150));
        QVERIFY(f.server.script(QJsonObject{{"path", "coupon/check_by_code"}, {"delay_ms", 3000}, {"times", -1}}));
        QCOMPARE(thrownBy(cart->couponByCode()), QString("Connection Timeout: Connection timedout"));
        // Waits lie between attempts, so there is one fewer than the number of attempts, and none
        // follows the last.
        QCOMPARE(m_waits.size(), NetworkService::kMaxAttempts - 1);
        QVERIFY(!Overlay::instance().loading());
        // Removes the delay script, which was set to repeat without end, before the second kind of
        // failure is scripted for the same path.
        QVERIFY(f.server.reset());
        m_waits.clear();
        QVERIFY(f.server.script(QJsonObject{{"path", "coupon/check_by_code"}, {"drop", true}, {"times", -1}}));
        // A dropped connection is reported in different words from a timeout, and in both cases
        // the loading indicator must be gone after the exception.
        QCOMPARE(thrownBy(cart->couponByCode()), QString("Error During Communication: No Internet connection"));
        QVERIFY(!Overlay::instance().loading());
    }

    void couponsCoinsAndBalance()
    {
        f.signIn();
        models::installments::Installments plan;
        plan.installmentOptions = {models::installments::InstallmentOption{},
                                   models::installments::InstallmentOption{}};
        // Only the second option gets id 3, so finding 3 in the query proves that the selected
        // index was used and not the first option.
        plan.installmentOptions[1].id = 3;
        cart->setInstallments(plan);
        cart->setSelectedInstallmentIndex(1);
        PEXA_AWAIT(cart->getMyCoupons(0));
        QCOMPARE(f.requestsTo("user/my_coupons").last().toObject().value("query").toString(),
                 QString("with_friend_coupon=0&installment_option_id=3"));
        QCOMPARE(cart->myCouponsList().size(), 5);
        // Index 5 does not exist in a plan of two options. The request must still go out, with
        // null as the option id, instead of reading past the list.
        cart->setSelectedInstallmentIndex(5); // outside the plan
        PEXA_AWAIT(cart->getMyCoupons(1));
        QCOMPARE(f.requestsTo("user/my_coupons").last().toObject().value("query").toString(),
                 QString("with_friend_coupon=1&installment_option_id=null"));
        // One more than before, because the flag passed as 1 asks for friend coupons as well.
        QCOMPARE(cart->myCouponsList().size(), 6);

        PEXA_AWAIT(cart->getMyCoins());
        QCOMPARE(cart->myCoinsRecord().coins.value_or(0), 150);
        QCOMPARE(cart->myCoinsRecord().coinToDinar, QString("0.05"));
        PEXA_AWAIT(cart->getMyBalance());
        QCOMPARE(cart->walletBalance(), QString("25.000"));

        // The payload is a bare number where the wallet balance should be text. The call has to
        // throw, and the balance read earlier must stay in place.
        QVERIFY(f.script("user/my_wallet", envelope(12)));
        QVERIFY(!thrownBy(cart->getMyBalance()).isEmpty()); // data is no text
        QCOMPARE(cart->walletBalance(), QString("25.000"));
    }

    // ---- delivery

    void aVisitorPickingUpSignsInFirst()
    {
        // No sign-in comes before this call. The visitor is taken to the login route and the
        // choice is not kept.
        PEXA_AWAIT(cart->onSelectPickUpMethod(CartController::DeliveryMethod::PickUp));
        QCOMPARE(Router::instance().current(), QString(routes::login));
        QCOMPARE(cart->method(), CartController::DeliveryMethod::None);
    }

    void choosingTheSameMethodTwiceClearsIt()
    {
        f.signIn();
        PEXA_AWAIT(cart->onSelectPickUpMethod(CartController::DeliveryMethod::Delivery));
        QCOMPARE(cart->method(), CartController::DeliveryMethod::Delivery);
        // The count must be above zero to show that the first choice does contact the server. The
        // second leaves it unchanged, so clearing the method is purely local.
        const int sent = f.server.requests().size();
        QVERIFY(sent > 0);
        PEXA_AWAIT(cart->onSelectPickUpMethod(CartController::DeliveryMethod::Delivery));
        QCOMPARE(cart->method(), CartController::DeliveryMethod::None);
        QCOMPARE(f.server.requests().size(), sent);
    }

    void theFirstAddressGoesToTheProfile()
    {
        f.signIn();
        // The coins in this reply are what the gift pop-up checked below must display.
        QVERIFY(f.script("user/update", envelope(QJsonObject{{"coins", 10}})));
        models::order::City city;
        city.id = 7;
        city.en = "Hawalli";
        city.ar = "حولي";
        cart->selectCity(city);
        cart->setStreet("5");
        cart->setBuildingNumber("12");
        cart->setShippingPhone("99887766");
        cart->setFloor("3");
        // The record has no saved address yet, so it goes to the profile even though nothing marks
        // it as default.
        PEXA_AWAIT(cart->onSaveAddedAddress(false, std::nullopt));
        const QString body = rawBody("user/update");
        // The floor was filled in and closes the list, while the flat was never set and has no key
        // at all.
        QCOMPARE(keysInOrder(body),
                 (QStringList{"country", "city", "city_id", "street", "building_number", "shipping_phone", "floor"}));
        const QJsonObject sent = f.lastBody("user/update");
        QCOMPARE(sent.value("country").toInt(), 414);
        // The city is sent by name as well as by id, and the name follows the current app
        // language.
        QCOMPARE(sent.value("city").toString(), getLanguage() == "en" ? QString("Hawalli") : QString("حولي"));
        QCOMPARE(sent.value("city_id").toInt(), 7);
        QVERIFY(propsOfTop().value("childSource").toString().endsWith("Account/GiftPopUp"));
        QCOMPARE(propsOfTop().value("childProperties").toMap().value("coins").toInt(), 10);
        QCOMPARE(cart->addressRecord().cityId.value_or(0), 7);
        // The profile is requested too, since the saved address is now part of it.
        QVERIFY(f.requestsTo("user/my_profile").size() >= 1);

        // A second address, not marked as default: kept for this checkout only.
        const int carts = f.requestsTo("carts").size();
        cart->setStreet("9");
        PEXA_AWAIT(cart->onSaveAddedAddress(false, std::nullopt));
        // Still the one request from the first save, so the second address did not reach the
        // profile.
        QCOMPARE(f.requestsTo("user/update").size(), 1);
        QCOMPARE(cart->addressRecord().street.value_or(QString()), QString("9"));
        // Polls because the cart may be requested again after the awaited save has returned.
        QTRY_VERIFY(f.requestsTo("carts").size() > carts);
    }

    // A refused connection to the profile update: the form stays open with the failure
    // told once, the address and the delivery quote wait for a save that gets through.
    void theAddressFormOnARefusedConnection_data()
    {
        QTest::addColumn<bool>("fromRequestDelivery");
        QTest::newRow("cart") << false;
        QTest::newRow("request delivery") << true;
    }
    void theAddressFormOnARefusedConnection()
    {
        QFETCH(bool, fromRequestDelivery);
        f.signIn();
        // With times set to -1 the drop repeats for every attempt, so retries cannot rescue the
        // save.
        QVERIFY(f.server.script(QJsonObject{{"path", "user/update"}, {"drop", true}, {"times", -1}}));
        models::order::City city;
        city.id = 7;
        cart->selectCity(city);
        cart->setStreet("5");
        cart->setBuildingNumber("12");
        cart->setShippingPhone("99887766");
        // Keeps the id of the opened form, so that later checks can tell this form from any other
        // dialog.
        const int form = cart->onTapAddAddress(fromRequestDelivery, 701);
        PEXA_AWAIT(cart->onSaveAddedAddress(fromRequestDelivery, 701));
        QVERIFY(!f.requestsTo("user/update").isEmpty());
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(Overlay::instance().dialogs().last().toMap().value("id").toInt(), form);
        QCOMPARE(f.shown().size(), 1);
        QVERIFY(!Overlay::instance().loading());
        // No quote may be requested for an address that was never saved, even when the form was
        // opened for a delivery request.
        QVERIFY(f.requestsTo("order/request_delivery").isEmpty());
        QVERIFY(!cart->addressRecord().cityId);

        // The connection is back: the same form saves, closes and goes on.
        QVERIFY(f.server.reset());
        f.signIn();
        // No field is typed again: this save works only if the failed one left the entered values
        // untouched.
        PEXA_AWAIT(cart->onSaveAddedAddress(fromRequestDelivery, 701));
        for (const QVariant &d : Overlay::instance().dialogs()) // the coins pop-up may follow the save
            QVERIFY(d.toMap().value("id").toInt() != form);
        QCOMPARE(cart->addressRecord().cityId.value_or(0), 7);
        // The quote goes out exactly once and only on the delivery row. That row then ends on the
        // confirmation route, while the cart row stays where it was.
        QCOMPARE(f.requestsTo("order/request_delivery").size(), fromRequestDelivery ? 1 : 0);
        QCOMPARE(Router::instance().current(),
                 fromRequestDelivery ? QString(routes::confirmation) : QString(routes::cart));
    }

    void anInvalidFormKeepsTheCity()
    {
        f.signIn();
        models::order::City city;
        city.id = 7;
        cart->selectCity(city);
        cart->setStreet("5"); // no building number
        // Saving stops at the missing field, before any request is made, and must not wipe the
        // city already chosen.
        PEXA_AWAIT(cart->onSaveAddedAddress(false, std::nullopt));
        QCOMPARE(cart->cityRecord().id.value_or(0), 7);
        QVERIFY(cart->isValidateCity());
        QCOMPARE(f.shown(), QStringList{translate("please fill the required fields")});
        QVERIFY(f.requestsTo("user/update").isEmpty());

        // The reverse case: the building number is now present but the city is empty, so the
        // city's own flag has to turn false.
        cart->setCity({});
        cart->setBuildingNumber("12");
        cart->setShippingPhone("1");
        PEXA_AWAIT(cart->onSaveAddedAddress(false, std::nullopt));
        QVERIFY(!cart->isValidateCity());
    }

    void aQuoteOpensCheckoutWithItsFee()
    {
        f.signIn();
        models::order::City city;
        city.id = 7;
        cart->selectCity(city);
        cart->setStreet("5");
        cart->setBuildingNumber("12");
        // The address has to be in place before the quote is requested.
        // aRefusedQuoteOpensNothing() shows what happens without one.
        PEXA_AWAIT(cart->updateAddress(false));
        PEXA_AWAIT(cart->requestDelivery(1, 701));
        // A phone that was never entered is still sent, as an empty text, unlike the flat and
        // floor, which are left out when empty.
        QCOMPARE(
            f.lastBody("order/request_delivery"),
            (QJsonObject{
                {"order_id", 701},
                {"check_shipping_fee", 1},
                {"address",
                 QJsonObject{{"city_id", 7}, {"street", "5"}, {"building_number", "12"}, {"shipping_phone", ""}}}}));
        QCOMPARE(Router::instance().current(), QString(routes::confirmation));
        const QVariantMap args = Router::instance().arguments();
        // The fee from the reply is passed to the confirmation route and also kept in the
        // controller, where requestDeliveryFee() returns it.
        QCOMPARE(args.value("amount").toString(), QString("2.000"));
        QCOMPARE(args.value("orderId").toLongLong(), 701);
        QCOMPARE(args.value("fromRequestDelivery").toBool(), true);
        QCOMPARE(args.value("type").toString(), QString("SubCourse"));
        QCOMPARE(cart->requestDeliveryFee(), QString("2.000"));

        // Paying the fee from the balance: nothing left for the payment page.
        cart->setBalanceUsed("2.000");
        PEXA_AWAIT(cart->requestDelivery(0, 701));
        QCOMPARE(f.lastBody("order/request_delivery").value("balance").toDouble(), 2.0);
        QCOMPARE(viewOfTop(), QString("CustomDialog"));
    }

    void aRefusedQuoteOpensNothing()
    {
        f.signIn();
        PEXA_AWAIT(cart->requestDelivery(1, 701)); // no address: the stand-in refuses
        QCOMPARE(Router::instance().current(), QString(routes::cart));
        // The fee keeps its starting value, so a refused quote cannot leave an amount for a later
        // checkout to pick up.
        QCOMPARE(cart->requestDeliveryFee(), QString("0.00"));
        QCOMPARE(f.shown().size(), 1);
    }
};

// Supplies main() and runs the private slots as tests. The test class is declared in a .cpp, so
// moc's output has to be included after it. Without that the class has no meta-object code and the
// program does not link.
QTEST_MAIN(CheckoutTest)
#include "tst_checkout.moc"
