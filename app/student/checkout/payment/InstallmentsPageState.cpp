/*
 * Runs the installments page on the cart's plan: load fetches it without an option, and a row of
 * the option sheet fetches it again for that option. The cart holds the plan and the chosen
 * option's id, while the page keeps a copy of the chosen option and the loading flag. load and
 * chooseOption start coroutines without awaiting them, so the page can be destroyed during a
 * fetch, and each coroutine checks for that before it touches the page again. pay hands over to
 * the login or the confirmation route.
 */
#include "student/checkout/payment/InstallmentsPageState.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/cart/InstallmentRules.h"
#include "student/checkout/CheckoutPages.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInstallmentsPage, "pexa.checkout.installments")

namespace {
const QString kOptionAction = QStringLiteral("option:");
}

InstallmentsPageState::InstallmentsPageState(QObject *parent) : QObject(parent)
{
    m_cart = ControllerRegistry::instance().ensure<CartController>();
    connect(m_cart, &CartController::installmentsChanged, this, &InstallmentsPageState::changed);
}

QVariantMap InstallmentsPageState::plan() const { return m_cart ? m_cart->installmentsMap() : QVariantMap(); }

bool InstallmentsPageState::selectorShown() const { return plan::selectorShown(m_selected); }

bool InstallmentsPageState::selectorDiscountShown() const
{
    return plan::selectorDiscountShown(m_selected, plan().value(QStringLiteral("total")));
}

QVariantMap InstallmentsPageState::payLabel() const
{
    const auto label = plan::payLabel(plan(), m_selected);
    return {{QStringLiteral("p"), label.p},
            {QStringLiteral("w"), label.w},
            {QStringLiteral("a"), label.a},
            {QStringLiteral("empty"), label.empty},
            {QStringLiteral("text"), label.text(Constans::instance().getLanguage() == QLatin1String("en"))}};
}

void InstallmentsPageState::selectFirst()
{
    const QVariantList options = plan().value(QStringLiteral("installment_options")).toList();
    // A plan without options leaves nothing selected.
    m_selected = options.isEmpty() ? QVariantMap() : options.first().toMap();
    // The id is set only when there is an option, so an empty plan leaves the cart's id as it was.
    if (m_cart && !options.isEmpty())
        m_cart->setInstallmentOptionId(m_selected.value(QStringLiteral("id")).toInt());
    Q_EMIT changed();
}

QCoro::Task<> InstallmentsPageState::start()
{
    if (!m_cart)
        co_return;
    QPointer<InstallmentsPageState> self(this);
    m_loading = true;
    Q_EMIT changed();
    auto load = m_cart->getInstallments(0);
    co_await std::move(load);
    if (!self)
        co_return;
    // Not announced here; the changed signal in selectFirst covers the loading flag as well.
    m_loading = false;
    selectFirst();
}

QCoro::Task<> InstallmentsPageState::choose(int optionId)
{
    if (!m_cart)
        co_return;
    m_cart->setInstallmentOptionId(optionId);
    // Copied from the plan at hand before the new fetch, so the row shows as selected at once; an
    // id the plan lacks keeps the old selection.
    for (const QVariant &o : plan().value(QStringLiteral("installment_options")).toList())
        if (o.toMap().value(QStringLiteral("id")).toInt() == optionId)
            m_selected = o.toMap();
    Q_EMIT changed();
    QPointer<InstallmentsPageState> self(this);
    auto load = m_cart->getInstallments(optionId, false);
    co_await std::move(load);
    if (self)
        Q_EMIT self->changed();
}

void InstallmentsPageState::load() { detach(start(), lcInstallmentsPage, "plan load", Report::Log); }

void InstallmentsPageState::chooseOption(int optionId)
{
    detach(choose(optionId), lcInstallmentsPage, "plan option", Report::Log);
}

int InstallmentsPageState::openSheet()
{
    if (plan().value(QStringLiteral("installment_options")).toList().size() < 2)
        return 0;
    // Guarded because the sheet can outlive the page; a choice then closes the sheet and does
    // nothing more.
    QPointer<InstallmentsPageState> self(this);
    return Overlay::instance().openDialog(
        DialogRequest{QStringLiteral("WindowsDialog"),
                      {{QStringLiteral("childSource"), CheckoutPages::kInstallmentsSheet}},
                      false,
                      [self](int id, const QString &action) {
                          // Other actions leave the sheet open; option:7 closes it and chooses the
                          // option with id 7.
                          if (!action.startsWith(kOptionAction))
                              return;
                          Overlay::instance().close(id);
                          if (self)
                              self->chooseOption(action.mid(kOptionAction.size()).toInt());
                      }});
}

void InstallmentsPageState::pay()
{
    if (constans().token().isEmpty()) {
        Router::instance().toNamed(QString(routes::login));
        return;
    }
    const QVariantList list = plan().value(QStringLiteral("installments")).toList();
    if (list.isEmpty())
        return;
    // The first installment's total travels as text in the route's arguments; with no installments
    // the page stays where it is.
    const QString total = list.first().toMap().value(QStringLiteral("total")).toString();
    Router::instance().toNamed(QString(routes::confirmation), {{QStringLiteral("amount"), total}});
}
