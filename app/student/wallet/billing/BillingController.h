#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/utils/Money.h"
#include "models/BillingModels.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The student's orders, due invoices (debts) and coming invoices (upcoming),
// one order's details, and the invoices chosen for payment.
//
// A selection belongs to the controller: rows show it, so an invoice is never
// counted twice, and it is a set of ids with the exact amount of each.
class BillingController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the billing route's binding")
    Q_PROPERTY(QAbstractListModel *billingList READ billingListModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *debtsList READ debtsListModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *upcomingList READ upcomingListModel CONSTANT)
    Q_PROPERTY(QVariantMap billingDetails READ billingDetailsMap NOTIFY billingDetailsChanged)
    Q_PROPERTY(bool detailsFailed READ detailsFailed NOTIFY billingDetailsChanged)
    PEXA_PROPERTY(bool, payAllActive, setPayAllActive) = false;
    Q_PROPERTY(Money selectedUpcomingTotal READ selectedUpcomingTotal NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList selectedUpcomingIds READ selectedUpcomingIdList NOTIFY selectionChanged)
    Q_PROPERTY(Money selectedDebtsTotal READ selectedDebtsTotal NOTIFY selectionChanged)
    Q_PROPERTY(Money selectedInvoicesTotal READ selectedInvoicesTotal NOTIFY selectionChanged)
    PEXA_PROPERTY(bool, loading, setLoading) = true;
    // Why the latest load of the lists failed (the page's words); the lists shown stay.
    PEXA_PROPERTY(QString, loadFailure, setLoadFailure);
    // The load failed and no list was ever read: the page shows the failure alone.
    Q_PROPERTY(bool failedBare READ failedBare NOTIFY loadFailureChanged)
    Q_PROPERTY(QVariantList selectedPaymentIds READ selectedPaymentIdList NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList selectedDebtIds READ selectedDebtIdList NOTIFY selectionChanged)
    // Bumped on every selection change, for rows that show their tick.
    Q_PROPERTY(int selectionRevision READ selectionRevision NOTIFY selectionChanged)
    // The outlined buttons' labels and the details page's pay button.
    Q_PROPERTY(QString debtsPayLabel READ debtsPayLabel NOTIFY selectionChanged)
    Q_PROPERTY(QString upcomingPayLabel READ upcomingPayLabel NOTIFY selectionChanged)
    Q_PROPERTY(QString detailsPayText READ detailsPayLabel NOTIFY selectionChanged)

