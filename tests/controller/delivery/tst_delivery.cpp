#include "Await.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "student/cart/CartController.h"
#include "student/cart/DeliveryRules.h"

#include <QtTest>

namespace {
using Address = models::order::AddressModel;

// The optionals keep "not given" (nullopt) apart from "given but empty" (""), and the rows below
// use both. Five of the six parameters share one type, so swapped arguments would still compile.
Address address(std::optional<qint64> city, std::optional<QString> street, std::optional<QString> avenue,
                std::optional<QString> building, std::optional<QString> floor, std::optional<QString> flat)
{
    Address a;
    a.cityId = city;
    a.street = street;
    a.avenue = avenue;
    a.buildingNumber = building;
    a.floor = floor;
    a.flat = flat;
    return a;
}

// The id 2 is what comes back as city_id in the user/update body.
models::order::City hawalli()
{
    models::order::City c;
    c.id = 2;
    c.en = "Hawalli";
    c.ar = "حولي";
    return c;
}
} // namespace

// Lets a QVariant carry the record, which addColumn and QFETCH need. It has to stand at global
// scope, outside the unnamed namespace, and ahead of its first use as a column type.
Q_DECLARE_METATYPE(models::order::AddressModel)

// The shipping block's rules, and the delivery requests of the cart
// controller as the stand-in logs them.
class DeliveryTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Set by init() and handed to the registry; the tests use it but never delete it.
    CartController *cart = nullptr;

    // The form's fields as a student fills them (block, building, phone).
    void fill(const QString &street, const QString &building, const QString &phone = QStringLiteral("99887766"))
    {
        // Avenue, floor and flat stay unset, which is why the quote test can demand that no flat
        // key is sent.
        cart->selectCity(hawalli());
        cart->setStreet(street);
        cart->setBuildingNumber(building);
        cart->setShippingPhone(phone);
    }

