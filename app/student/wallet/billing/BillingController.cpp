/*
 * Loads a student's orders and invoices, keeps track of which ones are ticked for payment and
 * opens the payment page with their total and ids. The three lists are read one after another and
 * replaced together, then served to the views in slices by row models. Ticks live in three
 * selections: due invoices, upcoming invoices and the payments of the opened order. Each change to
 * a selection must be followed by selectionTouched, which refreshes the rows and tells the labels.
 * The static helpers turn one order or payment map into texts and flags.
 */
#include "student/wallet/billing/BillingController.h"

#include "core/listmodels/RowEdits.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ReadFailure.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "core/widgets/shared/AppBarRules.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QDate>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcBilling, "pexa.billing")

namespace {
// The row models expect an asynchronous page read. This wraps rows already in memory as a finished
// result, so the same models serve them without a request.
template <class T>
QCoro::Task<models::ReadResult<QList<T>>> readySlice(QList<T> rows)
{
    models::ReadResult<QList<T>> page;
    page.value = std::move(rows);
    co_return page;
}

// One list read: the records of an accepted reply, none otherwise.
template <class T>
std::optional<QList<T>> rowsOf(const std::optional<ApiReply> &reply, const char *what)
{
    // No value means the read failed, while an empty list is a valid result. The caller relies on
    // the difference: the first keeps the old lists, the second clears them.
    if (!reply || !reply->succeeded())
        return std::nullopt;
    auto read = reply->record<QList<T>>();
    if (!read.ok()) {
        qCWarning(lcBilling) << what << "unreadable:" << read.error;
        return std::nullopt;
    }
    return std::move(*read.value);
}

// Missing and null values count as false in both helpers. isOne asks for exactly 1, so a 2 is not
// accepted, whereas isTrue takes any value that converts to true.
bool isTrue(const QVariant &v) { return v.isValid() && !v.isNull() && v.toBool(); }
bool isOne(const QVariant &v) { return v.isValid() && !v.isNull() && v.toLongLong() == 1; }

// Two decimals, three when the amount has fils: a dinar amount is never rounded away.
QString kd(Money m) { return m.toPriceText() + QStringLiteral(" KD"); }

void cannotReadAmount(const QVariant &total)
{
    qCWarning(lcBilling).noquote() << "an invoice amount is no number:" << total.toString();
    showCustomSnackBar(translate(QStringLiteral("This amount cannot be read")));
}

// A free coroutine with its own QPointer, because the payment page may stay open longer than the
// controller lives. The selections are cleared only if the controller is still there.
QCoro::Task<> awaitInstallmentPay(QPointer<BillingController> self, QVariantMap arguments)
{
    auto task = Router::instance().toNamedForResult(QString(routes::installmentPay), std::move(arguments));
    co_await std::move(task);
    if (self)
        self->installmentPayClosed();
}
} // namespace

Money BillingController::Selection::total() const
{
    Money sum;
    for (qint64 id : ids)
        sum += amounts.value(id);
    return sum;
}

// The first amount of an id wins and a repeated add changes nothing: id 7 added with 5 and again
// with 6 still totals 5. This keeps each id once in the list that is sent for payment.
void BillingController::Selection::add(qint64 id, Money amount)
{
    if (amounts.contains(id))
        return;
    ids.append(id);
    amounts.insert(id, amount);
}

// Removing an id that is not selected is harmless, so an untick needs no check first.
void BillingController::Selection::remove(qint64 id)
{
    ids.removeAll(id);
    amounts.remove(id);
}

void BillingController::Selection::clear()
{
    ids.clear();
    amounts.clear();
}

