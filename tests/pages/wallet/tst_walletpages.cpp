#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/entry/AppShell.h"
#include "core/platform/AppForeground.h"
#include "core/shell/ShareLayer.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/wallet/WalletController.h"

#include <QQuickItem>
#include <QtTest>

// The wallet, balance and coins pages with their sheets and pop-ups on the
// stand-in, in the language of PEXA_TEST_LANG.
class TestWalletPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Filled by the sharer that init() installs, in place of the system's share window.
    QStringList m_shared;

    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    // A missing item counts as not shown, so !shown() also holds for a mistyped name.
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // Gives an empty text for a missing item, so that a comparison fails instead of the test
    // crashing.
    QString text(const char *name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    WalletController *wallet() const { return ControllerRegistry::instance().find<WalletController>(); }
    // Names the content of the open dialogs by the last part of their source:
    // "qrc:/qt/qml/Pexa/Account/GiftPopUp" gives "GiftPopUp". A dialog without a childSource gives
    // an empty text.
    QStringList dialogChildren() const
    {
        QStringList out;
        for (const QVariant &d : Overlay::instance().dialogs())
            out << d.toMap().value("properties").toMap().value("childSource").toString().section('/', -1);
        return out;
    }
    // The route pushed (its binding registers the controllers), then its page shown.
    void open(QLatin1StringView route, const char *file, const QVariantMap &args = {})
    {
        QVERIFY(Router::instance().toNamed(QString(route), args));
        QVERIFY(m_page.showPage(RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QString::fromLatin1(file)),
                                QSize(1280, 800)));
        // The page sits in a loader, so its items can be looked up only once that has finished.
        QTRY_VERIFY(m_page.loaded(QStringLiteral("pageLoader")));
    }
    static void settle() { QTest::qWait(150); }
    template <class Pred>
    static QQuickItem *findItem(QQuickItem *from, Pred pred)
    {
        // Depth first, with the starting item tested before its children; null if nothing matches.
        // The starting item must not be null.
        if (pred(from))
            return from;
        for (QQuickItem *c : from->childItems())
            if (QQuickItem *hit = findItem(c, pred))
                return hit;
        return nullptr;
    }
    static int countIn(QQuickItem *from, const QString &name)
    {
        // Hidden items are left out, though their children are still looked at. A row that exists
        // but is not shown therefore does not count.
        int n = from->objectName() == name && from->isVisible() ? 1 : 0;
        for (QQuickItem *c : from->childItems())
            n += countIn(c, name);
        return n;
    }
    int countNamed(const char *name) const { return countIn(m_page.root(), QLatin1String(name)); }
    QQuickItem *firstNamed(const char *name) const
    {
        return findItem(m_page.root(), [name](QQuickItem *i) { return i->objectName() == QLatin1String(name); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server runs for all tests of the class; f.init() and f.cleanup() go round each one.
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        // Comes before the short profile is read below, as that read belongs to the signed-in
        // student.
        f.signIn();
        constans().setIsLargeScreen(true);
        auto *drawer = ControllerRegistry::instance().put(new MyDrawerController);
        ControllerRegistry::instance().put(new ProfileController);
        // Awaited, so the drawer's coins are there before the first page opens; walletTiles()
        // expects its 150 from them.
        PEXA_AWAIT(drawer->myprofileShort());
        m_shared.clear();
        // Nothing leaves the app during the test: only the shared text is kept and the second
        // argument is ignored.
        ShareLayer::instance().setSharer([this](const QString &t, const QString &) { m_shared << t; });
    }
    void cleanup()
    {
        m_page.reset();
        // The installed function holds a pointer to this object, so it is taken out of the
        // singleton again.
        ShareLayer::instance().setSharer({});
        f.cleanup();
    }

    void walletTiles()
    {
        open(routes::wallet, "Wallet.qml");
        settle();
        QVERIFY(text("balanceTile").contains(QStringLiteral(" 25.00 ")));
        // The drawer's coins are the wallet's coins of this run.
        QCOMPARE(text("coinsTile"), translate("Total Coins :") + QStringLiteral("150 "));
        QVERIFY(shown("couponsTile"));
        m_page.verifyNamedControls();
        m_page.shot("wallet-page");
        // Changed while the page is open: the coupons tile has to go by itself and the other two
        // have to stay.
        constans().setAfter411Res(true);
        QTRY_VERIFY(!shown("couponsTile"));
        QVERIFY(shown("coinsTile") && shown("balanceTile"));
        m_page.click(item("balanceTile"));
        QCOMPARE(Router::instance().current(), QString(routes::totalBalance));
    }

    void balancePageLoadsAndCloses()
    {
        // The reply is held back for 600 ms, so that the loading state can be seen at all. Its
        // history is empty, which gives the case without rows.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "wallets/balance"},
                        {"delay_ms", 600},
                        {"body", QJsonObject{{"success", true},
                                             {"data", QJsonObject{{"current_balance", "25.000"},
                                                                  {"cart_count", 2},
                                                                  {"balance_history", QJsonArray{}}}}}}}));
        open(routes::totalBalance, "TotalBalance.qml");
        QTRY_VERIFY(shown("totalBalanceLoading"));
        QVERIFY(!shown("balanceBody"));
        m_page.shot("wallet-balance-loading");
        QTRY_VERIFY_WITH_TIMEOUT(shown("balanceBody"), 5000);
        QCOMPARE(text("currentBalance"), QStringLiteral("25.000 ") + translate("KD"));
        QCOMPARE(countNamed("historyMessage"), 0); // only the heading
        // A second load: the stand-in's own history, in the reply's order.
        wallet()->loadBalance();
        QTRY_VERIFY(!wallet()->isLoading());
        QTRY_COMPARE(countNamed("historyMessage"), 2);
        settle();
        QCOMPARE(firstNamed("historyDate")->property("text").toString(), QString("05 Mar 2024 , 3:45 PM"));
        m_page.verifyNamedControls();
        m_page.shot("wallet-balance");
        // Counted before the page goes, because init() and the page may have read the short
        // profile already. Closing the page has to add exactly one more read.
        const int shortLoads = f.requestsTo("user/my_profile_short").size();
        m_page.root()->setProperty("pageSource", QUrl());
        QTRY_COMPARE(f.requestsTo("user/my_profile_short").size(), shortLoads + 1);
    }

    // A failed balance load shows why with a retry, never "KD" without a number; a failed
    // reload keeps the balance shown.
    void aFailedBalanceLoadIsTold_data()
    {
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<QString>("key");
        QTest::newRow("refused connection")
            << QJsonObject{{"drop", true}} << QStringLiteral("check your internet connection");
        QTest::newRow("HTML 502") << QJsonObject{{"status", 502}, {"raw", "<html>Bad Gateway</html>"}}
                                  << QStringLiteral("The service is not answering, try again later");
        // The balance comes as the number 5 where the server sends a text such as "25.000". This
        // has to be told as a bad reply and not shown as a balance.
        QTest::newRow("wrong types")
            << QJsonObject{{"body", QJsonObject{{"success", true}, {"data", QJsonObject{{"current_balance", 5}}}}}}
            << QStringLiteral("The service is not answering, try again later");
    }
    void aFailedBalanceLoadIsTold()
    {
        QFETCH(QJsonObject, script);
        QFETCH(QString, key);
        const QString told = translate(key); // in the language init() set
        // Fails each request to this path until the server is reset; a single scripted failure
        // could be hidden by a repeated request.
        QVERIFY(f.failAlways("wallets/balance", script));
        open(routes::totalBalance, "TotalBalance.qml");
        QTRY_VERIFY_WITH_TIMEOUT(shown("balanceFailure"), 15000);
        QVERIFY(!shown("currentBalance"));
        QCOMPARE(item("balanceFailure")->property("title").toString(), told);
        m_page.verifyNamedControls();

        // Takes the failure away, so that the click on the retry button gets a good reply.
        QVERIFY(f.server.reset());
        m_page.click(item("balanceFailure")->findChild<QQuickItem *>("noItemsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("currentBalance"), 15000);
        QVERIFY(!shown("balanceFailureStrip"));
        const QString balance = text("currentBalance");

        // Now a balance is on the page, so the same failure is told in a strip and the old amount
        // has to stay.
        QVERIFY(f.failAlways("wallets/balance", script));
        wallet()->loadBalance();
        QTRY_VERIFY_WITH_TIMEOUT(shown("balanceFailureStrip"), 15000);
        QCOMPARE(text("currentBalance"), balance);
    }

    void transferThroughTheSheets()
    {
        open(routes::totalBalance, "TotalBalance.qml");
        QTRY_VERIFY(shown("balanceBody"));
        m_page.click(item("transferBalanceButton"));
        QTRY_VERIFY(shown("transferSheet"));
        QVERIFY(text("transferHeldBalance").contains(QStringLiteral("25.000KD")));
        // The picker starts on +965; choosing +973 stores "973".
        QCOMPARE(item("dialCodePicker")->property("code").toString(), QString("+965"));
        m_page.click(item("dialCodePicker"));
        QTRY_VERIFY(m_page.item(QStringLiteral("dialCodeSearch")));
        // The search also finds a country by its dial code, so no country name in the test's
        // language is needed.
        m_page.type(QStringLiteral("973"));
        const auto countryRow = [this]() -> QQuickItem * {
            // The list is searched from the window's content item, since a pop-up need not lie
            // under the page's root. The row is known by the end of its text, as the country's
            // name changes with the language.
            return findItem(m_page.root()->window()->contentItem(), [](QQuickItem *i) {
                return i->isVisible() && i->inherits("QQuickItemDelegate")
                       && i->property("text").toString().endsWith(QStringLiteral("+973"));
            });
        };
        QTRY_VERIFY(countryRow());
        // Looked up again after the wait, which only tells that a row was there.
        QQuickItem *bahrain = countryRow();
        m_page.click(bahrain);
        // The picker shows "+973" but the controller keeps the code without the plus, the form the
        // request needs.
        QTRY_COMPARE(wallet()->phoneCodeController(), QString("973"));
        m_page.click(item("transferPhone"));
        m_page.type(QStringLiteral("3600123"));
        m_page.click(item("transferAmount"));
        // The letter and the point are dropped, which leaves "3".
        m_page.type(QStringLiteral("3a.")); // digits only
        QCOMPARE(wallet()->amountController(), QString("3"));
        m_page.verifyNamedControls();
        m_page.shot("wallet-transfer");
        m_page.click(item("transferNext"));
        QTRY_COMPARE(f.requestsTo("user/check_user_account").size(), 1);
        QTRY_VERIFY(!wallet()->busy());
        // The check of the receiver sends the phone and its code alone; the amount goes out only
        // after the confirmation.
        QCOMPARE(f.lastBody("user/check_user_account"), (QJsonObject{{"phone", "3600123"}, {"phone_code", "973"}}));
        QCOMPARE(dialogChildren(), QStringList{"TransferBalanceBottomSheet"}); // refused: the sheet stays

        // Back to the home code and a student of the stand-in.
        wallet()->setPhoneCodeController("965");
        // Set through the controller this time, replacing what was typed before in the still open
        // sheet.
        wallet()->setPhoneController("55500003");
        wallet()->setAmountController("5");
        m_page.click(item("transferNext"));
        QTRY_VERIFY(shown("transferConfirmation"));
        // The name is not typed anywhere: it comes from the reply to the account check.
        QTRY_COMPARE(text("receiverName"), QString("Huda"));
        QVERIFY(text("transferSentence").contains(QStringLiteral("5KD")));
        settle();
        m_page.verifyNamedControls();
        m_page.shot("wallet-transfer-confirmation");
        m_page.click(item("transferConfirm"));
        QTRY_VERIFY(Overlay::instance().dialogCount() == 0);
        // 25.000 less the 5 sent is 20.000, shown without opening the page again.
        QTRY_COMPARE(text("currentBalance"), QStringLiteral("20.000 ") + translate("KD"));
        // The receiver goes out as the id found by the check and the amount as text, not as a
        // number.
        QCOMPARE(f.lastBody("wallets/transfer_balance"), (QJsonObject{{"student_id", 102}, {"amount", "5"}}));
    }

    void cancelSendsNothing()
    {
        open(routes::totalBalance, "TotalBalance.qml");
        QTRY_VERIFY(shown("balanceBody"));
        wallet()->setPhoneController("55500003");
        wallet()->setAmountController("5");
        // Called without opening the sheet, since the confirmation needs just the values in the
        // controller.
        wallet()->transferNext();
        QTRY_VERIFY(shown("transferConfirmation"));
        m_page.click(item("transferCancel"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QVERIFY(f.requestsTo("wallets/transfer_balance").isEmpty());
    }

    void topUpByEnter()
    {
        // Puts the wallet under the balance page, so there is a page to return to after the
        // top-up.
        Router::instance().toNamed(QString(routes::wallet));
        open(routes::totalBalance, "TotalBalance.qml");
        QTRY_VERIFY(shown("balanceBody"));
        m_page.click(item("addBalanceButton"));
        QTRY_VERIFY(shown("addBalanceSheet"));
        QCOMPARE(text("addBalanceTitle"), translate("Type amount you want to feed the wallet with"));
        // Typed keys go to the item with the focus, and the sheet gives it to the field only some
        // time after opening.
        QTRY_VERIFY(item("topUpAmount")->hasActiveFocus());
        // The field takes a minus sign, so the value is refused on sending: one message and no
        // request.
        m_page.type(QStringLiteral("-5"));
        m_page.press(Qt::Key_Return);
        QTRY_COMPARE(f.shown(), QStringList{translate("you must enter valid amount")});
        QVERIFY(f.requestsTo("order/balance").isEmpty());
        // Kept between openings of the sheet.
        Overlay::instance().back();
        m_page.click(item("addBalanceButton"));
        QTRY_VERIFY(shown("addBalanceSheet"));
        // The amount lives in the controller and not in the sheet, so the refused text is there
        // again.
        QCOMPARE(item("topUpAmount")->property("text").toString(), QString("-5"));
        // Clearing the controller's value empties the field, so that the 5 typed next does not
        // follow the old "-5".
        wallet()->setBalanceController(QString());
        QTRY_VERIFY(item("topUpAmount")->hasActiveFocus());
        m_page.type(QStringLiteral("5"));
        m_page.verifyNamedControls();
        m_page.press(Qt::Key_Return);
        QTRY_COMPARE(dialogChildren(), QStringList{"PointPopUp"});
        QCOMPARE(Router::instance().names().last(), QString("/wallet"));
        // The top-up takes the balance page off the stack and leaves the wallet on top.
        QVERIFY(!Router::instance().names().contains(QString(routes::totalBalance)));
        // The harness does not follow the router, so the page the router has left is removed here
        // by hand.
        m_page.root()->setProperty("pageSource", QUrl());
        QTRY_VERIFY(shown("pointPopUp"));
        settle();
        m_page.shot("wallet-point-popup");
        m_page.click(item("goToBilling"));
        QTRY_COMPARE(Router::instance().names().last(), QString("/Billing"));
        // Going to the billing page replaces the whole stack, so there is no way back to the
        // wallet.
        QCOMPARE(Router::instance().depth(), 1);
    }

    // The sheet's own buttons: confirm sends what Enter sends, cancel closes and sends nothing.
    void topUpButtons_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirm") << true;
        QTest::newRow("cancel") << false;
    }
    void topUpButtons()
    {
        QFETCH(bool, confirm);
        // Without the wallet beneath, the confirmed top-up would have no page to return to.
        Router::instance().toNamed(QString(routes::wallet));
        open(routes::totalBalance, "TotalBalance.qml");
        QTRY_VERIFY(shown("balanceBody"));
        m_page.click(item("addBalanceButton"));
        QTRY_VERIFY(shown("addBalanceSheet"));
        QTRY_VERIFY(item("topUpAmount")->hasActiveFocus());
        m_page.type(QStringLiteral("5"));
        QVERIFY(shown("topUpConfirm"));
        QVERIFY(shown("topUpCancel"));
        // One picture is enough, as the sheet looks the same in both rows up to the click.
        if (!confirm)
            m_page.shot("wallet-top-up-sheet");
        m_page.click(item(confirm ? "topUpConfirm" : "topUpCancel"));
        if (confirm) {
            QTRY_COMPARE(dialogChildren(), QStringList{"PointPopUp"});
            // Exactly one order for one click.
            QCOMPARE(f.requestsTo("order/balance").size(), 1);
        } else {
            QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
            QVERIFY(f.requestsTo("order/balance").isEmpty());
        }
    }

    void coinsPage()
    {
        QVERIFY(f.server.script(
            QJsonObject{{"path", "wallets/coins_list"},
                        {"delay_ms", 600},
                        {"body", QJsonObject{{"success", true}, {"data", QJsonObject{{"current_coins", 150}}}}}}));
        open(routes::totalCoins, "TotalCoins.qml");
        QTRY_VERIFY(shown("totalCoinsLoading"));
        m_page.shot("wallet-coins-loading");
        QTRY_VERIFY_WITH_TIMEOUT(shown("coinsBody"), 5000);
        wallet()->loadCoins();
        QTRY_VERIFY(shown("coinTask_share"));
        QTRY_COMPARE(text("currentCoins"), QString("150"));
        settle();
        m_page.verifyNamedControls();
        m_page.shot("wallet-coins-tasks");
        m_page.click(item("coinTask_share"));
        QTRY_COMPARE(f.requestsTo("wallets/win_coins").size(), 1);
        QTRY_VERIFY(!wallet()->busy());
        // The text was handed to the sharer once, besides the one request that claims the coins.
        QCOMPARE(m_shared.size(), 1);
        QTRY_COMPARE(item("coinTask_share")->findChild<QQuickItem *>("taskStatus")->property("text").toString(),
                     translate("Complete"));
        // Leaving the app and coming back, as happens with a real share window. The gift is
        // expected after the return.
        AppForeground::instance().setState(Qt::ApplicationInactive);
        AppForeground::instance().setState(Qt::ApplicationActive);
        QTRY_VERIFY(shown("giftPopUp"));
        m_page.shot("wallet-coins-gift");
        // Removes the gift, which would otherwise lie over the tab clicked next.
        Overlay::instance().reset();
        m_page.click(item("coinsHistoryTab"));
        QTRY_VERIFY(shown("coinsHistory"));
        m_page.shot("wallet-coins-history");
    }

    void coinsPageOpensOnHistoryByArgument()
    {
        // The argument 1 chooses the history tab; without it, as in the test above, the page
        // starts on the tasks.
        open(routes::totalCoins, "TotalCoins.qml", {{"value", 1}});
        QTRY_VERIFY_WITH_TIMEOUT(shown("coinsHistory"), 5000);
        QVERIFY(!shown("coinTasks"));
        m_page.click(item("getCoinsTab"));
        QTRY_VERIFY(shown("coinTask_profile"));
        m_page.click(item("coinTask_profile"));
        QCOMPARE(Router::instance().names().last(), QString("/Profile"));
        // The coins page has to leave the stack and not stay under the profile. On failure the
        // message lists the stack.
        QVERIFY2(!Router::instance().names().contains("/TotalCoins"), qPrintable(Router::instance().names().join(',')));
    }
};

// Makes the main function that runs the private slots in the order they are declared, with init()
// and cleanup() round each data row.
QTEST_MAIN(TestWalletPages)
#include "tst_walletpages.moc"