private Q_SLOTS:
    // One server serves the whole run. If it fails to start, QtTest runs none of the test
    // functions.
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // The starting route is part of the tests: a refused quote must still find it unchanged.
        Router::instance().toNamed(QString(routes::cart));
        ControllerRegistry::instance().put(new MyDrawerController);
        cart = ControllerRegistry::instance().put(new CartController);
    }
    void cleanup()
    {
        cart = nullptr;
        f.cleanup();
    }

    // ---- what the block shows

    void addressLine_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<Address>("address");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("complete");
        // With a flat the line ends in " . ", with a trailing space; without one it ends in " .".
        // An address is complete once it has city, street and building.
        QTest::newRow("every part") << "Hawalli" << address(2, "5", "3", "12", "4", "8")
                                    << "Hawalli , 5 , 3 , 12 , 4 , 8 . " << true;
        // Missing parts leave no gap: street and avenue are both absent, so the building follows
        // the city directly.
        QTest::newRow("no street") << "Hawalli"
                                   << address(2, std::nullopt, std::nullopt, "12", std::nullopt, std::nullopt)
                                   << "Hawalli , 12 ." << false;
        QTest::newRow("empty street counts as none")
            << "Hawalli" << address(2, "", std::nullopt, "12", std::nullopt, std::nullopt) << "Hawalli , 12 ." << false;
        QTest::newRow("floor without flat")
            << "Hawalli" << address(2, "5", std::nullopt, "12", "4", std::nullopt) << "Hawalli , 5 , 12 , 4 ." << true;
        QTest::newRow("flat without floor")
            << "Hawalli" << address(2, "5", std::nullopt, "12", std::nullopt, "8") << "Hawalli , 5 , 12 , 8 . " << true;
        // Empty floor and flat count as absent too, so the line takes the ending without the
        // trailing space.
        QTest::newRow("neither floor nor flat")
            << "Hawalli" << address(2, "5", std::nullopt, "12", "", "") << "Hawalli , 5 , 12 ." << true;
        // The name and the city id come in separately. Here both are missing, so the line starts
        // with the street and the address is incomplete.
        QTest::newRow("no city") << "" << address(std::nullopt, "5", std::nullopt, "12", std::nullopt, std::nullopt)
                                 << "5 , 12 ." << false;
    }
    void addressLine()
    {
        QFETCH(QString, city);
        QFETCH(Address, address);
        QFETCH(QString, line);
        QFETCH(bool, complete);
        QCOMPARE(delivery::addressLine(city, address), line);
        QCOMPARE(delivery::isComplete(address), complete);
    }

    void bar_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("green");
        // 30 / 20 would be 1.5; the progress is capped at 1.
        QTest::newRow("30 of 20: full") << "30.000"
                                        << "20.000" << 1.0 << true;
        QTest::newRow("20 of 20: full") << "20.000"
                                        << "20.000" << 1.0 << true;
        QTest::newRow("5 of 20: a quarter") << "5.000"
                                            << "20.000" << 0.25 << false;
        // A threshold of zero counts as reached, where 0 / 0 would give no usable number.
        QTest::newRow("threshold 0") << "0.00"
                                     << "0.000" << 1.0 << true;
        // A total that cannot be read gives no progress and no error.
        QTest::newRow("not a number") << "abc"
                                      << "20.000" << 0.0 << false;
    }
    void bar()
    {
        QFETCH(QString, notes);
        QFETCH(QString, threshold);
        QFETCH(double, progress);
        QFETCH(bool, green);
        cart->setNotesStoreTotal(notes);
        cart->setFreeShippingAmount(threshold);
        QCOMPARE(cart->calculator(), progress);
        QCOMPARE(delivery::barReached(cart->calculator()), green);
    }

    void methodRow_data()
    {
        QTest::addColumn<int>("branches");
        QTest::addColumn<bool>("pickUp");
        QTest::addColumn<bool>("deliveryAlone");
        // The two flags are opposites in these rows: one branch is enough to offer pick-up.
        QTest::newRow("no branch") << 0 << false << true;
        QTest::newRow("one branch") << 1 << true << false;
        QTest::newRow("two branches") << 2 << true << false;
    }
    void methodRow()
    {
        QFETCH(int, branches);
        QFETCH(bool, pickUp);
        QFETCH(bool, deliveryAlone);
        const auto row = delivery::methodRow(branches);
        QCOMPARE(row.pickUp, pickUp);
        QCOMPARE(row.deliveryAlone, deliveryAlone);
    }

    // ---- the request log

    void aFirstAddressIsStoredThoughTheDefaultRowIsHidden()
    {
        f.signIn(QStringLiteral("student-token-102"));
        // As the profile prefill leaves it for a student with a city and no address yet.
        cart->selectCity(hawalli());
        PEXA_AWAIT(cart->updateAddress(false));
        // The record has a city but no street or building yet. That state before the save, not the
        // tick, is what sends the address to the profile.
        QVERIFY(!delivery::isComplete(cart->addressRecord()));
        fill("5", "12");
        QVERIFY(!cart->setDefaultAddress());
        PEXA_AWAIT(cart->onSaveAddedAddress(false, std::nullopt));
        QCOMPARE(f.requestsTo("user/update").size(), 1);
        const QJsonObject sent = f.lastBody("user/update");
        QCOMPARE(sent.value("city_id").toInt(), 2);
        QCOMPARE(sent.value("street").toString(), QString("5"));
        QVERIFY(!sent.contains("note"));
    }

    void aCompleteAddressSavedWithoutTheTickSendsNone()
    {
        f.signIn(QStringLiteral("student-token-102"));
        fill("5", "12");
        PEXA_AWAIT(cart->updateAddress(false));
        QVERIFY(delivery::isComplete(cart->addressRecord()));
        // The record was already complete, so without the tick this edit stays in the cart: the
        // record takes street "9" and the note, and nothing is sent.
        cart->setStreet("9");
        cart->setNote("ring twice");
        PEXA_AWAIT(cart->onSaveAddedAddress(false, std::nullopt));
        QVERIFY(f.requestsTo("user/update").isEmpty());
        QCOMPARE(cart->addressRecord().street.value_or(QString()), QString("9"));
        QCOMPARE(cart->addressRecord().note.value_or(QString()), QString("ring twice"));
        // With the tick it goes to the profile, still without the note.
        cart->setThisAddressAsDefault();
        PEXA_AWAIT(cart->onSaveAddedAddress(false, std::nullopt));
        QCOMPARE(f.requestsTo("user/update").size(), 1);
        QVERIFY(!f.lastBody("user/update").contains("note"));
        // Saving clears the tick, so it has to be set again for another save to the profile.
        QVERIFY(!cart->setDefaultAddress());
    }

    void theQuoteGoesWithoutBalanceThePaymentWithIt()
    {
        f.signIn(QStringLiteral("student-token-102"));
        fill("5", "12");
        PEXA_AWAIT(cart->updateAddress(false));
        // The first argument goes out as check_shipping_fee: 1 asks for a quote, 0 pays. Both use
        // the same path, so lastBody() must be read before the next call.
        PEXA_AWAIT(cart->requestDelivery(1, 702));
        const QJsonObject quote = f.lastBody("order/request_delivery");
        QCOMPARE(quote.value("check_shipping_fee").toInt(), 1);
        QVERIFY(!quote.contains("balance"));
        QCOMPARE(quote.value("address").toObject().value("shipping_phone").toString(), QString("99887766"));
        QVERIFY(!quote.value("address").toObject().contains("flat"));
        QCOMPARE(Router::instance().current(), QString(routes::confirmation));

        PEXA_AWAIT(cart->requestDelivery(0, 702));
        const QJsonObject pay = f.lastBody("order/request_delivery");
        QCOMPARE(pay.value("check_shipping_fee").toInt(), 0);
        // Comparing whole JSON values checks the type as well: an unused balance goes as the
        // string "0.00", while the 2.000 of the next test is read as a number.
        QCOMPARE(pay.value("balance"), QJsonValue("0.00"));
    }

    void aDoublePayNowSendsOneRequest()
    {
        f.signIn(QStringLiteral("student-token-102"));
        fill("5", "12");
        PEXA_AWAIT(cart->updateAddress(false));
        cart->setBalanceUsed("2.000");
        // Neither call is awaited, so the second one comes before the event loop has had a turn to
        // finish the first.
        cart->payDelivery(703);
        cart->payDelivery(703);
        QTRY_COMPARE(f.requestsTo("order/request_delivery").size(), 1);
        QTRY_VERIFY(!cart->paying());
        // Leaves time for a stray second request to reach the log; an immediate count could miss
        // it.
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("order/request_delivery").size(), 1);
        QCOMPARE(f.lastBody("order/request_delivery").value("balance").toDouble(), 2.0);
    }

    void aRefusedQuoteOpensNoCheckout()
    {
        f.signIn(QStringLiteral("student-token-102"));
        fill("5", "12");
        PEXA_AWAIT(cart->updateAddress(false));
        // Scripted after the address is committed, so the refusal meets the quote.
        QVERIFY(f.script("order/request_delivery",
                         QJsonObject{{"success", false}, {"message", "Not deliverable"}, {"data", QJsonValue()}}));
        PEXA_AWAIT(cart->requestDelivery(1, 704));
        QCOMPARE(Router::instance().current(), QString(routes::cart));
        // The server's own message is shown, and just once.
        QCOMPARE(f.shown(), QStringList{"Not deliverable"});
    }
};

QTEST_MAIN(DeliveryTest)
#include "tst_delivery.moc"
