#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/checkout/payment/InstallmentsPageState.h"

#include <QQuickItem>
#include <QtTest>

// The cart's plan block and the installments page over scripted plans of
// one, two and four options, in the language of PEXA_TEST_LANG.
class TestInstallmentsPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Its root item is where the visibility walk of collect() starts, so the helpers below find
    // nothing until a page has been shown.
    PageHarness m_page;
    // Set in init() before any plan is built; pick() and the expected texts depend on it.
    QString m_lang;

    // Everything but "en" counts as Arabic here, an empty setting included, so each expectation
    // has just two forms.
    bool ar() const { return m_lang != QLatin1String("en"); }
    // The scripted server texts go through this, so they come in the same language as the
    // interface that draws them. Both literals are read as UTF-8, which the Arabic ones need.
    QString pick(const char *en, const char *arabic) const
    {
        return ar() ? QString::fromUtf8(arabic) : QString::fromUtf8(en);
    }
    // A plan of `options` options (ids 5, 7, 12, 14) and `count` installments.
    QJsonObject plan(int options, int count, const QString &firstDiscount = QStringLiteral("0")) const
    {
        // Options are taken from the front of this table, so `options` must stay within 0 to 4.
        // The totals follow from the plan's 120: less 10 % is 108.000, less 12.5 % is 105.000.
        // `firstDiscount` changes only the percentage of the first entry; its total stays 120.000.
        const QList<QJsonObject> all{{{"id", 5},
                                      {"name", pick("Pay at once", "دفعة واحدة")},
                                      {"discount_percentage", firstDiscount},
                                      {"total_after_discount", "120.000"}},
                                     {{"id", 7},
                                      {"name", pick("Two payments", "دفعتان")},
                                      {"discount_percentage", "10"},
                                      {"total_after_discount", "108.000"}},
                                     {{"id", 12},
                                      {"name", pick("Three payments", "ثلاث دفعات")},
                                      {"discount_percentage", "12.5"},
                                      {"total_after_discount", "105.000"}},
                                     {{"id", 14},
                                      {"name", pick("Four payments", "أربع دفعات")},
                                      {"discount_percentage", "0"},
                                      {"total_after_discount", "120.000"}}};
        QJsonArray optionList;
        for (int k = 0; k < options; ++k)
            optionList.append(all[k]);
        QJsonArray list;
        for (int k = 0; k < count; ++k) {
            // The first installment differs from the rest: 30 for the subscription and 5 for
            // lectures make 35.000 without debts, and the old debt of 15 brings it to 50.000.
            // Later ones are a plain 30.000. Several tests expect exactly these sums, so a change
            // here must be carried over to them.
            QJsonObject i{{"name", pick("Installment %1", "القسط %1").arg(k + 1)},
                          {"down_payment", k == 0},
                          {"New Subscription", k == 0 ? "30.000" : "30.000"},
                          {"Lectures", k == 0 ? "5.000" : "0"},
                          {"total_no_debts", k == 0 ? "35.000" : "30.000"},
                          {"total_debts", k == 0 ? "15.000" : "0.000"},
                          {"old_subscriptions", k == 0 ? QJsonArray{QJsonObject{
                                                    {"name", pick("Physics 101", "فيزياء ١٠١")}, {"total", "15.000"}}}
                                                       : QJsonArray()},
                          {"total", k == 0 ? "50.000" : "30.000"}};
            // The first installment gets no date key at all. The others fall on the 5th of
            // successive months: k = 1 gives 2026-02-05. The month is a literal 0 plus one digit,
            // so this holds for up to nine installments.
            if (k > 0)
                i.insert("date", QStringLiteral("2026-0%1-05").arg(k + 1));
            list.append(i);
        }
        // The selected option is id 5 in each reply, even in one scripted for a tap on another
        // option. A test that still finds another option selected once the new plan is drawn
        // therefore sees the choice the controller kept, not one the server sent.
        return {
            {"success", true},
            {"message", ""},
            {"data",
             QJsonObject{{"total", "120.000"},
                         {"total_discounted", "120.000"},
                         {"total_lectures_price", "5.000"},
                         {"message", pick("The first installment is paid today", "يدفع القسط الأول اليوم")},
                         {"can_choose_first_installment", 1},
                         {"first_installment_min", "20.000"},
                         {"first_installment_max", "80.000"},
                         {"can_friend_coupon", 0},
                         {"installment_options", optionList},
                         {"selected_option",
                          QJsonObject{{"id", 5}, {"semester_id", 1}, {"discount", "0"}, {"installment_number", count}}},
                         {"installments", list}}}};
    }
    // Looked up on each call and not stored, since in one test the controller comes into being
    // only when the page is shown.
    CartController *cart() const { return ControllerRegistry::instance().find<CartController>(); }
    // Every schedule holds its own box: the visible one counts.
    QQuickItem *item(const QString &name) const
    {
        // The fallback makes no visibility check here, so a non-null result doesn't prove that the
        // item can be seen; shown() answers that.
        const auto all = visibleNamed(name);
        return all.isEmpty() ? m_page.item(name) : all.first();
    }
    bool shown(const QString &name) const { return !visibleNamed(name).isEmpty(); }
    // Visible items so named, in the order they are drawn (the dialogs' too).
    static void collect(QQuickItem *from, const QString &name, QList<QQuickItem *> &out)
    {
        // isVisible() is already false for an item whose parent is hidden, so a hidden branch can
        // be cut off here without losing a visible match.
        if (!from || !from->isVisible())
            return;
        if (from->objectName() == name)
            out << from;
        // Follows the visual tree, not QObject ownership. A match is added before its children are
        // searched, so indexes into the result follow the order on screen: at(2) of the option
        // tiles is the third tile.
        for (QQuickItem *child : from->childItems())
            collect(child, name, out);
    }
    QList<QQuickItem *> visibleNamed(const QString &name) const
    {
        QList<QQuickItem *> out;
        collect(m_page.root(), name, out);
        return out;
    }
    // One entry for each request the server got for this path, with an empty string where no
    // option was asked for. The length of the list is what shows that a tap caused no fetch.
    QStringList optionQueries()
    {
        QStringList out;
        for (const QJsonValue &r : f.requestsTo("installments"))
            out << r.toObject().value("query").toString();
        return out;
    }
    // The plan block as the cart page hosts it, over a plan just loaded.
    void showBlock(const QJsonObject &reply)
    {
        // The reply must be scripted before the fetch, and the fetch comes before the page, so the
        // block is built over a finished plan. A failing QVERIFY returns from this helper only;
        // the calling test goes on.
        QVERIFY(f.script("installments", reply));
        PEXA_AWAIT(cart()->getInstallments(0));
        // The column looks CartController up in the registry when it is created, so a test has to
        // put one there before calling showBlock(). The Flickable lets a long schedule grow past
        // the 800 pixel window.
        QVERIFY(m_page.showPage({"Pexa.Student.Cart"}, R"(
            Flickable {
                anchors.fill: parent
                anchors.margins: 32
                contentHeight: column.implicitHeight
                Column {
                    id: column
                    width: parent.width
                    readonly property CartController cart: Registry.find("CartController") as CartController
                    CartInstallmentsWidget { installments: column.cart.installments }
                }
            })",
                                QSize(1280, 800)));
        QTest::qWait(50);
    }
    // The page fetches its plan by itself, so the reply must already be scripted when this is
    // called.
    void showPage() { QVERIFY(m_page.showPage({"Pexa.Student.Checkout"}, "InstallmentsPage {}", QSize(1280, 800))); }
    QColor borderColor() const
    {
        // The border is an object of its own with a color property, so it is read by property name
        // in two steps. The item is used without a null check: call this only while the amount
        // field exists.
        QObject *pen = item("firstAmountBorder")->property("border").value<QObject *>();
        return pen ? pen->property("color").value<QColor>() : QColor();
    }
    InstallmentsPageState *pageState() const
    {
        // The state object belongs to the page item and is searched for among its children. Null
        // means the page isn't there yet, which is why the waits test the pointer before they ask
        // for loading().
        QQuickItem *p = item("installmentsPage");
        return p ? p->findChild<InstallmentsPageState *>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }
    // Runs before each data row too, so every row starts with a fresh fixture.
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        ControllerRegistry::instance().put(new MyDrawerController);
    }
    void cleanup()
    {
        // The view goes first, so that no binding is left to read what the fixture then takes
        // down.
        m_page.reset();
        f.cleanup();
    }

    // ---- the cart's plan block

    void blockParts_data()
    {
        // A single option leaves nothing to choose, so it expects 0 tiles; two or four options
        // expect one tile each. The note is expected only for a single option without a discount.
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("firstDiscount");
        QTest::addColumn<bool>("note");
        QTest::addColumn<int>("tiles");
        QTest::newRow("one option at 0 %") << 1 << "0" << true << 0;
        QTest::newRow("one option at 10 %") << 1 << "10" << false << 0;
        QTest::newRow("two options") << 2 << "0" << false << 2;
        QTest::newRow("four options") << 4 << "0" << false << 4;
    }
    void blockParts()
    {
        QFETCH(int, options);
        QFETCH(QString, firstDiscount);
        QFETCH(bool, note);
        QFETCH(int, tiles);
        ControllerRegistry::instance().put(new CartController);
        showBlock(plan(options, 3, firstDiscount));
        QVERIFY(shown("installmentsTitle"));
        QCOMPARE(shown("installmentDeclaration"), note);
        QCOMPARE(visibleNamed("installmentOption").size(), tiles);
        // Each option has a schedule of its own, but only the chosen one is visible: four tiles
        // still give one. Without tiles no schedule is shown.
        QCOMPARE(visibleNamed("installmentSchedule").size(), tiles > 0 ? 1 : 0);
        // The first option never offers the custom amount.
        QVERIFY(!shown("installmentUserChoice"));
        if (note) {
            m_page.click(item("installmentDeclaration"));
            QTRY_VERIFY(shown("installmentDeclarationText"));
            QCOMPARE(item("installmentDeclarationText")->property("text").toString(),
                     pick("The first installment is paid today", "يدفع القسط الأول اليوم"));
            m_page.shot("installments-declaration");
        }
        // One row takes the picture, so the others don't write under the same name.
        if (tiles == 4) {
            m_page.verifyNamedControls();
            m_page.shot("installments-plan-block");
        }
    }

    void tappingATileFetchesItsPlan()
    {
        f.signIn();
        ControllerRegistry::instance().put(new CartController);
        showBlock(plan(4, 2));
        // Four installments against the two of the first plan: the schedule's length tells which
        // reply is on screen.
        QVERIFY(f.script("installments", plan(4, 4)));
        m_page.click(visibleNamed("installmentOption").at(2));
        QTRY_COMPARE(cart()->installmentOptionId(), 12);
        QCOMPARE(optionQueries(), (QStringList{"", "installment_option_id=12"}));
        QCOMPARE(cart()->selectedInstallmentIndex(), 2);
        QTRY_COMPARE(visibleNamed("scheduleInstallment").size(), 4);
        // The third option offers the custom amount; the same tile again fetches nothing.
        QVERIFY(shown("installmentUserChoice"));
        m_page.click(visibleNamed("installmentOption").at(2));
        // Nothing can be waited for when no request is expected, so a stray one gets 100 ms to
        // arrive before the count is read.
        QTest::qWait(100);
        QCOMPARE(optionQueries().size(), 2);
        m_page.shot("installments-option-chosen");
    }

    void theCustomAmountBox()
    {
        f.signIn();
        ControllerRegistry::instance().put(new CartController);
        QVERIFY(f.script("installments", plan(2, 3)));
        showBlock(plan(2, 3));
        QVERIFY(f.script("installments", plan(2, 3)));
        // The argument is a position in the option list, not an id: 1 is the second option, the
        // first being without the custom amount.
        PEXA_AWAIT(cart()->onTapInstallmentOption(1));
        QTRY_VERIFY(shown("installmentUserChoice"));
        m_page.click(item("userChoiceSwitch"));
        QTRY_VERIFY(cart()->userChoice());
        QTRY_VERIFY(shown("firstAmountField"));
        // Not accepted yet: red borders and the range line.
        QVERIFY(shown("amountRangeLine"));
        QCOMPARE(item("amountRangeLine")->property("text").toString(),
                 translate("theAmountOfMoneyCanBeFrom") + " 20.000 " + translate("to") + " 80.000");
        QCOMPARE(borderColor(), QColor("#FF0000"));
        m_page.verifyNamedControls();
        m_page.shot("installments-custom-red");

        // Ctrl+A selects the old amount so that typing replaces it. The x is not accepted, which
        // leaves 40, inside the plan's range of 20 to 80.
        m_page.click(item("firstAmountField"));
        m_page.press(Qt::Key_A, Qt::ControlModifier);
        m_page.type("4x0");
        QTRY_COMPARE(cart()->firstInstallmentAmount(), QString("40"));
        QVERIFY(cart()->isValidateAmount());
        QVERIFY(!shown("amountRangeLine"));
        QVERIFY(borderColor() != QColor("#FF0000"));
        // S = (120 - 40) / 2 for the two later installments.
        const auto &dues = cart()->installmentsPlan().installments;
        QCOMPARE(dues.at(0).newSubscription.value_or(""), "40.00");
        QCOMPARE(dues.at(1).newSubscription.value_or(""), "40.00");
        QCOMPARE(dues.at(0).total.value_or(""), "60.00"); // 40 + debts 15 + lectures 5
        m_page.press(Qt::Key_Tab);
        m_page.shot("installments-custom-accepted");

        m_page.click(item("firstAmountField"));
        m_page.press(Qt::Key_A, Qt::ControlModifier);
        // 0 lies below the minimum of 20, so the amount is refused and the range line returns.
        m_page.type("0");
        QTRY_VERIFY(!cart()->isValidateAmount());
        QVERIFY(shown("amountRangeLine"));
        // Switching off brings the server's plan back.
        m_page.click(item("userChoiceSwitch"));
        QTRY_VERIFY(!cart()->userChoice());
        // The number of decimals tells the sources apart: recalculated amounts have two, as in
        // 40.00, the server's have three.
        QCOMPARE(cart()->installmentsPlan().installments.at(0).newSubscription.value_or(""), "30.000");
    }

    // ---- the installments page

    void thePageShowsThePlanAndPays()
    {
        f.signIn();
        QVERIFY(!ControllerRegistry::instance().isRegistered<CartController>());
        QVERIFY(f.script("installments", plan(4, 3)));
        showPage();
        QVERIFY(ControllerRegistry::instance().isRegistered<CartController>()); // made by the page
        QTRY_VERIFY(pageState() && !pageState()->loading());
        QTRY_VERIFY(shown("optionSelector"));
        QCOMPARE(cart()->installmentOptionId(), 5);
        QCOMPARE(visibleNamed("installmentItem").size(), 3);
        // The button asks for the first installment's total, debts included. In Arabic the
        // currency stands before the amount, in English after it.
        QCOMPARE(item("payButton")->property("text").toString(),
                 ar() ? translate("Pay") + "  " + translate("installments") + "  KD 50.000"
                      : translate("Pay") + "  " + translate("installments") + " 50.000 KD");
        // Index 1 is the second installment, sent as 2026-02-05 and drawn with slashes. The
        // leading U+200E is a left-to-right mark, which sets the direction of the text inside an
        // Arabic layout.
        QCOMPARE(visibleNamed("installmentItemDate").at(1)->property("text").toString(),
                 QString("\u200E") + translate("On") + " 2026/02/05");
        m_page.verifyNamedControls();
        m_page.shot("installments-page");

        // The sheet: a row sets the option at once and fetches its plan without the loading view.
        m_page.click(item("optionSelector"));
        QTRY_VERIFY(shown("installmentsBottomSheet"));
        m_page.shot("installments-sheet");
        // Two installments replace three, so the item count below shows that the new plan has
        // arrived.
        QVERIFY(f.script("installments", plan(4, 2)));
        m_page.settle(); // a tap while the sheet still moves in lands beside its row
        m_page.click(visibleNamed("installmentsRow").at(1));
        QTRY_COMPARE(cart()->installmentOptionId(), 7);
        QVERIFY(!pageState()->loading());
        QCOMPARE(pageState()->selectedOption().value("id").toInt(), 7);
        QTRY_COMPARE(visibleNamed("installmentItem").size(), 2);
        QCOMPARE(optionQueries(), (QStringList{"", "installment_option_id=7"}));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QVERIFY(shown("selectorDiscount")); // 108.000 differs from the plan's 120.000

        // The amount handed to the confirmation route is the bare figure without currency. It is
        // again the first installment's total, not the plan's 120.000.
        m_page.click(item("payButton"));
        QCOMPARE(Router::instance().current(), QString(routes::confirmation));
        QCOMPARE(Router::instance().arguments().value("amount").toString(), QString("50.000"));
    }

    // Nobody signs in here, so the same pay button leads to the login route instead of the
    // confirmation. With one option the label says "All" in place of "installments".
    void oneOptionOpensNoSheetAndAVisitorSignsIn()
    {
        ControllerRegistry::instance().put(new CartController);
        QVERIFY(f.script("installments", plan(1, 1)));
        showPage();
        QTRY_VERIFY(pageState() && !pageState()->loading());
        QTRY_VERIFY(shown("optionSelector"));
        QCOMPARE(item("payButton")->property("text").toString(),
                 ar() ? translate("Pay") + "  " + translate("All") + "  KD 50.000"
                      : translate("Pay") + "  " + translate("All") + " 50.000 KD");
        m_page.click(item("optionSelector"));
        QTest::qWait(100);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        m_page.click(item("payButton"));
        QCOMPARE(Router::instance().current(), QString(routes::login));
    }

    void theLoadingViewFollowsThePagesOwnFetch()
    {
        ControllerRegistry::instance().put(new CartController);
        QVERIFY(cart()->cartLoading()); // the cart page's flag, which this page never clears
        // The 500 ms delay keeps the fetch open long enough for the loading view to be seen. It is
        // given to the server directly, as f.script() is passed only a path and a body.
        QVERIFY(f.server.script(QJsonObject{{"path", "installments"}, {"delay_ms", 500}, {"body", plan(2, 2)}}));
        showPage();
        QTRY_VERIFY(pageState() && pageState()->loading());
        QVERIFY(shown("installmentsLoading"));
        QVERIFY(!shown("payButton"));
        QTRY_VERIFY(!pageState()->loading());
        QVERIFY(!shown("installmentsLoading"));
        QVERIFY(shown("payButton"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for the
// signals and slots to link.
QTEST_MAIN(TestInstallmentsPage)
#include "tst_installmentspage.moc"