// The row models hold no source of their own: each lambda cuts its page out of a member list at
// the time of the read. QList::mid shortens a slice at the end, so 25 rows read from offset 20
// with limit 10 give 5.
BillingController::BillingController(QObject *parent)
    : Controller(parent),
      m_orderRows(kViewPage, [this](int offset, int limit) { return readySlice(m_orders.mid(offset, limit)); }),
      m_debtRows(kViewPage, [this](int offset, int limit) { return readySlice(m_debts.mid(offset, limit)); }),
      m_upcomingRows(kViewPage, [this](int offset, int limit) { return readySlice(m_upcoming.mid(offset, limit)); })
{
    m_orderRows.setParent(this);
    m_debtRows.setParent(this);
    m_upcomingRows.setParent(this);
    m_orderRows.setComputedRoles(rowRoleNames(), [](const Billing &, QVariantMap &row) { fillOrderRoles(row); });
    // Invoices supply the same four roles as orders, with fixed values for those that concern
    // orders, so one delegate can read either kind. The tick is looked up in the selections
    // whenever the roles are computed.
    const auto invoiceRoles = [this](const DebtData &d, QVariantMap &row) {
        row.insert(QStringLiteral("showsMenu"), false);
        row.insert(QStringLiteral("opensDetails"), false);
        row.insert(QStringLiteral("secondLine"), int(NoSecondLine));
        row.insert(QStringLiteral("ticked"), isInvoiceTicked(d.id.value_or(0)));
    };
    m_debtRows.setComputedRoles(rowRoleNames(), invoiceRoles);
    m_upcomingRows.setComputedRoles(rowRoleNames(), invoiceRoles);
    m_detailsMap = m_details.toMap();
    // selectionLabel depends on the pay-all flag too, so a change of the flag must also refresh
    // whatever listens to the selection.
    connect(this, &BillingController::payAllActiveChanged, this, &BillingController::selectionChanged);
}

void BillingController::onInit()
{
    connect(&AppBarRules::instance(), &AppBarRules::leavingInstallments, this, &BillingController::leavingInstallments);
}

// Route arguments are variants, so the ids are wrapped one by one.
QVariantList BillingController::toList(const QList<qint64> &ids)
{
    QVariantList out;
    out.reserve(ids.size());
    for (qint64 id : ids)
        out.append(id);
    return out;
}

void BillingController::fillLists()
{
    // A reload starts the views from their first page.
    m_orderRows.reload();
    m_debtRows.reload();
    m_upcomingRows.reload();
}

// Reads orders, upcoming and due invoices in sequence and swaps them in only when all three could
// be read.
QCoro::Task<> BillingController::getBillingList()
{
    // The lists shown stay until new ones are read: a failed reload never empties them.
    // A reload starts a new selection: the old ticks may name invoices paid since.
    m_debtSel.clear();
    m_upcomingSel.clear();
    selectionTouched();
    setLoading(true);
    // A later call raises the counter, so an earlier one that is still waiting finds a different
    // number afterwards and drops its replies. With two calls, the first holds 1, sees 2 and
    // leaves the lists to the second.
    const int generation = ++m_listGeneration;
    QPointer<BillingController> self(this);
    const auto done = finally([self] {
        if (self)
            self->setLoading(false);
    });
    NetworkService &net = locator().get<NetworkService>();
    QString failure;
    // One list's read; the first failure says why for the page.
    const auto fetch = [&net, &failure](const char *query, const char *what) -> QCoro::Task<std::optional<ApiReply>> {
        std::exception_ptr caught;
        auto task = reported(net.getwithTokenReply(QStringLiteral("order/my_orders?") + QLatin1String(query)),
                             lcBilling, what, Report::Log, caught);
        std::optional<ApiReply> reply = co_await std::move(task);
        // Only the first failure is kept; a later one does not overwrite the reason shown.
        if (failure.isEmpty()) {
            if (caught)
                failure = readfailure::ofException(caught);
            else if (reply && !reply->succeeded())
                failure = readfailure::ofReply(*reply);
        }
        co_return reply;
    };
    // Each read is awaited before the next starts, which makes the first failure well defined.
    // `fetch` is itself a coroutine that reaches `net` and `failure` through the closure, so the
    // closure must stay alive until its last task has finished.
    auto first = fetch("is_debt=0&is_upcoming=0", "orders");
    const std::optional<ApiReply> orders = co_await std::move(first);
    auto second = fetch("is_debt=0&is_upcoming=1", "upcoming invoices");
    const std::optional<ApiReply> upcoming = co_await std::move(second);
    auto third = fetch("is_debt=1&is_upcoming=0", "due invoices");
    const std::optional<ApiReply> debts = co_await std::move(third);
    if (!self || generation != m_listGeneration)
        co_return;
    auto readOrders = rowsOf<Billing>(orders, "orders");
    auto readUpcoming = rowsOf<DebtData>(upcoming, "upcoming invoices");
    auto readDebts = rowsOf<DebtData>(debts, "due invoices");
    // Covers replies that all arrived and were accepted but held records that could not be read;
    // no reason has been set for that case yet.
    if (failure.isEmpty() && (!readOrders || !readUpcoming || !readDebts) && orders && upcoming && debts)
        failure = readfailure::unreadable();
    setLoadFailure(failure);
    // One bad list stops the swap of all three, so the lists on screen always come from the same
    // load.
    if (!failure.isEmpty() || !readOrders || !readUpcoming || !readDebts)
        co_return;
    setLists(std::move(*readOrders), std::move(*readUpcoming), std::move(*readDebts));
}

