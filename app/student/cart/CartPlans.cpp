// The installment plan of the cart: loaded from the server, kept as the
// server sent it, and recomputed in place for a custom first amount.
#include "student/cart/CartController.h"

#include "core/values/Constans.h"
#include "core/services/LocalStorageService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "models/UserModels.h"
#include "core/time/ClockTimer.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrlQuery>

// Keeps the plan in two places: m_installments, which is shown and edited, and a stored copy
// holding the plan as last read. getInstallments fills both, calaculateNewInstallments overwrites
// the shown one alone, and getSavedInstallmentsFromLocalStorage copies the stored one back to drop
// those edits. Two counters order the asynchronous work: m_planLoads lets a reply notice that a
// newer load has started, and m_plansRead lets onTapInstallmentOption see whether a plan arrived
// while it waited.
Q_LOGGING_CATEGORY(lcCartPlan, "pexa.cart.plan")

namespace {
// An absent amount counts as zero, so optional debts and lectures can be added without checks.
Money amountOr0(const std::optional<QString> &text) { return Money::parseOr0(text.value_or(QStringLiteral("0"))); }
} // namespace

QCoro::Task<> CartController::getInstallments(int option, bool hasLoading)
{
    // Takes a number for this load. If load 5 starts while load 4 waits, reply 4 finds m_planLoads
    // at 5 and is dropped, whichever reply comes first.
    const quint64 load = ++m_planLoads;
    if (hasLoading) {
        setInstallmentLoading(true);
        setSelectedInstallmentIndex(0);
    } else {
        // Also clears the flag of an older load that this one overtakes, since that load returns
        // before it reaches its own reset.
        setInstallmentLoading(false);
    }

    QUrlQuery query;
    if (const auto cityId = deliveryCityId())
        query.addQueryItem(QStringLiteral("city_id"), QString::number(*cityId));
    if (option > 0)
        query.addQueryItem(QStringLiteral("installment_option_id"), QString::number(option));
    // Without a token the request names the category from constans() itself, or 0 when none is
    // set.
    if (constans().token().isEmpty())
        query.addQueryItem(QStringLiteral("second_category_id"), QString::number(constans().unvData.id.value_or(0)));
    QString path = QStringLiteral("installments");
    // City 3 and option 5 with a token give "installments?city_id=3&installment_option_id=5";
    // without any item the path stays bare.
    if (!query.isEmpty())
        path += QLatin1Char('?') + query.toString(QUrl::FullyEncoded);

    bool read = false;
    auto request =
        reported(locator().get<NetworkService>().getwithTokenReply(path), lcCartPlan, "plan load", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (load != m_planLoads) {
        qCDebug(lcCartPlan) << "a newer plan load is under way; this reply is dropped";
        // Leaves the loading flag alone: it now belongs to the newer load.
        co_return;
    }
    if (reply) {
        auto plan = reply->record<Installments>();
        if (!plan.ok()) {
            qCWarning(lcCartPlan) << "plan load failed: installments:" << plan.error;
        } else if (plan.value->installments.isEmpty()) {
            qCWarning(lcCartPlan) << "plan load failed: a plan without installments";
        } else {
            // Kept only once a new plan was read: a failed reload must not lose
            // the server's plan that a return from checkout restores.
            locator().get<LocalStorageService>().saveInstallment(*plan.value);
            // Must follow the save, because the move empties plan.value.
            setInstallments(std::move(*plan.value));
            read = true;
            ++m_plansRead;
            // With a single option there is nothing to choose, so a custom amount left from an
            // earlier plan is switched off.
            if (m_installments.installmentOptions.size() == 1) {
                setFirstInstallmentAmount(QStringLiteral("0"));
                setIsValidateAmount(false);
                setUserChoice(false);
            }
            // A load that asked for no particular option adopts the id of the first one; a load
            // for a given option leaves the id to its caller.
            if (option <= 0 && !m_installments.installmentOptions.isEmpty())
                setInstallmentOptionId(int(m_installments.installmentOptions.first().id.value_or(0)));
            setFirstPaymentTotal(amountOr0(m_installments.installments.first().totalNoDebts));
            setInstallmentsMessage(m_installments.message.value_or(QString()));
        }
    }
    setInstallmentLoading(false);
    // Sent after the loading flag is down, so listeners redraw from the finished state; a failed
    // load keeps the old plan and sends nothing.
    if (read)
        Q_EMIT changed();
}

// Puts the stored plan back and resets the custom amount. It returns false with everything
// untouched when no plan can be read, which switchUserChoice relies on to stop.
bool CartController::getSavedInstallmentsFromLocalStorage()
{
    auto stored = locator().get<LocalStorageService>().getInstallment();
    if (!stored.ok() || !stored.value) {
        qCWarning(lcCartPlan) << "no stored plan to bring back" << stored.error;
        return false;
    }
    setInstallments(std::move(*stored.value));
    setFirstPaymentTotal(
        m_installments.installments.isEmpty() ? Money() : amountOr0(m_installments.installments.first().totalNoDebts));
    setFirstInstallmentAmount(QStringLiteral("0"));
    setIsValidateAmount(false);
    return true;
}

void CartController::onUserFirstChoice()
{
    // The field shows two decimals at most, and the plan follows what it shows.
    const QString text = firstInstallmentAmount();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Cuts and does not round: "12.345" has its point at 2 and 6 characters, 6 - 2 = 4 is over 3,
    // so left(5) keeps "12.34". "12.34" gives 3 and stays.
    if (point >= 0 && text.size() - point > 3)
        setFirstInstallmentAmount(text.left(point + 3));
    calaculateNewInstallments();
}

// Spreads what the custom first amount leaves over the later installments. With a total of 100,
// four installments and 40 first, each later share is (100 - 40) / 3 = 20. An amount outside the
// inclusive minimum and maximum lowers the valid flag and leaves the schedule as it stands.
void CartController::calaculateNewInstallments()
{
    const QString text = firstInstallmentAmount();
    // The text "0" is no amount; "0.0" is one when the minimum allows it.
    const auto amount = text == QLatin1String("0") ? std::nullopt : Money::parse(text);
    const auto min = Money::parse(m_installments.firstInstallmentMin.value_or(QString()));
    const auto max = Money::parse(m_installments.firstInstallmentMax.value_or(QString()));
    const auto total = Money::parse(m_installments.totalDiscounted.value_or(QString()));
    const qsizetype n = m_installments.installments.size();
    // A plan of one installment has no later share.
    if (!amount || !min || !max || !total || amount->fils() < 0 || *amount < *min || *amount > *max || n <= 1) {
        setIsValidateAmount(false);
        return;
    }
    const Money a = *amount;
    setIsValidateAmount(true);
    // The result is dereferenced unchecked; the n <= 1 test above keeps the divisor at 1 or more.
    const Money share = *(*total - a).dividedBy(n - 1, Money::Step::Cents);
    setRestInstallmentAmount(share);
    setInstallmentOptionLoading(true);

    auto &first = m_installments.installments.first();
    const Money debts = amountOr0(first.totalDebts);
    const Money lectures = amountOr0(first.lectures);
    // Two decimals, three when a debt or lecture brings fils: a dinar amount is never rounded away.
    first.total = (a + debts + lectures).toPriceText();
    first.newSubscription = a.toTwoDecimals();
    // Debts stay out of this figure and are set separately. With 40 first, debts of 5 and lectures
    // of 10, first.total is 55, the first payment total 50 and the total debts 5.
    setFirstPaymentTotal(a + lectures);
    setTotalDebts(debts);
    for (qsizetype k = 1; k < n; ++k) {
        auto &later = m_installments.installments[k];
        later.newSubscription = share.toTwoDecimals();
        later.total = (share + amountOr0(later.totalDebts)).toPriceText();
    }
    setInstallmentOptionLoading(false);
    // The schedule was edited in place, without setInstallments, so the change has to be announced
    // by hand.
    Q_EMIT installmentsChanged();
    Q_EMIT changed();
}

void CartController::refreshUserChoice() { Q_EMIT userChoiceChanged(); }

void CartController::loadInstallments(int option, bool hasLoading)
{
    detach(getInstallments(option, hasLoading), lcCartPlan, "plan load", Report::Log);
}

// ---- The cart's plan block

QCoro::Task<> CartController::onTapInstallmentOption(int index)
{
    // One option fetch at a time: the tiles are inert meanwhile.
    if (installmentOptionLoading())
        co_return;
    setUserChoice(false);
    setIsValidateAmount(false);
    setFirstInstallmentAmount(QStringLiteral("0"));
    // The controller may be destroyed during the await, so the pointer is checked before members
    // are used again.
    QPointer<CartController> self(this);
    if (index == selectedInstallmentIndex()) {
        // The schedule goes back to the server's values with the amount.
        getSavedInstallmentsFromLocalStorage();
    } else if (index >= 0 && index < m_installments.installmentOptions.size()) {
        const int id = int(m_installments.installmentOptions.at(index).id.value_or(0));
        // Remembered before the tile moves: if index 2 is tapped while index 0 with id 11 is shown
        // and no plan arrives, index 0 and id 11 come back.
        const int shownIndex = selectedInstallmentIndex();
        const int shownOption = installmentOptionId();
        const quint64 readBefore = m_plansRead;
        setSelectedInstallmentIndex(index);
        setInstallmentOptionLoading(true);
        // Passing false matters: with true the load would reset the selected index to 0 and lose
        // the tapped tile.
        auto load = getInstallments(id, false);
        co_await std::move(load);
        if (!self)
            co_return;
        setInstallmentOptionLoading(false);
        if (m_plansRead != readBefore) {
            setInstallmentOptionId(id);
        } else {
            // The shown plan is still the old option's: index and id go back to it.
            setSelectedInstallmentIndex(shownIndex);
            setInstallmentOptionId(shownOption);
        }
    } else {
        co_return;
    }
    // The lambda holds its own guarded pointer, as the controller may be gone when the delay ends.
    afterDelay(std::chrono::milliseconds(kScrollDelayMs), [self] {
        if (self)
            Q_EMIT self->cartScrollToEndRequested();
    });
}

void CartController::tapInstallmentOption(int index)
{
    detach(onTapInstallmentOption(index), lcCartPlan, "installment option", Report::Log);
}

// Restores the stored plan in both directions, so switching the custom amount on or off starts
// from the server's schedule with the amount at "0". Without a stored plan the switch does not
// move.
void CartController::switchUserChoice()
{
    if (!getSavedInstallmentsFromLocalStorage())
        return;
    setUserChoice(!userChoice());
    refreshUserChoice();
}