public:
    using Billing = models::billing::Billing;
    using DebtData = models::billing::DebtData;
    using Details = models::billing::BillingDetails;
    using Payment = models::billing::Payment;

    // The two invoice tabs; an invoice's tab is chosen by its days-left message.
    enum Tab { All = 0, Debts = 1, Upcoming = 2 };
    Q_ENUM(Tab)

    // One selection: ids in the order they were chosen, with their amounts.
    struct Selection
    {
        QList<qint64> ids;
        QHash<qint64, Money> amounts;
        Money total() const;
        bool contains(qint64 id) const { return amounts.contains(id); }
        void add(qint64 id, Money amount);
        void remove(qint64 id);
        void clear();
    };

    explicit BillingController(QObject *parent = nullptr);
    void onInit() override;

    // Rows handed to views in pages of this size.
    static constexpr int kViewPage = 40;

    // The three reads one after another; the lists are filled once all are in.
    // `loading` drops on every path; a failure goes on to the caller.
    QCoro::Task<> getBillingList();
    // One order: its details are emptied first, so a failed load never shows
    // another order's invoices.
    QCoro::Task<> getBillingDetails(qint64 orderId);
    Q_INVOKABLE void load();
    Q_INVOKABLE void loadDetails(qint64 orderId);

    // The lists once all three replies are in; views get them page by page.
    void setLists(QList<Billing> orders, QList<DebtData> upcoming, QList<DebtData> debts);

    const QList<Billing> &orders() const { return m_orders; }
    const QList<DebtData> &debts() const { return m_debts; }
    const QList<DebtData> &upcoming() const { return m_upcoming; }
    const Details &details() const { return m_details; }

    // ---- Debts and Upcoming ----
    // Ticks or unticks an invoice row (a map of a DebtData). The amount is read
    // before anything changes: an unreadable total changes nothing, shows a
    // message and returns false.
    Q_INVOKABLE bool setInvoiceTicked(const QVariantMap &invoice, bool ticked);
    Q_INVOKABLE bool isInvoiceTicked(qint64 id) const;
    // Every invoice of the tab into its selection, then "/InstallmentPay".
    // Nothing on an empty tab or when an amount cannot be read.
    Q_INVOKABLE bool payAll(int tab);
    // The outlined button: clears the pay-all mode; opens the payment page
    // only for a selection above 0.
    Q_INVOKABLE bool paySelection(int tab);
    // The outlined button's label: empty during pay-all, "Pay 12.50 KD" or "Pay".
    Q_INVOKABLE QString selectionLabel(int tab) const;
    Q_INVOKABLE bool selectionAboveZero(int tab) const;

    // ---- Order details ----
    // Ticks or unticks an invoice of the details (by its index in payments).
    Q_INVOKABLE bool setPaymentTicked(int index, bool ticked);
    Q_INVOKABLE bool isPaymentTicked(qint64 paymentId) const;
    // "Pay 15.50 KD" while something is ticked, else empty.
    Q_INVOKABLE QString detailsPayLabel() const;
    Q_INVOKABLE bool payDetails();
    // A new order details page starts with nothing ticked.
    Q_INVOKABLE void clearDetailsSelection();

    // The app bar of the payment page: its arrow ends a pay-all.
    void leavingInstallments();
    // "/InstallmentPay" has closed: the debts and upcoming selections are emptied together.
    void installmentPayClosed();

    // ---- Row rules (for QML and tests) ----
    // "2024/3/5"; empty for no date.
    Q_INVOKABLE static QString dateText(const QVariant &value);
    // A row's amount: the server's text followed by "KD".
    Q_INVOKABLE static QString amountText(const QVariant &total);
    // The invoice title of a debts/upcoming row in the UI language.
    Q_INVOKABLE static QString invoiceTitle(const QString &paymentId, const QString &lang);
    // The status of a details invoice: its key (Refunded To Balance, Canceled,
    // Refund, Paid, Due, Future Payment).
    Q_INVOKABLE static QString paymentStatus(const QVariantMap &payment);
    // A tick box only for an unpaid, not refunded, not canceled invoice.
    Q_INVOKABLE static bool paymentTickable(const QVariantMap &payment);
    // The details invoice title, laid out left to right.
    Q_INVOKABLE static QString paymentTitle(const QVariantMap &payment, const QString &lang);
    // The order row's rules, which its roles carry: `showsMenu`, `opensDetails`
    // and `secondLine` (a SecondLine; the texts are put together in QML).
    static bool orderShowsMenu(const QVariantMap &order);
    static bool orderOpensDetails(const QVariantMap &order);
    enum SecondLine { NoSecondLine, TeacherName, InvoicesLeft, AllPaid };
    Q_ENUM(SecondLine)
    static SecondLine orderSecondKind(const QVariantMap &order);
    // The second line as the row shows it in the UI language.
    static QString orderSecondLine(const QVariantMap &order);
    // Every row of the three lists carries `showsMenu`, `opensDetails`,
    // `secondLine` and `ticked` (an invoice ticked for paying); an invoice row
    // never shows the menu or opens details, an order is never ticked.
    static QList<QByteArray> rowRoleNames();
    static void fillOrderRoles(QVariantMap &row);
    // The delivery line's key by `delivery_status`; empty for none.
    Q_INVOKABLE static QString deliveryText(const QVariant &status);
    // "/Billing"'s argument ("value" or "tab"): true opens All and leads back
    // home; 1 Debts; 2 Upcoming; anything else All.
    Q_INVOKABLE static int openingTab(const QVariantMap &arguments);
    Q_INVOKABLE static bool opensBackToHome(const QVariantMap &arguments);
    // A back request on the billing page: home in its place, or a pop.
    Q_INVOKABLE static void backRequested(bool backToHome);
    // The order row's tap: its details page when it opens them.
    Q_INVOKABLE void openOrder(const QVariantMap &order);

    Money selectedUpcomingTotal() const { return m_upcomingSel.total(); }
    Money selectedDebtsTotal() const { return m_debtSel.total(); }
    Money selectedInvoicesTotal() const { return m_detailsSel.total(); }
    const QList<qint64> &selectedUpcomingIds() const { return m_upcomingSel.ids; }
    const QList<qint64> &selectedDebtIds() const { return m_debtSel.ids; }
    const QList<qint64> &selectedPaymentIds() const { return m_detailsSel.ids; }
    QVariantList selectedUpcomingIdList() const { return toList(m_upcomingSel.ids); }
    QVariantList selectedDebtIdList() const { return toList(m_debtSel.ids); }
    QVariantList selectedPaymentIdList() const { return toList(m_detailsSel.ids); }
    int selectionRevision() const { return m_revision; }
    QString debtsPayLabel() const { return selectionLabel(Debts); }
    QString upcomingPayLabel() const { return selectionLabel(Upcoming); }

    RecordListModel *billingListModel() { return &m_orderRows; }
    bool failedBare() const
    {
        return !loadFailure().isEmpty() && m_orders.isEmpty() && m_debts.isEmpty() && m_upcoming.isEmpty();
    }
    RecordListModel *debtsListModel() { return &m_debtRows; }
    RecordListModel *upcomingListModel() { return &m_upcomingRows; }
    QVariantMap billingDetailsMap() const { return m_detailsMap; }
    bool detailsFailed() const { return m_detailsFailed; }

Q_SIGNALS:
    void billingDetailsChanged();
    void selectionChanged();

private:
    static QVariantList toList(const QList<qint64> &ids);
    Selection &selectionFor(int tab);
    const Selection &selectionFor(int tab) const;
    void selectionTouched();
    // The invoice rows whose tick changed tell it (their `ticked` role).
    void retick();
    // Opens the payment page and empties the selections when it closes.
    void openInstallmentPay(Money total, const QList<qint64> &ids);
    void fillLists();

    QList<Billing> m_orders;
    QList<DebtData> m_debts;
    QList<DebtData> m_upcoming;
    RecordList<Billing> m_orderRows;
    RecordList<DebtData> m_debtRows;
    RecordList<DebtData> m_upcomingRows;
    Details m_details;
    QVariantMap m_detailsMap;
    bool m_detailsFailed = false;
    Selection m_debtSel;
    Selection m_upcomingSel;
    Selection m_detailsSel;
    int m_revision = 0;
    int m_listGeneration = 0;
};

// The binding of "/Billing": the billing, cart and subscriptions controllers, each on first use.
namespace BillingControllerBinding {
void dependencies();
}