void BillingController::setLists(QList<Billing> orders, QList<DebtData> upcoming, QList<DebtData> debts)
{
    // The members must be replaced before fillLists runs, because the reloaded models cut their
    // pages straight out of them.
    m_orders = std::move(orders);
    m_upcoming = std::move(upcoming);
    m_debts = std::move(debts);
    fillLists();
}

// Empties the details first, so the previous order is not shown under the new one while the
// request runs.
QCoro::Task<> BillingController::getBillingDetails(qint64 orderId)
{
    m_details = Details{};
    m_detailsMap = m_details.toMap();
    m_detailsFailed = false;
    Q_EMIT billingDetailsChanged();
    setLoading(true);
    QPointer<BillingController> self(this);
    bool ok = false;
    // Runs on every way out, including an exception. `ok` is captured by reference and must
    // therefore be declared before this guard, so that it is still alive when the guard reads it.
    const auto done = finally([self, &ok] {
        if (!self)
            return;
        self->m_detailsFailed = !ok;
        Q_EMIT self->billingDetailsChanged();
        self->setLoading(false);
    });
    // The request is not wrapped in `reported` here: an exception passes through to the detach in
    // loadDetails, while the guard above marks the details as failed.
    auto task =
        locator().get<NetworkService>().getwithTokenReply(QStringLiteral("order/details?order_id=%1").arg(orderId));
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!self || !reply)
        co_return;
    auto read = reply->record<Details>();
    if (!read.ok()) {
        qCWarning(lcBilling) << "order details unreadable:" << read.error;
        co_return;
    }
    m_details = std::move(*read.value);
    // The map is a second form of the same record and has to be rebuilt with each change of
    // m_details.
    m_detailsMap = m_details.toMap();
    ok = true;
}

void BillingController::load() { detach(getBillingList(), lcBilling, "billing lists", Report::Log); }

void BillingController::loadDetails(qint64 orderId)
{
    detach(getBillingDetails(orderId), lcBilling, "order details", Report::Log);
}

// Any tab other than Upcoming falls to the due invoices, the All tab included.
BillingController::Selection &BillingController::selectionFor(int tab)
{
    return tab == Upcoming ? m_upcomingSel : m_debtSel;
}

const BillingController::Selection &BillingController::selectionFor(int tab) const
{
    return tab == Upcoming ? m_upcomingSel : m_debtSel;
}

// The rows are refreshed before the signal goes out, so a listener finds ticks and totals already
// in agreement.
void BillingController::selectionTouched()
{
    ++m_revision;
    retick();
    Q_EMIT selectionChanged();
}

void BillingController::retick()
{
    // The same record again: only a row whose `ticked` differs now tells it.
    const auto same = [](DebtData &) {};
    rows::updateAll(m_debtRows, same);
    rows::updateAll(m_upcomingRows, same);
}

// Returns false when the tick was not accepted, so the view can take it back. Unticking needs no
// readable amount and always succeeds.
bool BillingController::setInvoiceTicked(const QVariantMap &invoice, bool ticked)
{
    const qint64 id = invoice.value(QStringLiteral("id")).toLongLong();
    const QVariant message = invoice.value(QStringLiteral("days_left_message"));
    // The map does not say which list it came from. A non-empty days_left_message marks an
    // upcoming invoice; a missing, null or empty one marks a due invoice.
    Selection &sel = selectionFor(message.isNull() || message.toString().isEmpty() ? Debts : Upcoming);
    if (!ticked) {
        sel.remove(id);
        selectionTouched();
        return true;
    }
    const QVariant total = invoice.value(QStringLiteral("total"));
    const auto amount = Money::parse(total.toString());
    if (!amount) {
        cannotReadAmount(total);
        return false;
    }
    // Picking a single invoice ends the pay-all mode. This waits until the amount has been read,
    // so a refused tick leaves the mode as it was.
    setPayAllActive(false);
    sel.add(id, *amount);
    selectionTouched();
    return true;
}

bool BillingController::isInvoiceTicked(qint64 id) const
{
    return m_debtSel.contains(id) || m_upcomingSel.contains(id);
}

