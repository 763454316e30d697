/*
 * Drives one WalletController against a local test server and checks the requests it sends, the
 * records it keeps and the dialogs and routes it leaves behind. Before each test, and each data
 * row, init() resets the fixture, walks the router to the balance page so that its binding creates
 * the controller, puts recorders in place of sharing and link opening, and signs in; cleanup()
 * takes the recorders out again. A test that needs a special reply scripts it before the call,
 * awaits the call or waits for the controller to go idle, and then reads the shared Overlay,
 * Router and constans() state. Because that state is process-wide, the order of steps inside a
 * test matters. The last tests check the formatting helpers in WalletRules, which need no server
 * reply.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/platform/AppForeground.h"
#include "core/shell/ShareLayer.h"
#include "core/router/RouteNames.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "student/cart/CartController.h"
#include "student/wallet/TotalCoinsState.h"
#include "student/wallet/WalletController.h"
#include "student/wallet/WalletPages.h"
#include "student/wallet/WalletRules.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
using Step = WalletController::TransferStep;

QString viewOfTop()
{
    const QVariantList d = Overlay::instance().dialogs();
    return d.isEmpty() ? QString() : d.last().toMap().value("properties").toMap().value("childSource").toString();
}

// Names the open dialogs in the order dialogs() lists them. A dialog without a childSource still
// adds an empty string, so the length of the list equals the number of dialogs and comparing the
// whole list also proves that nothing else is open.
QStringList childSources()
{
    QStringList out;
    // Section -1 is the text after the last slash, so
    // "qrc:/qt/qml/Pexa/Student/Wallet/TransferBalanceBottomSheet" becomes
    // "TransferBalanceBottomSheet". A source without a slash comes through whole.
    for (const QVariant &d : Overlay::instance().dialogs())
        out << d.toMap().value("properties").toMap().value("childSource").toString().section('/', -1);
    return out;
}

// The index must be that of an open dialog, as at() does no recovery for one out of range. Callers
// compare childSources() first, and a failed QCOMPARE leaves the test before this is reached.
QVariantMap childPropsOf(int index)
{
    return Overlay::instance().dialogs().at(index).toMap().value("properties").toMap().value("childProperties").toMap();
}

// The keys of a JSON object text in the order they were written.
QStringList keysInOrder(const QString &json)
{
    // Works on the text because a QJsonObject sorts its keys, so the order in which they were sent
    // is lost once the body is parsed. For {"student_id":102,"amount":"5"} the result is
    // student_id, amount.
    QStringList out;
    // Matches a quoted run of lower-case letters and underscores with the colon directly behind
    // it. String values are passed over because a comma or brace follows them, but a key with a
    // digit or capital, or with a space before its colon, would be passed over too. Being static,
    // the pattern is compiled once.
    static const QRegularExpression key(QStringLiteral("\"([a-z_]+)\":"));
    for (auto it = key.globalMatch(json); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Builds the reply shape the scripted answers share. A refusal is written as
// envelope(QJsonValue::Null, false, "words"), and the words are what the tests then expect to see
// as the error message.
QJsonObject envelope(const QJsonValue &data, bool success = true, const QString &message = {})
{
    return {{"success", success}, {"message", message}, {"data", data}};
}
} // namespace

// The wallet controller against the stand-in: what it sends, what it stores and
// what it opens, with the share layer and the link opener faked.
class WalletTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Looked up in the registry by init() and not owned here. Leaving the balance page can
    // unregister the controller, so a test that navigates away should hold it through a QPointer
    // if it needs it afterwards.
    WalletController *wallet = nullptr;
    // Texts handed to the fake sharer during the current test; the size counts how often sharing
    // was started.
    QStringList m_shared;
    // Links handed to the fake opener during the current test; it stays empty when the controller
    // turns a link down.
    QList<QUrl> m_opened;

    // Gives the last body sent to the path as unparsed text, or an empty string if nothing was
    // sent there. The text keeps what parsing hides: the order of the keys and whether an id went
    // out as 102 or "102".
    QString rawBody(const QString &path)
    {
        const QJsonArray all = f.requestsTo(path);
        return all.isEmpty() ? QString() : all.last().toObject().value("body").toString();
    }
    // Each recorded message holds its text at index 0 and its error flag at index 1. The list
    // covers the whole test so far, so a size of 1 proves that a failure was reported once and not
    // by two layers.
    QStringList errors() const
    {
        QStringList out;
        for (const auto &m : *f.messages)
            if (m.at(1).toBool())
                out << m.at(0).toString();
        return out;
    }
    // The counterpart of errors(): messages whose error flag is down, such as the server's words
    // after a transfer that went through.
    QStringList greens() const
    {
        QStringList out;
        for (const auto &m : *f.messages)
            if (!m.at(1).toBool())
                out << m.at(0).toString();
        return out;
    }
    // The transfer sheet open over the balance page, the balance loaded.
    void openTransferSheet()
    {
        // The balance comes first because transferNext() compares the amount with it; with 25.000
        // loaded, 25 passes and 26 is refused. The sheet is then opened by hand so that a test can
        // see whether the controller replaces it, closes it or leaves it alone.
        PEXA_AWAIT(wallet->getWalletBalance());
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                       {{"childSource", "qrc:/qt/qml/Pexa/Student/Wallet/TransferBalanceBottomSheet"}});
    }
    // Keeps the event loop running until the controller has finished its request. A timeout is
    // recorded as a failure but returns only from this helper, so the calling test still goes on
    // to its next line.
    void waitIdle() { QTRY_VERIFY(!wallet->busy()); }

private Q_SLOTS:
    // Runs once, before the first test, so all tests talk to the same server; what belongs to a
    // single test is prepared in init().
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // The wallet route goes in below the balance page. Tests that leave the balance page find
        // "/wallet" still in names(), which shows whether a page was replaced, stacked or the
        // whole stack cleared.
        Router::instance().toNamed(QString(routes::wallet));
        // Both are registered before the balance route is entered, so they are already there when
        // its binding runs. The drawer controller is looked up again by the test that compares its
        // balance with the wallet's.
        ControllerRegistry::instance().put(new MyDrawerController);
        ControllerRegistry::instance().put(new ProfileController);
        Router::instance().toNamed(QString(routes::totalBalance)); // its binding makes the controllers
        // Works only after the route above has been entered, since it is the binding that
        // registers the controller.
        wallet = ControllerRegistry::instance().find<WalletController>();
        m_shared.clear();
        m_opened.clear();
        // The recorders replace the real sharing and link opening, so a test can count the calls
        // without any other program being started. They capture this and live in process-wide
        // objects, which is why cleanup() has to replace them.
        ShareLayer::instance().setSharer([this](const QString &text, const QString &) { m_shared << text; });
        UrlLauncher::instance().setOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
        f.signIn();
    }
    void cleanup()
    {
        // Empty functions drop the lambdas that captured this object, so a call made after the
        // test cannot write into its lists.
        ShareLayer::instance().setSharer({});
        UrlLauncher::instance().setOpener({});
        wallet = nullptr;
        f.cleanup();
    }

    // ---- loads

    void bindingMakesBothControllersForTheRoute()
    {
        // init() never registers a CartController itself, so finding one here proves that entering
        // the route made it.
        QVERIFY(ControllerRegistry::instance().isRegistered<CartController>());
        QCOMPARE(wallet->phoneCodeController(), QString("965"));
        QVERIFY(!wallet->isLoading());
        // Going back removes the page's binding and the WalletController with it, so the wallet
        // pointer must not be used after this line.
        Router::instance().back();
        QVERIFY(!ControllerRegistry::instance().isRegistered<WalletController>());
    }

    void loadsStoreTheRecord()
    {
        // Each load is awaited before its record is read. The balance stays text with its three
        // decimals, "25.000", and is not turned into a number on the way.
        PEXA_AWAIT(wallet->getWalletBalance());
        QCOMPARE(wallet->walletBalanceMap().value("current_balance").toString(), QString("25.000"));
        QCOMPARE(wallet->walletBalanceMap().value("balance_history").toList().size(), 2);
        PEXA_AWAIT(wallet->getCoinsList(false));
        // The fallback 0 differs from the expected 150, so a field absent from the record fails
        // the comparison instead of slipping through.
        QCOMPARE(wallet->walletCoinsRecord().currentCoins.value_or(0), 150);
        QCOMPARE(wallet->walletCoinsRecord().coinsList.share->coins.value_or(0), 10);
        PEXA_AWAIT(wallet->getFriendCoupons(21));
        QCOMPARE(wallet->friendCouponRecord().code.value_or(QString()), QString("FRIENDS3"));
        QCOMPARE(f.requestsTo("coupon/friend_coupon").last().toObject().value("query").toString(),
                 QString("coupon_id=21"));
        QVERIFY(!wallet->isLoading());
    }

    // Every way a load can fail leaves the flag down and the record as it was.
    void failedLoadsClearTheFlag_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("script");
        QTest::newRow("refused balance") << "wallets/balance"
                                         << QJsonObject{{"body", envelope(QJsonValue::Null, false, "no")}};
        QTest::newRow("status 500 coins") << "wallets/coins_list" << QJsonObject{{"status", 500}, {"body", "x"}};
        QTest::newRow("dropped coupons") << "user/my_separated_coupons" << QJsonObject{{"drop", true}, {"times", -1}};
        // Here the request itself succeeds, but its data is a string where an object is expected.
        // The record must stay untouched just as after a refusal.
        QTest::newRow("not a record") << "wallets/balance" << QJsonObject{{"body", envelope(QJsonValue("text"))}};
    }
    void failedLoadsClearTheFlag()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, script);
        // The path column does double duty: it is added to the script so the server knows which
        // request to spoil, and it selects the load to run below.
        script.insert("path", path);
        QVERIFY(f.server.script(script));
        // The spy is set after init() has finished and before the load, so it sees just this
        // load's two changes. A flag left up would give a count of 1.
        QSignalSpy raised(wallet, &WalletController::isLoadingChanged);
        if (path == "wallets/balance")
            PEXA_AWAIT(wallet->getWalletBalance());
        else if (path == "wallets/coins_list")
            PEXA_AWAIT(wallet->getCoinsList(false));
        else
            PEXA_AWAIT(wallet->getMySeparatedCoupons());
        QVERIFY(!wallet->isLoading());
        QCOMPARE(raised.size(), 2); // up, then down
        // Holds for all four rows: none of them loads a balance successfully, so current_balance
        // must never have been filled in.
        QVERIFY(wallet->walletBalanceMap().value("current_balance").isNull());
        if (path == "user/my_separated_coupons") { // emptied first, left empty
            QCOMPARE(wallet->mySeparatedCouponsMap().value("coupons").toList().size(), 0);
            QVERIFY(wallet->mySeparatedCouponsMap().contains("friends_coupons"));
        }
    }

    void coinsReloadKeepsTheFlagDown()
    {
        // Raised before the spy exists, so this change is not counted. The first reload then takes
        // the flag from true to false, one signal; the second finds it false and leaves it false,
        // so the count stays at 1.
        wallet->setIsLoading(true); // another load is still running
        QSignalSpy changes(wallet, &WalletController::isLoadingChanged);
        PEXA_AWAIT(wallet->getCoinsList(true));
        QCOMPARE(changes.size(), 1); // only cleared
        QVERIFY(!wallet->isLoading());
        PEXA_AWAIT(wallet->getCoinsList(true));
        QCOMPARE(changes.size(), 1); // never raised
    }

    void createdFriendsCouponGoesFirst()
    {
        PEXA_AWAIT(wallet->getMySeparatedCoupons());
        // Taken from the loaded list and not written as a number, so the test holds however many
        // friend coupons the server starts with.
        const qsizetype before = wallet->mySeparatedCouponsMap().value("friends_coupons").toList().size();
        QSignalSpy created(wallet, &WalletController::friendCouponCreated);
        // False stands for a coupon made on the wallet's own page: it is put at the front of
        // friends_coupons and the count goes up by one. The same call with true, further down,
        // must leave that list alone.
        PEXA_AWAIT(wallet->CreateFriendCoupons(false));
        QCOMPARE(created.size(), 1);
        QCOMPARE(wallet->createdCouponId().value_or(QString()), QString("31"));
        const QVariantList friends = wallet->mySeparatedCouponsMap().value("friends_coupons").toList();
        QCOMPARE(friends.size(), before + 1);
        QCOMPARE(friends.first().toMap().value("code").toString(), QString("FR31"));
        // Polled because this follow-up request may still be on its way when the awaited call has
        // finished.
        QTRY_VERIFY(!f.requestsTo("user/my_coupons").isEmpty()); // the checkout's list follows
        QVERIFY(!Overlay::instance().loading());
        PEXA_AWAIT(wallet->CreateFriendCoupons(true));
        QCOMPARE(wallet->mySeparatedCouponsMap().value("friends_coupons").toList().size(),
                 before + 1); // not from the cart
    }

    // ---- transfer

    void transferNext_data()
    {
        // The message column has three forms: empty means that no error may be shown, "*" means
        // exactly one error whatever its wording, and other text must match the single error
        // shown.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");
        const QString zero = translate("The transferred balance must be greater than zero");
        const QString above = translate("The transferred balance must be less than your total balance");
        QTest::newRow("0") << "0"
                           << "55500003" << int(Step::NotAboveZero) << zero;
        QTest::newRow("000") << "000"
                             << "55500003" << int(Step::NotAboveZero) << zero;
        // The limit itself is allowed. With a balance of 25.000 an amount of 25 goes on to the
        // account check, while 26 in the next row stops at AboveBalance.
        QTest::newRow("equal to the balance") << "25"
                                              << "55500003" << int(Step::Checking) << "";
        QTest::newRow("one above") << "26"
                                   << "55500003" << int(Step::AboveBalance) << above;
        // An empty amount is not treated as zero: it gives Nothing, with no message and no
        // request, whereas "0" and "000" give NotAboveZero and a message.
        QTest::newRow("empty") << ""
                               << "55500003" << int(Step::Nothing) << "";
        QTest::newRow("bad phone") << "5"
                                   << "123" << int(Step::BadPhone) << "*";
        QTest::newRow("no phone") << "5"
                                  << "" << int(Step::BadPhone) << "*";
    }
    void transferNext()
    {
        QFETCH(QString, amount);
        QFETCH(QString, phone);
        QFETCH(int, step);
        QFETCH(QString, message);
        openTransferSheet();
        wallet->setAmountController(amount);
        wallet->setPhoneController(phone);
        // transferNext() returns its verdict at once, but for Checking the account request is
        // still running. The idle wait has to come before the messages, requests and dialogs are
        // read.
        QCOMPARE(int(wallet->transferNext()), step);
        waitIdle();
        const QStringList shown = errors();
        if (message.isEmpty())
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join('|')));
        else if (message == "*")
            QCOMPARE(shown.size(), 1);
        else
            QCOMPARE(shown, QStringList{message});
        // Local refusals must not reach the server: one account check for Checking, none for the
        // other steps.
        QCOMPARE(f.requestsTo("user/check_user_account").size(), step == int(Step::Checking) ? 1 : 0);
        if (step == int(Step::Checking)) {
            // The confirmation takes the place of the transfer sheet instead of opening above it,
            // so exactly one dialog is left, and it carries the amount that was checked.
            QCOMPARE(childSources(), QStringList{"ExistUserTransferBalance"});
            QCOMPARE(childPropsOf(0).value("amount").toString(), amount);
            QCOMPARE(wallet->receiverMap().value("first_name").toString(), QString("Huda"));
        } else {
            QCOMPARE(childSources(), QStringList{"TransferBalanceBottomSheet"});
        }
        QVERIFY(!Overlay::instance().loading());
    }

    void checkBodyAfterChoosingACode()
    {
        openTransferSheet();
        // The code is stored without its plus sign and sent the same way, as a separate
        // phone_code, while the phone field keeps the local number only.
        wallet->setPhoneCodeController("973"); // what the picker stores for "+973"
        wallet->setPhoneController("3600123");
        wallet->setAmountController("3");
        QCOMPARE(wallet->transferNext(), Step::Checking);
        waitIdle();
        // The parsed comparison checks names and values; the next line checks the order of the
        // keys, which the parsed body no longer shows.
        QCOMPARE(f.lastBody("user/check_user_account"), (QJsonObject{{"phone", "3600123"}, {"phone_code", "973"}}));
        QCOMPARE(keysInOrder(rawBody("user/check_user_account")), (QStringList{"phone", "phone_code"}));
        // No such student: the server's words once, the sheet stays.
        QCOMPARE(errors().size(), 1);
        QCOMPARE(childSources(), QStringList{"TransferBalanceBottomSheet"});
        QVERIFY(wallet->receiverMap().isEmpty());
    }

    void checkWithoutReceiverOpensNothing()
    {
        openTransferSheet();
        // A successful reply that carries nothing but a first name does not count as a receiver.
        // It is scripted before transferNext(), which sends the request it answers.
        QVERIFY(f.script("user/check_user_account", envelope(QJsonObject{{"first_name", "X"}})));
        wallet->setPhoneController("55500003");
        wallet->setAmountController("5");
        QCOMPARE(wallet->transferNext(), Step::Checking);
        waitIdle();
        QCOMPARE(childSources(), QStringList{"TransferBalanceBottomSheet"});
        // Called directly to show that the guard sits in the controller too: with no receiver
        // stored, nothing is sent even though no dialog stands in the way.
        PEXA_AWAIT(wallet->transferBalance());
        QVERIFY(f.requestsTo("wallets/transfer_balance").isEmpty());
    }

    void transferSendsTheCheckedReceiverAndAmount()
    {
        openTransferSheet();
        wallet->setPhoneController("55500003");
        wallet->setAmountController("5");
        QCOMPARE(wallet->transferNext(), Step::Checking);
        waitIdle();
        // The request must carry what the check confirmed. Receiver 102 and amount 5 were
        // confirmed, so typing 9 and another phone number now must change neither.
        wallet->setAmountController("9"); // typed after the check: not what was confirmed
        wallet->setPhoneController("55500009");
        // Counted after the sheet's own load, so the difference at the end is the single reload
        // caused by the transfer.
        const int balanceLoads = f.requestsTo("wallets/balance").size();
        wallet->transfer();
        // busy() is already up when transfer() returns, and that is what lets the second call be
        // dropped. If it rose only with the reply, a double press would send the money twice.
        QVERIFY(wallet->busy());
        wallet->transfer(); // the double press, while the first awaits its reply
        waitIdle();
        // The balance reload that follows a transfer has its own flag, so waiting for busy() alone
        // could read the old figure.
        QTRY_VERIFY(!wallet->isLoading());
        QCOMPARE(f.requestsTo("wallets/transfer_balance").size(), 1);
        QCOMPARE(f.lastBody("wallets/transfer_balance"), (QJsonObject{{"student_id", 102}, {"amount", "5"}}));
        QCOMPARE(keysInOrder(rawBody("wallets/transfer_balance")), (QStringList{"student_id", "amount"}));
        // Checks the text because the id has to go out as a bare number, while the amount goes out
        // as a quoted string.
        QVERIFY(rawBody("wallets/transfer_balance").contains("\"student_id\":102"));
        QCOMPARE(childSources(), QStringList{});
        QCOMPARE(greens().size(), 1); // the server's words, in green
        QCOMPARE(f.requestsTo("wallets/balance").size(), balanceLoads + 1);
        // The server keeps count during the test: 25.000 less the 5 transferred is 20.000, read
        // from the reload and not worked out by the controller's caller.
        QCOMPARE(wallet->walletBalanceMap().value("current_balance").toString(), QString("20.000"));
        QVERIFY(!Overlay::instance().loading());
    }

    void refusedTransferKeepsTheConfirmation()
    {
        openTransferSheet();
        wallet->setPhoneController("55500003");
        wallet->setAmountController("5");
        wallet->transferNext();
        waitIdle();
        // Scripted only after the account check has finished, so the check succeeds and just the
        // transfer is refused. The confirmation then stays open and the refusal is shown once.
        QVERIFY(f.script("wallets/transfer_balance", envelope(QJsonValue::Null, false, "Try later")));
        PEXA_AWAIT(wallet->transferBalance());
        QCOMPARE(childSources(), QStringList{"ExistUserTransferBalance"});
        QCOMPARE(errors(), QStringList{"Try later"});
        QVERIFY(!Overlay::instance().loading());
    }

    // ---- top-up

    void topUpRefusesNonPositive_data()
    {
        // Covers amounts that are zero in different spellings, negative, or not a number at all.
        // Each must end in the same message before any order is sent, with the balance page still
        // in front.
        QTest::addColumn<QString>("amount");
        QTest::newRow("empty") << "";
        QTest::newRow("-5") << "-5";
        QTest::newRow("0") << "0";
        QTest::newRow("0.000") << "0.000";
        QTest::newRow("a sign only") << "-";
    }
    void topUpRefusesNonPositive()
    {
        QFETCH(QString, amount);
        wallet->setBalanceController(amount);
        PEXA_AWAIT(wallet->balance());
        QCOMPARE(errors(), QStringList{translate("you must enter valid amount")});
        QVERIFY(f.requestsTo("order/balance").isEmpty());
        QCOMPARE(Router::instance().current(), QString(routes::totalBalance));
    }

    void topUpWithALinkOpensThePaymentPage()
    {
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                       {{"childSource", "qrc:/qt/qml/Pexa/Student/Wallet/AddBalanceBottomSheet"}});
        wallet->setBalanceController("20");
        // The payment page takes the balance page's place, which may destroy the controller. The
        // QPointer turns null in that case instead of dangling.
        QPointer<WalletController> held(wallet);
        PEXA_AWAIT(held->balance());
        QCOMPARE(f.lastBody("order/balance"), (QJsonObject{{"balance", "20"}, {"method", "myfatoora"}}));
        QCOMPARE(keysInOrder(rawBody("order/balance")), (QStringList{"balance", "method"}));
        // The balance route is gone from the stack and "/wallet" remains, so going back from the
        // payment page does not return to the old balance page.
        QCOMPARE(Router::instance().names(), (QStringList{"/wallet", "/WebViewContainer"}));
        QCOMPARE(Router::instance().arguments().value("title").toString(), QString("myfatoora"));
        // False marks a top-up; a class join passes true to the same page, as joinBodies() checks.
        QCOMPARE(Router::instance().arguments().value("fromActive").toBool(), false);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
    }

    void topUpWithAnEmptyLinkLeadsToBilling()
    {
        // The server answers this amount with an empty payment link, meaning that there is nothing
        // left to pay. The balance page is left and a pop-up is shown instead of a payment page.
        wallet->setBalanceController("5");
        PEXA_AWAIT(wallet->balance());
        QCOMPARE(Router::instance().names(), QStringList{"/wallet"});
        QCOMPARE(childSources(), QStringList{"PointPopUp"});
        const int id = Overlay::instance().dialogs().first().toMap().value("id").toInt();
        // The pop-up has to end in a choice, so a tap outside must leave it open; the billing
        // action then closes it and clears the stack down to "/Billing".
        Overlay::instance().tapOutside(id); // not dismissed by a tap beside it
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        Overlay::instance().act(id, "billing");
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(Router::instance().names(), QStringList{"/Billing"});
        QCOMPARE(Router::instance().arguments().value("value").toBool(), true);
    }

    void paidPopUpBackGoesHome()
    {
        // The name before the double colon is looked up among namespaces and types only, so this
        // calls the function in namespace wallet and not something on the member pointer of the
        // same name.
        wallet::openPointPopUp();
        // The back step is used up by the dialog, yet closing this pop-up also opens "/home" on
        // top of "/wallet".
        QCOMPARE(Overlay::instance().backStep(), Overlay::Step::Dialog);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(Router::instance().names(), (QStringList{"/wallet", "/home"}));
    }

    void refusedTopUpLeavesTheStudentInPlace()
    {
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                       {{"childSource", "qrc:/qt/qml/Pexa/Student/Wallet/AddBalanceBottomSheet"}});
        // After a refusal the sheet stays open and the route does not change, so another attempt
        // can be made from the same place.
        QVERIFY(f.script("order/balance", envelope(QJsonValue::Null, false, "Not now")));
        wallet->setBalanceController("20");
        PEXA_AWAIT(wallet->balance());
        QCOMPARE(Router::instance().current(), QString(routes::totalBalance));
        QCOMPARE(childSources(), QStringList{"AddBalanceBottomSheet"});
        QCOMPARE(errors(), QStringList{"Not now"}); // the request layer's, once
    }

    void teacherPaymentBody()
    {
        // Both values are sent as the strings that were set: "12.5" is neither padded to three
        // decimals nor turned into a number.
        wallet->setTeacherId("201");
        wallet->setBalanceController("12.5");
        // Leaving the balance page for the payment page may take the controller with it.
        QPointer<WalletController> held(wallet);
        PEXA_AWAIT(held->payTeacher());
        QCOMPARE(keysInOrder(rawBody("order/teacher")), (QStringList{"teacher_id", "amount", "method"}));
        QCOMPARE(f.lastBody("order/teacher"),
                 (QJsonObject{{"teacher_id", "201"}, {"amount", "12.5"}, {"method", "myfatoora"}}));
        QCOMPARE(Router::instance().current(), QString(routes::webViewContainer));
        QVERIFY(!Router::instance().arguments().value("paymentLink").toString().isEmpty());
        // The stored link can be compared only if the controller outlived the change of page; the
        // route's own argument is checked either way.
        if (held)
            QCOMPARE(held->teacherPaymentLink(), Router::instance().arguments().value("paymentLink").toString());
    }

    // ---- join

    void joinBodies_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("couponId");
        QTest::addColumn<QJsonObject>("expected");
        QTest::addColumn<QStringList>("keys");
        // Cash needs no payment details, so the body holds the class and the method alone, without
        // empty balance, coins or coupon_id keys.
        QTest::newRow("cash: two keys") << "cash"
                                        << ""
                                        << "" << QJsonObject{{"active_class_id", 77}, {"method", "cash"}}
                                        << QStringList{"active_class_id", "method"};
        // A coupon of "0.0" counts as no coupon, so the coupon_id sent is the separate couponId,
        // 9.
        QTest::newRow("coupon 0.0 keeps coupon_id")
            << "myfatoora"
            << "0.0"
            << "9"
            << QJsonObject{{"active_class_id", 77},
                           {"balance", "1.5"},
                           {"coins", "20"},
                           {"coupon_id", "9"},
                           {"method", "myfatoora"}}
            << QStringList{"active_class_id", "balance", "coins", "coupon_id", "method"};
        // A real coupon, 15, wins over couponId 9 and is sent under the same coupon_id key. The
        // method "online" goes out under the payment provider's name. The empty key list means
        // that the order is not checked for this row.
        QTest::newRow("a coupon takes coupon_id's place") << "online"
                                                          << "15"
                                                          << "9"
                                                          << QJsonObject{{"active_class_id", 77},
                                                                         {"balance", "1.5"},
                                                                         {"coins", "20"},
                                                                         {"coupon_id", "15"},
                                                                         {"method", "myfatoora"}}
                                                          << QStringList{};
    }
    void joinBodies()
    {
        QFETCH(QString, method);
        QFETCH(QString, coupon);
        QFETCH(QString, couponId);
        QFETCH(QJsonObject, expected);
        QFETCH(QStringList, keys);
        models::class_rooms::ActiveClassRooms active;
        active.id = 77;
        // The class to join is read from the controller's state and not passed as an argument, so
        // it must be set before joinActiveClass(); its id 77 appears as active_class_id.
        wallet->setActiveClass(active);
        if (method == "cash")
            PEXA_AWAIT(wallet->joinActiveClass(method));
        else
            PEXA_AWAIT(wallet->joinActiveClass(method, QString("1.5"), QString("20"), coupon, couponId));
        QCOMPARE(f.lastBody("active_classes/join"), expected);
        if (!keys.isEmpty())
            QCOMPARE(keysInOrder(rawBody("active_classes/join")), keys);
        QVERIFY(!Overlay::instance().loading());
        if (method == "cash") {
            QCOMPARE(Router::instance().current(), QString(routes::totalBalance));
            QCOMPARE(Overlay::instance().dialogCount(), 1); // the reply's message in the message dialog
        } else {
            QCOMPARE(Router::instance().current(), QString(routes::webViewContainer));
            QCOMPARE(Router::instance().arguments().value("fromActive").toBool(), true);
        }
    }

    void joinLinkInCapitalsIsTitledByTheProvider()
    {
        // The page title is found by looking for the provider's name inside the link. This link
        // has it in capitals, so the search must ignore case to arrive at the lower-case title.
        QVERIFY(f.script("active_classes/join",
                         envelope(QJsonObject{{"payment_link", "https://pay.example/MYFATOORA/1"}})));
        PEXA_AWAIT(wallet->joinActiveClass("myfatoora", QString("0.00"), QString("0"), QString("0.0"), QString("0.0")));
        QCOMPARE(Router::instance().arguments().value("title").toString(), QString("myfatoora"));
    }

    // Balance, coins or coupon paid the whole join: the reply's link is empty and the
    // student is joined without a payment page.
    void joinPaidWithoutALink_data()
    {
        // Both replies report success, and the difference lies in the key itself: an empty
        // payment_link means that the class is joined, while a reply without that key counts as a
        // payment that never started.
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("joined");
        QTest::newRow("empty link") << QJsonObject{{"payment_link", ""}} << true;
        // A reply that names no link at all started nothing.
        QTest::newRow("no link") << QJsonObject{{"coins", 3}} << false;
    }
    void joinPaidWithoutALink()
    {
        QFETCH(QJsonObject, data);
        QFETCH(bool, joined);
        QVERIFY(f.script("active_classes/join", envelope(data)));
        PEXA_AWAIT(wallet->joinActiveClass("myfatoora", QString("5"), QString("0"), QString("0.0"), QString("12")));
        // Neither outcome opens a page. The result shows only in the overlay: a joined dialog in
        // one case, a single message in the other.
        QCOMPARE(Router::instance().current(), QString(routes::totalBalance));
        QCOMPARE(Overlay::instance().dialogCount(), joined ? 1 : 0);
        if (joined) {
            const QVariantMap top = Overlay::instance().dialogs().last().toMap();
            QCOMPARE(top.value("properties").toMap().value("childSource").toString(),
                     QString(WalletPages::kJoinedActiveClass));
            QVERIFY(f.shown().isEmpty()); // no "could not be opened"
        } else {
            QCOMPARE(f.shown(), QStringList{translate("The payment could not be started")});
        }
        QVERIFY(!Overlay::instance().loading());
    }

    void joinRefusalsByStatus_data()
    {
        // The server picks its refusal by class id, so class 430 is answered with status 430, and
        // no script is needed.
        QTest::addColumn<qint64>("classId");
        QTest::newRow("430") << qint64(430);
        QTest::newRow("431") << qint64(431);
        QTest::newRow("432") << qint64(432);
    }
    void joinRefusalsByStatus()
    {
        QFETCH(qint64, classId);
        models::class_rooms::ActiveClassRooms active;
        active.id = classId;
        wallet->setActiveClass(active);
        PEXA_AWAIT(wallet->joinActiveClass("cash"));
        QCOMPARE(Overlay::instance().dialogCount(), 1); // the request layer's dialog for the status
        QVERIFY(!Overlay::instance().loading());
        // The same class is tried again by the paying route, which must also stay on the balance
        // page and release busy(), or the next attempt would be blocked.
        PEXA_AWAIT(wallet->joinActiveClass("myfatoora", QString("0.00"), QString("0"), QString("0.0"), QString("0.0")));
        QCOMPARE(Router::instance().current(), QString(routes::totalBalance));
        QVERIFY(!wallet->busy());
    }

    // ---- coins

    void winCoinsShare()
    {
        // This is the first coins_list request, so a count of 2 below means that the reward caused
        // exactly one reload. The spy is created after it, to watch the reload alone.
        PEXA_AWAIT(wallet->getCoinsList(false));
        QSignalSpy raised(wallet, &WalletController::isLoadingChanged);
        wallet->tapTask("share");
        // tapTask() gives nothing to await, so the reload and then the end of the work are polled
        // for.
        QTRY_COMPARE(f.requestsTo("wallets/coins_list").size(), 2);
        QTRY_VERIFY(!wallet->busy());
        const QJsonObject sent = f.requestsTo("wallets/win_coins").last().toObject();
        // The task travels in the query string and the body is an empty object.
        QCOMPARE(sent.value("query").toString(), QString("type=share"));
        QCOMPARE(sent.value("body").toString(), QString("{}"));
        // The flag records a reward still to be announced; TotalCoinsState turns it into a pop-up
        // when the app comes back to the front.
        QVERIFY(constans().shareApp());
        QVERIFY(!constans().shareIns());
        QCOMPARE(m_shared.size(), 1);
        QVERIFY(m_shared.first().contains("pexa.example/app"));
        QCOMPARE(wallet->walletCoinsRecord().coinsList.share->completed.value_or(0), 1);
        QCOMPARE(raised.size(), 0); // the reload never raises it
        // Done: a tap only shares again.
        wallet->tapTask("share");
        QCOMPARE(m_shared.size(), 2);
        QCOMPARE(f.requestsTo("wallets/win_coins").size(), 1);
        QVERIFY(!Overlay::instance().loading());
    }

    void winCoinsInstagram_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        // Only http and https links may reach the opener. File and script links and an absent link
        // open nothing, but the reward is requested and shareIns raised in each row all the same.
        QTest::newRow("https") << "https://www.instagram.com/pexa.example" << true;
        QTest::newRow("http") << "http://instagram.example/p" << true;
        QTest::newRow("a program") << "file:///usr/bin/xterm" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("absent") << "" << false;
    }
    void winCoinsInstagram()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        PEXA_AWAIT(wallet->getCoinsList(false));
        // This is a copy, so changing it has no effect until setWalletCoins() stores it again. An
        // empty link in the table stands for no value at all, not for an empty string.
        auto coins = wallet->walletCoinsRecord();
        coins.instagram = link.isEmpty() ? std::nullopt : std::optional<QString>(link);
        wallet->setWalletCoins(coins);
        PEXA_AWAIT(wallet->WinCoins("instagram"));
        QCOMPARE(f.requestsTo("wallets/win_coins").last().toObject().value("query").toString(),
                 QString("type=instagram"));
        QVERIFY(constans().shareIns());
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(m_opened.first(), QUrl(link));
        QVERIFY(m_shared.isEmpty());
    }

    void refusedRewardChangesNothing()
    {
        PEXA_AWAIT(wallet->getCoinsList(false));
        // Scripted after the list has loaded. A refused reward must leave all its effects out: no
        // flag, no sharing, completed still 0, and no reload beyond the one request already made.
        QVERIFY(f.script("wallets/win_coins", envelope(QJsonValue::Null, false, "Later")));
        PEXA_AWAIT(wallet->WinCoins("share"));
        QVERIFY(!constans().shareApp());
        QVERIFY(m_shared.isEmpty());
        QCOMPARE(wallet->walletCoinsRecord().coinsList.share->completed.value_or(0), 0);
        QCOMPARE(f.requestsTo("wallets/coins_list").size(), 1);
        QVERIFY(!Overlay::instance().loading());
    }

    void otherTaskTaps()
    {
        PEXA_AWAIT(wallet->getCoinsList(false));
        // These two tasks earn nothing by being tapped, so no reward is requested; "profile"
        // instead leads to its own page, replacing the balance page.
        wallet->tapTask("quizz");
        wallet->tapTask("Subscribe to courses");
        QVERIFY(f.requestsTo("wallets/win_coins").isEmpty());
        wallet->tapTask("profile");
        QCOMPARE(Router::instance().names(), (QStringList{"/wallet", "/Profile"}));
        // A task missing from the list: no request.
        wallet->setWalletCoins({});
        wallet->tapTask("share");
        wallet->tapTask("instagram");
        QVERIFY(f.requestsTo("wallets/win_coins").isEmpty());
    }

    void tabByArgument_data()
    {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<int>("tab");
        // Without an argument the first tab, 0, is chosen. The page is opened with value 1 to land
        // on the coins history.
        QTest::newRow("none") << QVariantMap{} << 0;
        QTest::newRow("1: coins history") << QVariantMap{{"value", 1}} << 1;
        QTest::newRow("0") << QVariantMap{{"value", 0}} << 0;
    }
    void tabByArgument()
    {
        QFETCH(QVariantMap, args);
        QFETCH(int, tab);
        // The route goes in before start(), which takes the tab from its arguments. Until then the
        // state reports tab 0, whatever was passed.
        Router::instance().toNamed(QString(routes::totalCoins), args);
        TotalCoinsState state;
        QCOMPARE(state.tabIndex(), 0);
        state.start();
        // Waiting for the request first keeps the next check from passing early, as the flag is
        // also down before the load has begun.
        QTRY_VERIFY(!f.requestsTo("wallets/coins_list").isEmpty());
        QTRY_VERIFY(!state.wallet()->isLoading());
        QTRY_COMPARE(state.tabIndex(), tab);
    }

    void rewardsAnnouncedOnReturn()
    {
        // The loaded list supplies the amounts for the pop-ups: 10 coins for share and 15 for
        // instagram.
        PEXA_AWAIT(wallet->getCoinsList(false));
        // Held by a pointer so that the test can destroy it midway, as closing the page would.
        auto state = std::make_unique<TotalCoinsState>();
        constans().setShareApp(true);
        constans().setShareIns(true);
        AppForeground::instance().setState(Qt::ApplicationInactive);
        QCOMPARE(Overlay::instance().dialogCount(), 0); // leaving announces nothing
        // The announcement hangs on the change back to active. Each raised flag opens one pop-up
        // and is lowered at once, so a second return has nothing to repeat.
        AppForeground::instance().setState(Qt::ApplicationActive);
        QCOMPARE(childSources(), (QStringList{"GiftPopUp", "GiftPopUp"}));
        QCOMPARE(childPropsOf(0).value("coins").toInt(), 10); // share first
        QCOMPARE(childPropsOf(1).value("coins").toInt(), 15);
        QCOMPARE(childPropsOf(0).value("nextStep").toInt(), 0);
        QVERIFY(!constans().shareApp());
        QVERIFY(!constans().shareIns());
        // Another return with nothing raised shows nothing more.
        AppForeground::instance().setState(Qt::ApplicationHidden);
        AppForeground::instance().setState(Qt::ApplicationActive);
        // The two pop-ups were never closed, so a count of 2 means that none was added.
        QCOMPARE(Overlay::instance().dialogCount(), 2);
        // Gone with the page: a flag waits for the next visit.
        state.reset();
        // With the state destroyed nobody listens for the return: the flag stays up and no pop-up
        // appears.
        constans().setShareApp(true);
        AppForeground::instance().setState(Qt::ApplicationInactive);
        AppForeground::instance().setState(Qt::ApplicationActive);
        QCOMPARE(Overlay::instance().dialogCount(), 2);
        QVERIFY(constans().shareApp());
        QTRY_VERIFY(!f.requestsTo("user/my_profile_short").isEmpty()); // the page's close reloads the drawer
    }

    void shortProfileFollowsTheRunsBalance()
    {
        auto *drawer = ControllerRegistry::instance().find<MyDrawerController>();
        PEXA_AWAIT(drawer->myprofileShort());
        QCOMPARE(drawer->shortProfile().balance, 25.0);
        // The transfer needs a loaded balance to compare 4 with, even though no sheet is open
        // here.
        PEXA_AWAIT(wallet->getWalletBalance());
        wallet->setPhoneController("55500003");
        wallet->setAmountController("4");
        wallet->transferNext();
        // transferBalance() uses the receiver stored by the account check, so that check must have
        // finished first. Afterwards the server's short profile shows the same running figure, 25
        // less 4, which is 21.
        waitIdle();
        PEXA_AWAIT(wallet->transferBalance());
        PEXA_AWAIT(drawer->myprofileShort());
        QCOMPARE(drawer->shortProfile().balance, 21.0);
    }

    // ---- rules

    void historyDates_data()
    {
        // Date and time may be parted by a space or a T. The day keeps its leading zero and the
        // hour does not, 15:45 becomes 3:45 PM, and ten past midnight is 12:10 AM. Text that is
        // not a date gives an empty string.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon") << "2024-03-05 15:45:00"
                                   << "05 Mar 2024 , 3:45 PM";
        QTest::newRow("ISO morning") << "2024-11-21T09:05:00"
                                     << "21 Nov 2024 , 9:05 AM";
        QTest::newRow("midnight") << "2024-01-01 00:10:00"
                                  << "01 Jan 2024 , 12:10 AM";
        QTest::newRow("unreadable") << "yesterday"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void historyDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(WalletRules::historyDate(text), shown);
    }

    void twoDecimals_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("shown");
        // Two decimals are the least shown, and a third appears only when it is not zero: 7 gives
        // 7.00, "3.450" gives 3.45 and 1.005 keeps all three. Numbers and text are both accepted,
        // and an absent amount reads 0.00.
        QTest::newRow("12.5") << QVariant(12.5) << "12.50";
        QTest::newRow("whole") << QVariant(7) << "7.00";
        // A dinar amount is never rounded away: fils show as three decimals.
        QTest::newRow("fils kept") << QVariant(1.005) << "1.005";
        QTest::newRow("text with fils") << QVariant("3.456") << "3.456";
        QTest::newRow("text of cents") << QVariant("3.450") << "3.45";
        QTest::newRow("absent") << QVariant() << "0.00";
    }
    void twoDecimals()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, shown);
        QCOMPARE(WalletRules::twoDecimals(amount), shown);
    }

    void coinTaskRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("list");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reward");
        const QString get = translate("the price : Get");
        const QString coinss = translate("coinss");
        const QString bare = translate("the price : Get Coins");
        // The completed value is read by task: 1 for share means done, 0 for instagram leaves the
        // status empty, and 60 for profile is a percentage shown as "60 %".
        const QVariantMap list{{"share", QVariantMap{{"coins", 10}, {"completed", 1}}},
                               {"instagram", QVariantMap{{"coins", 15}, {"completed", 0}}},
                               {"profile", QVariantMap{{"coins", 20}, {"completed", 60}}}};
        QTest::newRow("share done") << "share" << list << translate("Complete") << get + " 10 " + coinss;
        QTest::newRow("instagram open") << "instagram" << list << "" << get + " 15 " + coinss;
        QTest::newRow("profile percent") << "profile" << list << "60 %" << get + " 20 " + coinss;
        // A task that is not in the list gets the wording without a number, so no made-up amount
        // of 0 coins is shown.
        QTest::newRow("quizz missing") << "quizz" << list << "" << bare;
        QTest::newRow("subscription") << "Subscribe to courses" << list << "" << bare;
    }
    void coinTaskRows()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, list);
        QFETCH(QString, status);
        QFETCH(QString, reward);
        // The rule expects the whole record and looks for the task under coins_list, so the test
        // wraps the list before passing it.
        const QVariantMap row = WalletRules::coinTask(type, QVariantMap{{"coins_list", list}});
        QCOMPARE(row.value("status").toString(), status);
        QCOMPARE(row.value("reward").toString(), reward);
        QCOMPARE(row.value("title").toString(), WalletRules::coinTaskTitle(type));
        // A type that is not known falls back to the subscription title, so a row always has a
        // heading.
        QCOMPARE(WalletRules::coinTaskTitle("anything"), translate("Subscribe to courses"));
    }
};

// Supplies main() and runs the private slots as tests. The moc include below it is needed because
// a class with Q_OBJECT is defined in a source file and not in a header; without it the test would
// not link.
QTEST_MAIN(WalletTest)
#include "tst_wallet.moc"
