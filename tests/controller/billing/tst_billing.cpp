#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/utils/Translation.h"
#include "core/widgets/shared/AppBarRules.h"
#include "student/cart/CartController.h"
#include "student/checkout/CheckoutTotals.h"
#include "student/subscriptions/SubscriptionsController.h"
#include "student/wallet/billing/BillingController.h"
#include "student/wallet/billing/InstallmentPayState.h"
#include "student/wallet/billing/InvoiceDownload.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {
using Tab = BillingController::Tab;

// Builds a list row by hand, so a tick can be tested without looking the row up in a model.
// `payment_id` is kept different from `id` (501 gives "1501"), which shows that selections collect
// `id`. The `days_left_message` key is present either way; rows with it null land in the debts
// selection.
QVariantMap invoice(qint64 id, const char *total, bool upcoming)
{
    QVariantMap m{{"id", id}, {"payment_id", QString::number(id + 1000)}, {"total", QString::fromLatin1(total)}};
    m.insert("days_left_message", upcoming ? QVariant(QStringLiteral("3 days left")) : QVariant());
    return m;
}

// Order matters: QVariantList compares element by element, so ids({503, 501}) is not equal to
// ids({501, 503}).
QVariantList ids(std::initializer_list<qint64> list)
{
    QVariantList out;
    for (qint64 id : list)
        out.append(id);
    return out;
}

// Takes the amount as finished text, so the expected label does no rounding of its own: "12.50"
// gives the translated "Pay" followed by " 12.50 KD".
QString kdLabel(const char *amount) { return translate("Pay") + " " + QString::fromLatin1(amount) + " KD"; }

// The last entry of the overlay's list is taken as the top dialog. With no dialog, or a missing
// key on the way down, the result is an empty map, so a dialog that never opened shows up as a
// failed comparison.
QVariantMap childPropsOfTop()
{
    const QVariantList d = Overlay::instance().dialogs();
    return d.isEmpty() ? QVariantMap() : d.last().toMap().value("properties").toMap().value("childProperties").toMap();
}

// Keeps what follows the last slash of the child's source, so "a/b/WithdrawPopUp" reads
// "WithdrawPopUp" and tests need not know the folder.
QString childOfTop()
{
    const QVariantList d = Overlay::instance().dialogs();
    return d.isEmpty() ? QString()
                       : d.last().toMap().value("properties").toMap().value("childSource").toString().section('/', -1);
}
} // namespace

// The billing controller against the stand-in: the three reads, the
// selections and what they open, order details, the installment payment, the
// refund steps and the invoice download.
class BillingTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Looked up afresh for each test and not owned here. QPointer turns null if the controller is
    // destroyed, instead of dangling into the next test.
    QPointer<BillingController> billing;
    // One folder serves the whole run and is removed with this object. Tests delete the files they
    // write, because a leftover "invoice-4104.pdf" would change the name given to the next
    // download.
    QTemporaryDir m_downloads;

    // Waits until the reads have ended, so the lists can be checked straight after. Loading also
    // empties both selections; rows must be ticked after it.
    void loadLists() { PEXA_AWAIT(billing->getBillingList()); }
    // Searches the details now loaded, so getBillingDetails must have run. An unknown id and a
    // payment without a pdf both give an empty string.
    QString pdfOf(const QString &id) const
    {
        for (const auto &p : billing->details().payments)
            if (p.id == id)
                return p.pdf.value_or(QString());
        return {};
    }

