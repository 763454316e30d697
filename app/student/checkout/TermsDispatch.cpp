// The terms dialog's Agree: the one request that fits the checkout.
#include "account/MyDrawerController.h"
#include "core/values/Constans.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/RichText.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartController.h"
#include "student/checkout/ConfirmationState.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTerms, "pexa.checkout.terms")

TermsDispatch::TermsDispatch(QObject *parent) : QObject(parent)
{
    m_cart = ControllerRegistry::instance().findOrNull<CartController>();
    if (!m_cart)
        return;
    // Taken once here; without a cart or a drawer termsText returns an empty string.
    m_drawer = m_cart->drawer();
    connect(m_cart, &CartController::termsLoadingChanged, this, &TermsDispatch::loadingChanged);
    if (m_drawer)
        connect(m_drawer, &MyDrawerController::changed, this, &TermsDispatch::termsChanged);
}

bool TermsDispatch::loading() const { return m_cart && m_cart->termsLoading(); }

QString TermsDispatch::termsText() const
{
    return m_drawer ? RichText::fromServerHtml(m_drawer->termsText()) : QString();
}

// The font is chosen from the server's raw text, not from the converted text that termsText
// returns.
QString TermsDispatch::fontFamily() const { return RichText::fontFor(m_drawer ? m_drawer->termsText() : QString()); }

// The flags are tried in order, active class, upgrade, locked, with a plain payment when none is
// set, so at most one request goes out even if two flags are true.
bool TermsDispatch::agree()
{
    // A second press while the terms load or a payment runs sends nothing and leaves the dialog
    // open.
    if (!m_cart || m_cart->termsLoading() || m_cart->paying())
        return false;
    // The dialog goes before the request starts; without an id, the overlay's back step has to
    // remove it.
    if (m_dialogId)
        Overlay::instance().close(m_dialogId);
    else
        Overlay::instance().back();
    // The checkout state as it is now: whatever the student changed is sent.
    if (m_fromActive) {
        checkout::JoinPayment payment{QStringLiteral("myfatoora"), m_cart->balanceUsed(), m_cart->coinsUsed(),
                                      m_cart->couponId()};
        if (checkout::hasActiveClassJoiner())
            checkout::activeClassJoiner()(payment);
        else
            qCWarning(lcTerms) << "no active-class join is registered";
    } else if (m_fromUpgrade) {
        m_cart->upgrade(m_courseId, m_type);
    } else if (m_fromLocked) {
        m_cart->payFriendCoupon(m_orderId, m_cart->balanceUsed());
    } else {
        m_cart->pay(m_cart->firstInstallmentAmount());
    }
    return true;
}