// Selects every invoice of the tab and opens the payment page at once.
bool BillingController::payAll(int tab)
{
    const QList<DebtData> &list = tab == Upcoming ? m_upcoming : m_debts;
    if (list.isEmpty())
        return false;
    // The new selection is built aside: if the third of five amounts cannot be read, the ticks and
    // the pay-all flag are still untouched.
    Selection filled;
    for (const DebtData &d : list) {
        const auto amount = Money::parse(d.total.value_or(QString()));
        if (!amount) {
            cannotReadAmount(d.total.value_or(QString()));
            return false;
        }
        filled.add(d.id.value_or(0), *amount);
    }
    setPayAllActive(true);
    // Replaces the earlier ticks of this tab instead of adding to them, so an invoice ticked
    // before is not counted twice.
    selectionFor(tab) = filled;
    selectionTouched();
    openInstallmentPay(filled.total(), filled.ids);
    return true;
}

// Pays just the ticked invoices of the tab. With nothing ticked, or a total of zero, no page opens
// and the result is false.
bool BillingController::paySelection(int tab)
{
    setPayAllActive(false);
    const Selection &sel = selectionFor(tab);
    if (sel.total() <= Money())
        return false;
    openInstallmentPay(sel.total(), sel.ids);
    return true;
}

// Gives "Pay" with the total once it is above zero, plain "Pay" before that, and an empty text
// while pay-all is on.
QString BillingController::selectionLabel(int tab) const
{
    if (payAllActive())
        return {};
    const Money total = selectionFor(tab).total();
    if (total > Money())
        return translate(QStringLiteral("Pay")) + QLatin1Char(' ') + kd(total);
    return translate(QStringLiteral("Pay"));
}

bool BillingController::selectionAboveZero(int tab) const { return selectionFor(tab).total() > Money(); }

// The index points into the payments of the opened order, but the selection is kept by payment id.
// A payment that is not tickable is refused for unticking as well.
bool BillingController::setPaymentTicked(int index, bool ticked)
{
    if (index < 0 || index >= m_details.payments.size())
        return false;
    const Payment &p = m_details.payments.at(index);
    const QVariantMap map = p.toMap();
    if (!paymentTickable(map))
        return false;
    const qint64 id = p.paymentId.value_or(0);
    if (!ticked) {
        m_detailsSel.remove(id);
        selectionTouched();
        return true;
    }
    // What is still due goes before the full total: a payment of 30 with 12.5 due adds 12.5.
    const QString text = p.dueTotal ? *p.dueTotal : p.total.value_or(QString());
    const auto amount = Money::parse(text);
    if (!amount) {
        cannotReadAmount(text);
        return false;
    }
    m_detailsSel.add(id, *amount);
    selectionTouched();
    return true;
}

bool BillingController::isPaymentTicked(qint64 paymentId) const { return m_detailsSel.contains(paymentId); }

// Tests the ids and not the sum, so a ticked payment of zero still gets a label, unlike in
// selectionLabel.
QString BillingController::detailsPayLabel() const
{
    if (m_detailsSel.ids.isEmpty())
        return {};
    return translate(QStringLiteral("Pay")) + QLatin1Char(' ') + kd(m_detailsSel.total());
}

// Opens the payment page without waiting for its return, so installmentPayClosed is not called
// from here.
bool BillingController::payDetails()
{
    if (m_detailsSel.ids.isEmpty())
        return false;
    // The details selection stays while the payment page is open; its rows show it on return.
    Router::instance().toNamed(
        QString(routes::installmentPay),
        {{QStringLiteral("total"), m_detailsSel.total().toDouble()}, {QStringLiteral("ids"), selectedPaymentIdList()}});
    return true;
}

void BillingController::clearDetailsSelection()
{
    m_detailsSel.clear();
    selectionTouched();
}

// The ids are copied into the route arguments before the page opens, so later changes to the
// selection do not reach it. The task is not awaited here; it runs on and calls
// installmentPayClosed when the page returns.
void BillingController::openInstallmentPay(Money total, const QList<qint64> &ids)
{
    awaitInstallmentPay(QPointer<BillingController>(this),
                        {{QStringLiteral("total"), total.toDouble()}, {QStringLiteral("ids"), toList(ids)}});
}

// Acts only while pay-all is on, so invoices ticked one by one keep their ticks.
void BillingController::leavingInstallments()
{
    if (!payAllActive())
        return;
    setPayAllActive(false);
    m_debtSel.clear();
    selectionTouched();
}

// Both list selections go whatever happened on the payment page, as its result is not read. The
// details selection is left alone.
void BillingController::installmentPayClosed()
{
    m_debtSel.clear();
    m_upcomingSel.clear();
    selectionTouched();
}