private Q_SLOTS:
    // Qt Test calls this once, before the first test. The folder is set statically and holds for
    // the rest of the run, so it must be in place before a download starts.
    void initTestCase()
    {
        QVERIFY(f.startServer());
        QVERIFY(m_downloads.isValid());
        InvoiceDownload::setFolder(m_downloads.path());
    }
    // Runs before each test. Home is opened first so that billing sits on top of another page, and
    // the lookup must follow the billing route, since that route's binding does the registering.
    // No lists are loaded here, which lets a test script the server's answers first.
    void init()
    {
        QVERIFY(f.init());
        Router::instance().toNamed(QString(routes::home));
        Router::instance().toNamed(QString(routes::billing)); // its binding registers the controllers
        billing = ControllerRegistry::instance().find<BillingController>();
        QVERIFY(billing);
        f.signIn();
    }
    void cleanup()
    {
        // Reset here and not at the end of the test that sets it: a failed QVERIFY returns from
        // the test early, while cleanup still runs, so a refusing asker cannot leak into the next
        // test.
        FilePermissions::setAsker({});
        f.cleanup();
    }

    // ---- loads

    void bindingRegistersTheThreeControllers()
    {
        auto &reg = ControllerRegistry::instance();
        QVERIFY(reg.isRegistered<CartController>());
        QVERIFY(reg.isRegistered<SubscriptionsController>());
        QVERIFY(billing->loading()); // the page starts on its placeholder
    }

    // Checks the requests as well as the result: the same path is read three times and just the
    // two flags tell the reads apart.
    void threeReadsInOrderThenTheLists()
    {
        loadLists();
        QStringList queries;
        for (const QJsonValue &r : f.requestsTo("order/my_orders"))
            queries << r.toObject().value("query").toString();
        // The comparison covers order and count, so a fourth request or a swapped pair fails as
        // well.
        QCOMPARE(queries,
                 (QStringList{"is_debt=0&is_upcoming=0", "is_debt=0&is_upcoming=1", "is_debt=1&is_upcoming=0"}));
        QCOMPARE(billing->orders().size(), 7);
        QCOMPARE(billing->upcoming().size(), 2);
        QCOMPARE(billing->debts().size(), 3);
        QVERIFY(!billing->loading());
        // The models feed the views separately from the plain lists, so their row counts are
        // checked too.
        QCOMPARE(billing->billingListModel()->count(), 7);
        QCOMPARE(billing->debtsListModel()->count(), 3);
    }

    // A refusal or an unreadable list fails the load: it is told, and the lists stay
    // as they were (none yet), never one list emptied beside the others. The flag is down.
    void failedReads_data()
    {
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<QString>("told");
        // A refusal carries its own message, and that text is what must be told.
        QTest::newRow("refused") << QJsonObject{{"body", QJsonObject{{"success", false}, {"message", "no"}}}}
                                 << QStringLiteral("no");
        // Here the answer claims success but `data` is a string, so there is no server message to
        // pass on and the general text is expected.
        QTest::newRow("not a list") << QJsonObject{{"body", QJsonObject{{"success", true}, {"data", "text"}}}}
                                    << translate("The service is not answering, try again later");
    }
    void failedReads()
    {
        QFETCH(QJsonObject, script);
        QFETCH(QString, told);
        // The path is added here so that the data rows hold just the answer. The script must be in
        // place before the load, or the reads would get the usual lists.
        script.insert("path", "order/my_orders");
        QVERIFY(f.server.script(script));
        loadLists();
        QVERIFY(!billing->loading());
        QCOMPARE(billing->loadFailure(), told);
        QVERIFY(billing->failedBare());
        QCOMPARE(billing->orders().size(), 0);
        QCOMPARE(billing->billingListModel()->count(), 0);
        QCOMPARE(billing->debts().size(), 0);
    }

    // ---- selections

    // Steps: "+id" ticks, "-id" unticks, "reload" reads the lists again.
    void ticks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("debtsTotal");
        QTest::addColumn<QVariantList>("debtIds");
        QTest::addColumn<QString>("upcomingTotal");
        QTest::addColumn<QVariantList>("upcomingIds");
        QTest::addColumn<QString>("debtsLabel");
        QTest::newRow("one due") << QStringList{"+501"} << "12.50" << ids({501}) << "0.00" << ids({})
                                 << kdLabel("12.50");
        QTest::newRow("ticked twice counts once")
            << QStringList{"+501", "+501"} << "12.50" << ids({501}) << "0.00" << ids({}) << kdLabel("12.50");
        // Invoices 502 and 503 are 0.100 and 0.200. In doubles, 0.1 + 0.2 - 0.1 - 0.2 leaves about
        // 2.8e-17 and not zero; the label must go back to a bare "Pay", so the sum has to be
        // exact.
        QTest::newRow("exact sums back to 0") << QStringList{"+502", "+503", "-502", "-503"} << "0.00" << ids({})
                                              << "0.00" << ids({}) << translate("Pay");
        QTest::newRow("tenths add exactly")
            << QStringList{"+502", "+503"} << "0.30" << ids({502, 503}) << "0.00" << ids({}) << kdLabel("0.30");
        // Debts and upcoming invoices keep separate ids and totals: ticking and unticking 601
        // brings the upcoming total back to 0.00 while the debts stay at 12.50.
        QTest::newRow("upcoming leaves debts alone")
            << QStringList{"+501", "+601", "-601"} << "12.50" << ids({501}) << "0.00" << ids({}) << kdLabel("12.50");
        QTest::newRow("reload empties") << QStringList{"+501", "+601", "reload"} << "0.00" << ids({}) << "0.00"
                                        << ids({}) << translate("Pay");
    }
    void ticks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, debtsTotal);
        QFETCH(QVariantList, debtIds);
        QFETCH(QString, upcomingTotal);
        QFETCH(QVariantList, upcomingIds);
        QFETCH(QString, debtsLabel);
        loadLists();
        // Finds the row as the model shows it now, with its current roles, trying debts before
        // upcoming. It is called again for each step because a reload replaces the rows. An
        // unknown id gives an empty map.
        const auto row = [this](qint64 id) {
            for (int r = 0; r < billing->debtsListModel()->count(); ++r)
                if (billing->debtsListModel()->get(r).value("id").toLongLong() == id)
                    return billing->debtsListModel()->get(r);
            for (int r = 0; r < billing->upcomingListModel()->count(); ++r)
                if (billing->upcomingListModel()->get(r).value("id").toLongLong() == id)
                    return billing->upcomingListModel()->get(r);
            return QVariantMap();
        };
        // "+501" splits into the sign, which says tick or untick, and the id 501. "reload" has to
        // be tested first, as it has no id to parse.
        for (const QString &s : steps) {
            if (s == "reload")
                loadLists();
            else
                QVERIFY(billing->setInvoiceTicked(row(s.mid(1).toLongLong()), s.startsWith('+')));
        }
        QCOMPARE(billing->selectedDebtsTotal().toTwoDecimals(), debtsTotal);
        QCOMPARE(billing->selectedDebtIdList(), debtIds);
        QCOMPARE(billing->selectedUpcomingTotal().toTwoDecimals(), upcomingTotal);
        QCOMPARE(billing->selectedUpcomingIdList(), upcomingIds);
        QCOMPARE(billing->debtsPayLabel(), debtsLabel);
        // The rows show the selection, each by its `ticked` role.
        for (RecordListModel *list : {billing->debtsListModel(), billing->upcomingListModel()})
            for (int r = 0; r < list->count(); ++r) {
                const QVariantMap shown = list->get(r);
                // One test serves both models because their ids do not overlap: debts are 501 to
                // 503, upcoming 601 and 602.
                const bool ticked = debtIds.contains(shown.value("id")) || upcomingIds.contains(shown.value("id"));
                QCOMPARE(shown.value("ticked").toBool(), ticked);
            }
    }

    // A tick changes that row's role in place; the list keeps its rows.
    void aTickChangesItsRow()
    {
        loadLists();
        RecordListModel *debts = billing->debtsListModel();
        QVERIFY(debts->count() > 1);
        // The two spies tell an in-place change from a rebuild: one dataChanged per tick is
        // expected and no modelReset, which would make attached views drop and rebuild their rows.
        QSignalSpy changed(debts, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(debts, &QAbstractItemModel::modelReset);
        // The second row is ticked, not the first, so a signal or role that wrongly defaulted to
        // row 0 would be noticed.
        QVERIFY(billing->setInvoiceTicked(debts->get(1), true));
        QCOMPARE(changed.size(), 1);
        // The first argument of dataChanged is the top-left index, which names the changed row.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QVERIFY(debts->get(1).value("ticked").toBool());
        QVERIFY(!debts->get(0).value("ticked").toBool());
        QVERIFY(billing->setInvoiceTicked(debts->get(1), false));
        QCOMPARE(changed.size(), 2);
        QVERIFY(!debts->get(1).value("ticked").toBool());
        QCOMPARE(resets.size(), 0);
    }

    // A tick whose amount does not parse must return false, tell the user, and leave ids, total
    // and pay-all flag as they were. The lists are not loaded: the controller works from the row
    // map it is given.
    void unreadableAmountChangesNothing()
    {
        billing->setPayAllActive(true);
        QVERIFY(billing->setInvoiceTicked(invoice(1, "2.000", false), true));
        // Set again so that the later check speaks for the refused tick alone, whatever the first,
        // accepted tick did to the flag.
        billing->setPayAllActive(true);
        QVERIFY(!billing->setInvoiceTicked(invoice(2, "two", false), true));
        QVERIFY(billing->payAllActive());
        QCOMPARE(billing->selectedDebtIdList(), ids({1}));
        QCOMPARE(billing->selectedDebtsTotal().toTwoDecimals(), QString("2.00"));
        QCOMPARE(f.shown().last(), translate("This amount cannot be read"));
    }

    void payAllOpensThePaymentWithEveryInvoice_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<double>("total");
        QTest::addColumn<QVariantList>("expected");
        // 12.8 is the sum of the three debts: 12.500 + 0.100 + 0.200.
        QTest::newRow("debts") << int(BillingController::Debts) << 12.8 << ids({501, 502, 503});
        QTest::newRow("upcoming") << int(BillingController::Upcoming) << 22.25 << ids({601, 602});
    }
    void payAllOpensThePaymentWithEveryInvoice()
    {
        QFETCH(int, tab);
        QFETCH(double, total);
        QFETCH(QVariantList, expected);
        loadLists();
        // Were this tick added to the pay-all instead of replaced, the debts case would carry 501
        // twice and a total of 25.3.
        QVERIFY(billing->setInvoiceTicked(invoice(501, "12.500", false), true)); // replaced by the pay-all
        QVERIFY(billing->payAll(tab));
        QCOMPARE(Router::instance().current(), QString(routes::installmentPay));
        // QCOMPARE compares doubles with a small relative tolerance, so 12.8 need not match to the
        // last bit.
        QCOMPARE(Router::instance().arguments().value("total").toDouble(), total);
        QCOMPARE(Router::instance().arguments().value("ids").toList(), expected);
        QVERIFY(billing->payAllActive());
        QCOMPARE(billing->selectionLabel(tab), QString()); // empty during pay-all
        // Leaving the payment page by any way empties ids and totals together.
        Router::instance().back();
        // Polled, since the emptying may happen after back() has returned. The totals below are
        // checked without waiting, which holds them to being emptied in the same step as the ids.
        QTRY_VERIFY(billing->selectedDebtIds().isEmpty() && billing->selectedUpcomingIds().isEmpty());
        QCOMPARE(billing->selectedDebtsTotal().toTwoDecimals(), QString("0.00"));
        QCOMPARE(billing->selectedUpcomingTotal().toTwoDecimals(), QString("0.00"));
        QVERIFY(billing->payAllActive()); // no label until a tick or a press
        QVERIFY(billing->setInvoiceTicked(invoice(502, "0.100", false), true));
        QCOMPARE(billing->selectedDebtIdList(), ids({502})); // a later tick never joins the old pay-all
    }

    // With no invoices on the tab, payAll returns false, leaves the flag down and stays on the
    // billing page. The empty answer is scripted for all three reads of one load.
    void payAllOnAnEmptyTabDoesNothing()
    {
        QVERIFY(f.script("order/my_orders", QJsonObject{{"success", true}, {"data", QJsonArray()}}, 200, 3));
        loadLists();
        QVERIFY(!billing->payAll(BillingController::Debts));
        QVERIFY(!billing->payAllActive());
        QCOMPARE(Router::instance().current(), QString(routes::billing));
    }

    // Unlike a plain Router back, after which pay-all stays active, the app bar's back with
    // `frominstall` also lowers the flag, so the "Pay" label shows again at once.
    void appBarArrowEndsThePayAll()
    {
        loadLists();
        QVERIFY(billing->payAll(BillingController::Debts));
        AppBarRules::instance().back({{"title", "Cart"}, {"frominstall", true}});
        QCOMPARE(Router::instance().current(), QString(routes::billing));
        QVERIFY(!billing->payAllActive());
        QCOMPARE(billing->debtsPayLabel(), translate("Pay"));
    }

    void paySelection_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("nothing ticked: nothing opens") << QStringList{} << false << QVariantList{};
        // Ticked out of numeric order on purpose: the ids must arrive in the order of ticking, 503
        // before 501.
        QTest::newRow("two ticked") << QStringList{"503", "501"} << true << ids({503, 501});
    }
    void paySelection()
    {
        QFETCH(QStringList, ticked);
        QFETCH(bool, opens);
        QFETCH(QVariantList, expected);
        loadLists();
        // Invoice 501 counts 12.500 and the other 0.200, which gives the 12.7 expected in the
        // route arguments.
        for (const QString &id : ticked)
            QVERIFY(billing->setInvoiceTicked(invoice(id.toLongLong(), id == "501" ? "12.500" : "0.200", false), true));
        // Raised first so that the check below proves paySelection lowers it, even in the case
        // where nothing is ticked and no page opens.
        billing->setPayAllActive(true);
        QCOMPARE(billing->paySelection(BillingController::Debts), opens);
        QVERIFY(!billing->payAllActive());
        QCOMPARE(Router::instance().current(), QString(opens ? routes::installmentPay : routes::billing));
        if (opens) {
            QCOMPARE(Router::instance().arguments().value("ids").toList(), expected);
            QCOMPARE(Router::instance().arguments().value("total").toDouble(), 12.7);
        } else {
            QCOMPARE(billing->debtsPayLabel(), translate("Pay"));
        }
    }

    // ---- row rules

    void paymentStatusByPrecedence_data()
    {
        QTest::addColumn<QVariantMap>("payment");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("tickable");
        // Starts with each flag present and 0, then lets the row's own entries replace them, so a
        // row names just the flags that matter to it.
        const auto p = [](QVariantMap m) {
            QVariantMap base{
                {"is_paid", 0}, {"is_due", 0}, {"is_refunded", 0}, {"is_canceled", 0}, {"is_balance_refund", 0}};
            base.insert(m);
            return base;
        };
        QTest::newRow("balance refund beats all")
            << p({{"is_balance_refund", 1}, {"is_canceled", 1}, {"is_paid", 1}}) << "Refunded To Balance" << false;
        QTest::newRow("canceled beats refund") << p({{"is_canceled", 1}, {"is_refunded", 1}}) << "Canceled" << false;
        QTest::newRow("refund beats paid") << p({{"is_refunded", 1}, {"is_paid", 1}}) << "Refund" << false;
        QTest::newRow("paid beats due") << p({{"is_paid", 1}, {"is_due", 1}}) << "Paid" << false;
        QTest::newRow("due") << p({{"is_due", 1}}) << "Due" << true;
        QTest::newRow("future") << p({}) << "Future Payment" << true;
        // Built without the helper, because the key itself must be absent. The status still reads
        // "Due", but a payment that does not say whether it is paid cannot be ticked.
        QTest::newRow("no is_paid: no tick box") << QVariantMap{{"is_due", 1}} << "Due" << false;
    }
    // The order of the checks decides when several flags are set: balance refund, canceled,
    // refunded, paid, due, and otherwise a future payment. For example, is_paid and is_due both 1
    // reads "Paid" and cannot be ticked. Among payments with `is_paid` present, due and future
    // ones can.
    void paymentStatusByPrecedence()
    {
        QFETCH(QVariantMap, payment);
        QFETCH(QString, status);
        QFETCH(bool, tickable);
        QCOMPARE(BillingController::paymentStatus(payment), status);
        QCOMPARE(BillingController::paymentTickable(payment), tickable);
    }

    void orderRows_data()
    {
        QTest::addColumn<QVariantMap>("order");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("second");
        // A missing `can_refund` does not hide the menu; the next case shows that an explicit
        // false does.
        QTest::newRow("subscription without can_refund")
            << QVariantMap{{"is_subscription", 1}, {"is_canceled", false}, {"invoices_left", 3}} << true << true
            << "3 " + translate("Invoice(s) left");
        // `invoices_left` is missing here, and the second line reads the same as with 0 left.
        QTest::newRow("refusing refund") << QVariantMap{{"is_subscription", 1},
                                                        {"can_refund", false},
                                                        {"is_canceled", false}}
                                         << false << true << translate("Paid");
        QTest::newRow("refunded") << QVariantMap{{"is_subscription", 1}, {"is_refunded", true}, {"is_canceled", false}}
                                  << false << true << "";
        // An order that is not a subscription shows the teacher's name as its second line. Opening
        // needs `is_canceled` to be present and false; a missing key is not taken as false.
        QTest::newRow("missing is_canceled opens nothing")
            << QVariantMap{{"is_subscription", 0}, {"teacher_full_name", "Omar"}} << false << false << "Omar";
        QTest::newRow("canceled") << QVariantMap{{"is_subscription", 1}, {"is_canceled", true}} << true << false << "";
        QTest::newRow("none left reads paid")
            << QVariantMap{{"is_subscription", 1}, {"invoices_left", 0}, {"is_canceled", false}} << true << true
            << translate("Paid");
    }
    void orderRows()
    {
        QFETCH(QVariantMap, order);
        QFETCH(bool, menu);
        QFETCH(bool, opens);
        QFETCH(QString, second);
        // fillOrderRoles writes into the map it is given, so it gets a copy and `order` stays as
        // the row defined it for the second-line check.
        QVariantMap row = order;
        BillingController::fillOrderRoles(row);
        QCOMPARE(row.value("showsMenu").toBool(), menu);
        QCOMPARE(row.value("opensDetails").toBool(), opens);
        QCOMPARE(row.value("ticked").toBool(), false);
        QCOMPARE(BillingController::orderSecondLine(order), second);
        QCOMPARE(row.value("secondLine").toInt() == BillingController::NoSecondLine, second.isEmpty());
    }

    void textsOfRows()
    {
        // Month and day lose their leading zeros: 03 and 05 become 3 and 5.
        QCOMPARE(BillingController::dateText(QStringLiteral("2024-03-05T00:00:00.000")), QString("2024/3/5"));
        QCOMPARE(BillingController::dateText(QVariant()), QString());
        QCOMPARE(BillingController::amountText(QStringLiteral("12.500")), QString("12.500KD"));
        QCOMPARE(BillingController::invoiceTitle("3101", "en"), translate("Invoice") + " #3101");
        // In Arabic the hash goes after the number, in English before it.
        QCOMPARE(BillingController::invoiceTitle("3101", "ar"), translate("Invoice") + " 3101#");
        for (int s : {0, 5})
            QCOMPARE(BillingController::deliveryText(s), QString());
        QCOMPARE(BillingController::deliveryText(1), QString("Request Delivery"));
        // `value` may hold a bool or a tab number. As an int, true would be 1, yet the expected
        // tab is 0, so the bool has to be told apart from a number first; it also makes back lead
        // home.
        QCOMPARE(BillingController::openingTab({{"value", true}}), 0);
        QVERIFY(BillingController::opensBackToHome({{"value", true}}));
        QCOMPARE(BillingController::openingTab({{"value", 2}}), 2);
        QCOMPARE(BillingController::openingTab({{"tab", 1}}), 1);
        QCOMPARE(BillingController::openingTab({}), 0);
        QVERIFY(!BillingController::opensBackToHome({{"tab", 1}}));
    }

    // ---- order details

    void detailsTicksAndPay()
    {
        // setPaymentTicked takes a position in the loaded payments, not an id: positions 4 and 5
        // are payments 9105 and 9106. Their 5.500 and 10.000 make the 15.50 of the label and the
        // total handed to the payment page.
        PEXA_AWAIT(billing->getBillingDetails(801));
        QCOMPARE(f.requestsTo("order/details").last().toObject().value("query").toString(), QString("order_id=801"));
        QCOMPARE(billing->details().payments.size(), 8);
        QVERIFY(!billing->setPaymentTicked(3, true)); // paid: no tick box
        QVERIFY(billing->setPaymentTicked(4, true));  // due_total 5.500 counts
        QVERIFY(billing->setPaymentTicked(5, true));  // 10.000
        QCOMPARE(billing->detailsPayLabel(), kdLabel("15.50"));
        QVERIFY(billing->setPaymentTicked(5, false));
        QCOMPARE(billing->detailsPayLabel(), kdLabel("5.50"));
        QVERIFY(billing->setPaymentTicked(5, true));
        QVERIFY(billing->payDetails());
        QCOMPARE(Router::instance().current(), QString(routes::installmentPay));
        QCOMPARE(Router::instance().arguments().value("ids").toList(), ids({9105, 9106}));
        QCOMPARE(Router::instance().arguments().value("total").toDouble(), 15.5);
        // Once nothing is ticked the details label is empty, whereas the lists' label falls back
        // to a bare "Pay".
        QVERIFY(billing->setPaymentTicked(4, false));
        QVERIFY(billing->setPaymentTicked(5, false));
        QCOMPARE(billing->detailsPayLabel(), QString()); // no button
    }

    // Order 801 is loaded first so that there are payments to lose. After the refused read they
    // must be gone, or the page would show one order's payments under another.
    void failedDetailsShowNoOtherOrder()
    {
        PEXA_AWAIT(billing->getBillingDetails(801));
        QCOMPARE(billing->details().payments.size(), 8);
        PEXA_AWAIT(billing->getBillingDetails(999)); // refused, no data
        QVERIFY(billing->details().payments.isEmpty());
        QVERIFY(billing->detailsFailed());
        QVERIFY(!billing->loading());
    }

    // ---- paying due installments

    // The same sum reads the same on the checkout and on the installment payment:
    // two decimals, three when it has fils.
    void oneAmountRule_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fils") << 45.125 << "45.125 KD";
        QTest::newRow("cents") << 45.5 << "45.50 KD";
        QTest::newRow("whole") << 45.0 << "45.00 KD";
    }
    void oneAmountRule()
    {
        QFETCH(double, total);
        QFETCH(QString, shown);
        // No balance is used in this state, so the amount due and the pay-now amount must read the
        // same.
        InstallmentPayState state;
        state.setArguments({{"total", total}, {"ids", ids({9105})}});
        QCOMPARE(state.amountDueText(), shown);
        QCOMPARE(state.payNowText(), shown);
        // Three decimals keep the fils when the double becomes text: 45.125 stays "45.125" and
        // 45.5 becomes "45.500". The parsed result is dereferenced directly, so each row's total
        // must be parseable.
        QCOMPARE(checkout::kd(*Money::parse(QString::number(total, 'f', 3))), shown);
    }

    void installmentPaySendsTheForm()
    {
        CartController *cart = ControllerRegistry::instance().find<CartController>();
        // 40000 fils are 40.000 KD. The cart is shared with the checkout, so setArguments must
        // clear these debts and the coupon, or they would distort the 15.50 to pay.
        cart->setTotalDebts(Money::fromFils(40000)); // stale debts of a checkout
        cart->setCouponId("12");
        InstallmentPayState state;
        state.setArguments({{"total", 15.5}, {"ids", ids({9105, 9106})}});
        QCOMPARE(cart->totalDebts(), Money());
        QCOMPARE(cart->amountToPay().toTwoDecimals(), QString("15.50"));
        QCOMPARE(cart->couponId(), QString("0"));
        QCOMPARE(state.amountDueText(), QString("15.50 KD"));
        QCOMPARE(state.balanceChip(), QString()); // exactly "0.00"
        PEXA_AWAIT(state.loadBalance());
        QVERIFY(!cart->balanceLoading());
        QCOMPARE(f.requestsTo("user/my_wallet").size(), 1);
        QCOMPARE(f.requestsTo("user/my_coins").size(), 1);
        // Zero in value but not the text "0.00", so the chip appears: it is hidden by comparing
        // text, not the number.
        cart->setBalanceUsed("0.0");
        QCOMPARE(state.balanceChip(), QString("- 0.00 KD"));
        // 15.500 - 1.255 = 14.245, an amount that two decimals could not show.
        cart->setBalanceUsed("1.255");
        QCOMPARE(state.balanceChip(), QString("- 1.255 KD"));
        QCOMPARE(state.payNowText(), QString("14.245 KD")); // the fils are not rounded away
        state.pay();
        QTRY_COMPARE(f.requestsTo("order/installment_pay").size(), 1);
        QStringList fields;
        // The body is split at each '&' before decoding, so an encoded '&' inside a value could
        // not be mistaken for a separator. Decoding then restores the brackets of the payment_ids
        // keys.
        for (const QString &pair :
             f.requestsTo("order/installment_pay").last().toObject().value("body").toString().split('&'))
            fields << QUrl::fromPercentEncoding(pair.toUtf8());
        QCOMPARE(fields,
                 (QStringList{"balance=1.255", "method=myfatoora", "payment_ids[0]=9105", "payment_ids[1]=9106"}));
        // The request is recorded before its answer has been handled, so the payment link needs a
        // wait of its own.
        QTRY_VERIFY(!cart->paymentLink().isEmpty());
    }

    // ---- refunds

    void refundOfAnOrder_data()
    {
        QTest::addColumn<qint64>("order");
        QTest::addColumn<QString>("status");
        // Orders 801 to 805 stand for statuses 1 to 5, hence id - 800; 806 breaks the pattern with
        // "7".
        for (qint64 id = 801; id <= 805; ++id)
            QTest::addRow("status %lld", id - 800) << id << QString::number(id - 800);
        QTest::newRow("another") << qint64(806) << "7";
    }
    // The two steps of a refund differ by the second argument. With 1 the order is just checked,
    // and a sheet opens with the status and the amount; with 0 the request goes out with
    // `check_only` 0 and the closing pop-up appears.
    void refundOfAnOrder()
    {
        QFETCH(qint64, order);
        QFETCH(QString, status);
        CartController *cart = ControllerRegistry::instance().find<CartController>();
        PEXA_AWAIT(cart->refundOrder(order, 1));
        QCOMPARE(childOfTop(), QString("WithdrawSureBottomSheet"));
        QCOMPARE(childPropsOfTop().value("status").toString(), status);
        QCOMPARE(childPropsOfTop().value("wholeOrder").toBool(), true);
        QCOMPARE(childPropsOfTop().value("refundedAmount").toString(), QString("20.000"));
        PEXA_AWAIT(cart->refundOrder(order, 0));
        QCOMPARE(childOfTop(), QString("WithdrawPopUp"));
        QCOMPARE(f.lastBody("order/refund").value("check_only").toInt(), 0);
    }

    // The same two steps for a single item, through the subscriptions controller and the partial
    // refund path, where the first argument is sent as `type`.
    void refundOfAnItem()
    {
        auto *subs = ControllerRegistry::instance().find<SubscriptionsController>();
        PEXA_AWAIT(subs->refundOrder("SubCourse", 903, 1, true));
        QCOMPARE(childOfTop(), QString("WithdrawSureBottomSheet"));
        QCOMPARE(childPropsOfTop().value("status").toString(), QString("3"));
        QCOMPARE(childPropsOfTop().value("isSer").toBool(), true);
        PEXA_AWAIT(subs->refundOrder("SubCourse", 901, 0, true));
        QCOMPARE(childOfTop(), QString("WithdrawPopUp"));
        QCOMPARE(f.lastBody("order/partial_refund").value("type").toString(), QString("SubCourse"));
    }

    // ---- invoice download

    void download_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file"); // the stand-in's file, or a whole address
        QTest::addColumn<bool>("kept");
        QTest::newRow("a pdf") << "4104"
                               << "4104.pdf" << true;
        QTest::newRow("404") << "4107"
                             << "missing.pdf" << false;
        QTest::newRow("not a pdf") << "4108"
                                   << "text.pdf" << false;
        QTest::newRow("http elsewhere") << "4109"
                                        << "http://example.com/4109.pdf" << false;
        // The address is a good one, so the refusal can come just from the id. It becomes part of
        // the file name, and "../" in it would lead out of the folder.
        QTest::newRow("id naming a path") << "../4110"
                                          << "4104.pdf" << false;
    }
    void download()
    {
        QFETCH(QString, id);
        QFETCH(QString, file);
        QFETCH(bool, kept);
        PEXA_AWAIT(billing->getBillingDetails(801));
        // Drops the last segment of a known invoice address, as "a/invoices/4104.pdf" gives
        // "a/invoices", so the other file names can be asked of the same server.
        const QString base = pdfOf("4104").section('/', 0, -2);
        const QString url = file.startsWith("http") ? file : base + "/" + file;
        // Taken before the download so that a refused one can be shown to leave no file behind,
        // not even a partial one.
        const auto before = QDir(m_downloads.path()).entryList(QDir::Files);
        const InvoiceDownload::Result r = PEXA_AWAIT(InvoiceDownload::instance().download(id, url));
        QCOMPARE(r.ok, kept);
        if (kept) {
            QCOMPARE(QFileInfo(r.path).fileName(), QString("invoice-4104.pdf"));
            QFile written(r.path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QVERIFY(written.readAll().startsWith("%PDF-"));
            QVERIFY(QFile::remove(r.path));
        } else {
            QCOMPARE(QDir(m_downloads.path()).entryList(QDir::Files), before);
        }
        // Looked up by the last segment of the address, the part common to both kinds of row. The
        // list is empty when a download is refused before a request is sent.
        const QJsonArray sent = f.requestsTo("/invoices/" + file.section('/', -1));
        for (const QJsonValue &req : sent)
            QVERIFY(StandInFixture::header(req.toObject(), "Authorization").isEmpty()); // no API headers
    }

    // The user's folder keeps what is there: a second download is written beside the first.
    void aSecondDownloadKeepsTheFirst()
    {
        PEXA_AWAIT(billing->getBillingDetails(801));
        const QString first = QDir(m_downloads.path()).filePath("invoice-4104.pdf");
        // Plants a file under the very name the download would choose, with contents that an
        // overwrite would destroy.
        QFile earlier(first);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("kept");
        earlier.close();
        const InvoiceDownload::Result r = PEXA_AWAIT(InvoiceDownload::instance().download("4104", pdfOf("4104")));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(QFileInfo(r.path).fileName(), QString("invoice-4104 (2).pdf"));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("kept"));
        QVERIFY(QFile::remove(first));
        QVERIFY(QFile::remove(r.path));
    }

    void downloadTellsTheStudent()
    {
        PEXA_AWAIT(billing->getBillingDetails(801));
        // start() hands back no result to await; the outcome is told in a message, so the test
        // polls for that message.
        InvoiceDownload::instance().start("4104", pdfOf("4104"));
        QTRY_VERIFY(!f.shown().isEmpty());
        QVERIFY(f.shown().last().contains("invoice-4104.pdf"));
        QVERIFY(QFile::remove(QDir(m_downloads.path()).filePath("invoice-4104.pdf")));
        // Refused permissions: nothing is fetched.
        FilePermissions::setAsker([](FilePermissions::Kind) { return false; });
        // The first download has already been recorded, so the refused one is judged by an
        // unchanged count and not by zero.
        const int fetched = f.requestsTo("/invoices/4104.pdf").size();
        InvoiceDownload::instance().start("4104", pdfOf("4104"));
        QCOMPARE(f.requestsTo("/invoices/4104.pdf").size(), fetched);
    }
};

// Supplies main(), which creates the application object and runs the private slots as tests. The
// .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(BillingTest)
#include "tst_billing.moc"
