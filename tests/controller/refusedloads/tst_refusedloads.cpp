/*
 * Opens the checkout page with one of its loads made to fail and checks what the user is told.
 * Each data row names the failing path and the kind of failure. The test scripts that failure,
 * works out the single expected message, runs the page's initState() to its end and compares the
 * messages shown, then the cart's four loading flags.
 */
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/checkout/ConfirmationState.h"

#include <QtTest>

// The checkout page's opening loads: a load the server refuses is told once, in
// the server's words (the client shows the refusal; the page adds nothing); a
// request that fails is told once by the page; the other loads run all the same.
class RefusedLoadsTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // The registered controller whose loading flags the test reads once the page has opened.
    // cleanup() nulls it after clearing the registry.
    CartController *cart = nullptr;

    void signIn()
    {
        f.storage().saveToDisk("token", "student-token-101");
        constans().setToken("student-token-101");
    }
    static QJsonObject refusal(const QString &message)
    {
        return QJsonObject{{"success", false}, {"message", message}, {"data", QJsonValue::Null}};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // Two of the expected messages are translated texts, so the language is fixed before
        // anything is shown.
        LanguageStore::instance().setLang(QStringLiteral("en"));
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::cart));
        ControllerRegistry::instance().put(new MyDrawerController);
        cart = ControllerRegistry::instance().put(new CartController);
        signIn();
    }
    void cleanup()
    {
        ControllerRegistry::instance().clear();
        cart = nullptr;
        constans().reset();
        Router::instance().reset();
        f.cleanup();
    }

    void checkoutOpening_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("failure"); // "refused", "dropped" or "unreadable"
        QTest::newRow("coins refused") << "user/my_coins"
                                       << "refused";
        QTest::newRow("balance refused") << "user/my_wallet"
                                         << "refused";
        QTest::newRow("coupons refused") << "user/my_coupons"
                                         << "refused";
        QTest::newRow("coins unreachable") << "user/my_coins"
                                           << "dropped";
        QTest::newRow("balance unreadable") << "user/my_wallet"
                                            << "unreadable";
    }
    void checkoutOpening()
    {
        QFETCH(QString, path);
        QFETCH(QString, failure);
        QStringList told;
        if (failure == "dropped") {
            // f.script() takes a body to answer with. A dropped connection has none, so it is
            // scripted on the server itself.
            QVERIFY(f.server.script(QJsonObject{{"path", path}, {"drop", true}, {"times", -1}}));
            told << ApiException::noInternet().text();
        } else if (failure == "unreadable") {
            // A success whose data is a bare number cannot be read, and the page words that as a
            // connection problem.
            QVERIFY(f.script(path, QJsonObject{{"success", true}, {"data", 12}}));
            told << translate(QStringLiteral("check your internet connection"));
        } else {
            // The same text serves for every refused path, since it must reach the user unchanged:
            // a refused balance also says "No coins for you".
            QVERIFY(f.script(path, refusal(QStringLiteral("No coins for you"))));
            told << QStringLiteral("No coins for you");
        }
        ConfirmationState page;
        page.setArguments({{"amount", "10"}});
        // Blocks until the page's coroutine has finished while events keep running, so the checks
        // below see the final state.
        QCoro::waitFor(page.initState());
        // Comparing the whole list also rules out a repeated message and one from the loads that
        // did not fail.
        QCOMPARE(f.shown(), told);
        // Every load ended and cleared its flag, the refused one too.
        QVERIFY(!cart->couponsLoading() && !cart->coinsLoading() && !cart->balanceLoading() && !cart->termsLoading());
    }
};

QTEST_GUILESS_MAIN(RefusedLoadsTest)
#include "tst_refusedloads.moc"