// Accepts a date, a date and time, or text, and writes the date without leading zeros:
// "2024-03-05" becomes "2024/3/5". An unreadable value gives an empty text.
QString BillingController::dateText(const QVariant &value)
{
    QDate d;
    if (value.typeId() == QMetaType::QDateTime)
        d = value.toDateTime().date();
    else if (value.typeId() == QMetaType::QDate)
        d = value.toDate();
    else {
        const QString text = value.toString();
        d = QDateTime::fromString(text, Qt::ISODate).date();
        // When the whole text is no ISO date and time, its first ten characters may still be a
        // date, as in "2024-03-05 at noon".
        if (!d.isValid())
            d = QDate::fromString(text.left(10), Qt::ISODate);
    }
    if (!d.isValid())
        return {};
    return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

// Shows the amount as received, without parsing or rounding: "12.5" gives "12.5KD", and null gives
// just the unit.
QString BillingController::amountText(const QVariant &total)
{
    return (total.isNull() ? QString() : total.toString()) + QStringLiteral("KD");
}

// For id 15 English reads "Invoice #15"; other languages get the sign after the number, "15#".
QString BillingController::invoiceTitle(const QString &paymentId, const QString &lang)
{
    if (lang == QLatin1String("en"))
        return translate(QStringLiteral("Invoice")) + QStringLiteral(" #") + paymentId;
    return translate(QStringLiteral("Invoice")) + QLatin1Char(' ') + paymentId + QLatin1Char('#');
}

// The flags can be set together, so their order decides. A payment with both is_paid and
// is_refunded at 1 reads "Refund", because the refund is tested first. The texts are returned
// untranslated.
QString BillingController::paymentStatus(const QVariantMap &p)
{
    const auto one = [&p](const char *key) { return isOne(p.value(QLatin1String(key))); };
    if (one("is_balance_refund"))
        return QStringLiteral("Refunded To Balance");
    if (one("is_canceled"))
        return QStringLiteral("Canceled");
    if (one("is_refunded"))
        return QStringLiteral("Refund");
    if (one("is_paid"))
        return QStringLiteral("Paid");
    if (one("is_due"))
        return QStringLiteral("Due");
    return QStringLiteral("Future Payment");
}

// Demands an explicit 0 in is_paid: a payment whose state is missing cannot be ticked, so an
// unknown one is not paid again.
bool BillingController::paymentTickable(const QVariantMap &p)
{
    const QVariant paid = p.value(QStringLiteral("is_paid"));
    return paid.isValid() && !paid.isNull() && paid.toLongLong() == 0 && !isOne(p.value(QStringLiteral("is_refunded")))
           && !isOne(p.value(QStringLiteral("is_canceled")));
}

// Outside English the number comes before the word. A payment that is paid and not refunded has
// one space after the word, the others two.
QString BillingController::paymentTitle(const QVariantMap &p, const QString &lang)
{
    QString label = translate(QStringLiteral("Invoice"));
    if (isOne(p.value(QStringLiteral("is_refunded"))))
        label += QStringLiteral("  ");
    else if (isOne(p.value(QStringLiteral("is_paid"))))
        label += QLatin1Char(' ');
    else
        label += QStringLiteral("  ");
    const QString number = QLatin1Char('#') + p.value(QStringLiteral("id")).toString();
    return lang == QLatin1String("en") ? label + number : number + label;
}

// Only an explicit false in can_refund hides the menu; a missing or null value does not.
bool BillingController::orderShowsMenu(const QVariantMap &o)
{
    const QVariant canRefund = o.value(QStringLiteral("can_refund"));
    const bool refusedRefund = canRefund.isValid() && !canRefund.isNull() && !canRefund.toBool();
    return isOne(o.value(QStringLiteral("is_subscription"))) && !isTrue(o.value(QStringLiteral("is_refunded")))
           && !refusedRefund;
}

// The opposite default from can_refund: the details open only when is_canceled is present and
// false, so a missing value keeps them shut.
bool BillingController::orderOpensDetails(const QVariantMap &o)
{
    const QVariant canceled = o.value(QStringLiteral("is_canceled"));
    return canceled.isValid() && !canceled.isNull() && !canceled.toBool();
}

// A refunded or canceled order shows no second line, whatever its other fields say.
BillingController::SecondLine BillingController::orderSecondKind(const QVariantMap &o)
{
    if (isTrue(o.value(QStringLiteral("is_refunded"))) || isTrue(o.value(QStringLiteral("is_canceled"))))
        return NoSecondLine;
    const QVariant subscription = o.value(QStringLiteral("is_subscription"));
    // A missing is_subscription counts as a subscription; just an explicit 0 leads to the
    // teacher's name.
    const bool isSubscription = subscription.isNull() || !subscription.isValid() || subscription.toLongLong() != 0;
    if (!isSubscription)
        return TeacherName;
    // A missing count is treated like 0 and reads as all paid.
    const QVariant left = o.value(QStringLiteral("invoices_left"));
    return left.isValid() && !left.isNull() && left.toLongLong() != 0 ? InvoicesLeft : AllPaid;
}

QString BillingController::orderSecondLine(const QVariantMap &o)
{
    switch (orderSecondKind(o)) {
    case TeacherName: return o.value(QStringLiteral("teacher_full_name")).toString();
    case InvoicesLeft:
        return QString::number(o.value(QStringLiteral("invoices_left")).toLongLong()) + QLatin1Char(' ')
               + translate(QStringLiteral("Invoice(s) left"));
    case AllPaid: return translate(QStringLiteral("Paid"));
    case NoSecondLine: break;
    }
    return {};
}

// These names must match the keys that fillOrderRoles and the invoice lambda in the constructor
// insert, or a view would read an empty role.
QList<QByteArray> BillingController::rowRoleNames() { return {"showsMenu", "opensDetails", "secondLine", "ticked"}; }

// Computes the roles from the row's own fields and writes them into the same map. Orders are not
// payable from the list, so their tick stays false.
void BillingController::fillOrderRoles(QVariantMap &row)
{
    row.insert(QStringLiteral("showsMenu"), orderShowsMenu(row));
    row.insert(QStringLiteral("opensDetails"), orderOpensDetails(row));
    row.insert(QStringLiteral("secondLine"), int(orderSecondKind(row)));
    row.insert(QStringLiteral("ticked"), false);
}

// The statuses 1 to 4 have a text; any other number, 0 included, gives an empty one.
QString BillingController::deliveryText(const QVariant &status)
{
    if (!status.isValid() || status.isNull())
        return {};
    switch (status.toLongLong()) {
    case 1: return QStringLiteral("Request Delivery");
    case 2: return QStringLiteral("Processing Delivery");
    case 3: return QStringLiteral("On The Way");
    case 4: return QStringLiteral("Order Delivered");
    default: return {};
    }
}

namespace {
QVariant openingValue(const QVariantMap &arguments)
{
    // `contains` decides, not the content, so a "value" that is present but null still goes before
    // "tab".
    return arguments.contains(QStringLiteral("value")) ? arguments.value(QStringLiteral("value"))
                                                       : arguments.value(QStringLiteral("tab"));
}
} // namespace

// Falls back to All for anything that is not the number of the due or upcoming tab.
int BillingController::openingTab(const QVariantMap &arguments)
{
    const QVariant v = openingValue(arguments);
    // Must come before toInt, which turns true into 1 and could make the flag look like a tab
    // number.
    if (v.typeId() == QMetaType::Bool)
        return All;
    bool ok = false;
    const int tab = v.toInt(&ok);
    return ok && (tab == Debts || tab == Upcoming) ? tab : All;
}

// The type is checked too, so a tab number or the text "true" does not count as the flag.
bool BillingController::opensBackToHome(const QVariantMap &arguments)
{
    const QVariant v = openingValue(arguments);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

// With the flag set, the home page takes this page's place, since the paid pop-up arrives here
// through offAllNamed and leaves no page to go back to.
void BillingController::backRequested(bool backToHome)
{
    if (backToHome)
        Router::instance().offNamed(QString(routes::home));
    else
        Router::instance().back();
}

// Applies the same rule as the opensDetails role, so a tap on a row that offers no details does
// nothing.
void BillingController::openOrder(const QVariantMap &order)
{
    if (!orderOpensDetails(order))
        return;
    Router::instance().toNamed(QString(routes::billingDetails),
                               {{QStringLiteral("id"), order.value(QStringLiteral("id"))},
                                {QStringLiteral("is_subscription"), order.value(QStringLiteral("is_subscription"))},
                                {QStringLiteral("name"), order.value(QStringLiteral("name")).toString()}});
}

namespace BillingControllerBinding {
// Hands the registry a factory instead of a finished controller, and registers what the
// subscriptions controller needs along with it.
void dependencies()
{
    ControllerRegistry::instance().lazyPut<BillingController>([] { return new BillingController; });
    SubscriptionsControllerBinding::dependencies();
}
} // namespace BillingControllerBinding
