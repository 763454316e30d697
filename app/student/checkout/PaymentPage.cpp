/*
 * Turns each address the payment web view reports into a verdict and reacts to it. open keeps the
 * accepted payment link, report hands that link and the backend's root to readAddress, and the
 * verdict picks the dialog, the way back and the signal to emit. Two flags carry state between
 * reports: one ends result handling after a paid page, the other limits the unconfirmed message to
 * one showing. The joined dialog's opener is shared by the whole process and has to be installed
 * before a paid join is reported.
 */
#include "student/checkout/PaymentPage.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/media/MediaRules.h"
#include "student/checkout/CheckoutPages.h"
#include "student/cart/PaymentDialogs.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPayment, "pexa.payment")

namespace checkout {

namespace {
bool sameHost(const QUrl &a, const QUrl &b)
{
    // Without the empty check, two addresses that both lack a host would match, and a hostless
    // address would count as the backend's when no backend is given.
    return !b.host().isEmpty() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0;
}
}

AddressVerdict readAddress(const QUrl &address, const QUrl &backend, const QUrl &link)
{
    AddressVerdict verdict;
    verdict.allowed = media::webAddressAllowed(address);
    const QString whole = address.toString(QUrl::FullyEncoded);
    const QString lower = whole.toLower();
    // Set before the allowed check below, so a refused address still reports it;
    // PaymentPageState::backArrow passes an empty backend and reads this field alone.
    verdict.backArrow = lower.contains(QLatin1String("myfatoorah")) || lower.contains(QLatin1String("upayments"))
                        || lower.contains(QLatin1String("nbkpayment"));
    if (!verdict.allowed)
        return verdict;
    const bool ownHost = sameHost(address, backend);
    const bool deciding = ownHost || sameHost(address, link);
    // A page at /pay?back=/completed on the link's host yields only /pay here and so no result,
    // while the same address on the backend's host yields Paid.
    const QString words = ownHost ? whole : address.path(QUrl::FullyEncoded);
    const bool failed = words.contains(QLatin1String("failed"));
    if (!failed && !words.contains(QLatin1String("completed")))
        return verdict;
    // The host is judged first, then the word: /failed?from=completed gives Unpaid on the
    // backend's host and Unconfirmed on an unrelated one.
    verdict.result = !deciding ? PaymentResult::Unconfirmed : failed ? PaymentResult::Unpaid : PaymentResult::Paid;
    return verdict;
}

namespace {
std::function<void()> &joinedOpener()
{
    static std::function<void()> opener;
    return opener;
}
} // namespace

void setJoinedDialogOpener(std::function<void()> opener) { joinedOpener() = std::move(opener); }

void showJoinedDialog()
{
    if (const auto &open = joinedOpener(); open)
        open();
    else
        qCWarning(lcPayment) << "an active-class join was paid; no joined dialog is installed";
}
} // namespace checkout

void PaymentPageState::setTitle(const QString &t)
{
    if (t == m_title)
        return;
    m_title = t;
    Q_EMIT titleChanged();
}

// The upper-casing comes before the lookup, so the translation keys of these titles have to be in
// capitals.
QString PaymentPageState::shownTitle() const { return translate(m_title.toUpper()); }

bool PaymentPageState::backArrow() const { return checkout::readAddress(QUrl(m_currentUrl), QUrl()).backArrow; }

bool PaymentPageState::open(const QString &link)
{
    if (cart::paymentLinkAllowed(link)) {
        // Kept only for an accepted link; until then m_link is empty, matches no host, and the
        // backend's host alone decides.
        m_link = QUrl(link);
        return true;
    }
    qCWarning(lcPayment) << "payment link refused:" << media::loggableAddress(QUrl(link));
    showCustomSnackBar(translate(QStringLiteral("The payment page could not be opened")));
    return false;
}

bool PaymentPageState::mayNavigate(const QUrl &url) { return media::webAddressAllowed(url); }

void PaymentPageState::report(const QUrl &url)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    if (address != m_currentUrl) {
        m_currentUrl = address;
        Q_EMIT currentUrlChanged();
    }
    qCDebug(lcPayment).noquote() << "payment page at" << media::loggableAddress(url);
    // A paid page is paid once: a second result address adds no dialog and no return.
    if (m_paidSeen)
        return;
    const auto verdict = checkout::readAddress(url, QUrl(constans().baseUrl()), m_link);
    if (verdict.result == checkout::PaymentResult::Paid) {
        m_paidSeen = true;
        if (m_fromActive) {
            checkout::showJoinedDialog();
        } else {
            cart::showPaidDialog(false, false);
            cart::scheduleHomeReturn(kHomeDelay);
        }
        Q_EMIT paid();
    } else if (verdict.result == checkout::PaymentResult::Unpaid) {
        // Back to the page that sent the payment, which offers it again: the provider's
        // "not paid" page itself has no way on.
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                       {{QStringLiteral("childSource"), CheckoutPages::kPaymentStats}});
        // After this address event: the back step ends the page that reports it.
        QMetaObject::invokeMethod(
            &Router::instance(),
            [] {
                Router &router = Router::instance();
                // This runs later from the event loop, when another page may already be on top, so
                // the route is checked again and the root page is never popped.
                if (router.current() == routes::webViewContainer && router.depth() > 1)
                    router.back();
            },
            Qt::QueuedConnection);
        Q_EMIT unpaid();
    } else if (verdict.result == checkout::PaymentResult::Unconfirmed && !m_unconfirmedTold) {
        // Neither paid nor unpaid for sure: the student checks before paying twice.
        m_unconfirmedTold = true;
        qCWarning(lcPayment).noquote() << "a payment result on another host is not taken:"
                                       << media::loggableAddress(url);
        showCustomSnackBar(translate(
            QStringLiteral("The payment could not be confirmed, check your subscriptions before paying again")));
        Q_EMIT unconfirmed();
    }
}
