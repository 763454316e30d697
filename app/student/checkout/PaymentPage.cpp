#include "student/checkout/PaymentPage.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/time/Clock.h"
#include "core/utils/Money.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/media/MediaRules.h"
#include "student/checkout/CheckoutPages.h"

#include <QLoggingCategory>
#include <map>

Q_LOGGING_CATEGORY(lcPayment, "pexa.payment")

namespace checkout {

bool paymentLinkAllowed(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    return media::webAddressAllowed(url);
}

QString titleForLink(const QString &link)
{
    return link.toLower().contains(QLatin1String("myfatoora")) ? QStringLiteral("myfatoora")
                                                               : QStringLiteral("processing");
}

void afterDelay(std::chrono::milliseconds delay, std::function<void()> done)
{
    auto holder = std::make_shared<std::unique_ptr<Ticker>>();
    *holder = Clock::instance().every(delay, [holder, done = std::move(done)] {
        const auto keep = std::move(*holder); // ends the tick and the cycle through the holder
        keep->stop();
        done();
    });
}

void showPaidDialog(bool returnHome, bool dismissible)
{
    Overlay::instance().openDialog(
        DialogRequest{QStringLiteral("CustomDialog"),
                      {{QStringLiteral("image"), QStringLiteral("assets/jsons/chechout_done.json")},
                       {QStringLiteral("isAnimation"), true},
                       {QStringLiteral("body"), CheckoutPages::kSuccessfullyPaid},
                       {QStringLiteral("bodyProperties"), QVariantMap{{QStringLiteral("returnHome"), returnHome}}}},
                      !dismissible,
                      {}});
}

QString requestAmount(QStringView typed)
{
    const auto amount = Money::parse(typed.trimmed());
    if (!amount || amount->fils() <= 0)
        return QStringLiteral("0");
    const qint64 fils = amount->fils();
    QString out = QString::number(fils / 1000);
    if (const qint64 part = fils % 1000; part != 0) {
        QString decimals = QStringLiteral("%1").arg(part, 3, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        out += QLatin1Char('.') + decimals;
    }
    return out;
}

bool openPaymentPage(const QString &link, const QString &title, bool fromActive)
{
    if (!paymentLinkAllowed(link)) {
        qCWarning(lcPayment) << "payment link refused:" << media::loggableAddress(QUrl(link));
        showCustomSnackBar(translate(QStringLiteral("The payment page could not be opened")));
        return false;
    }
    return Router::instance().toNamed(QString(routes::webViewContainer), {{QStringLiteral("paymentLink"), link},
                                                                          {QStringLiteral("title"), title},
                                                                          {QStringLiteral("fromActive"), fromActive}});
}

namespace {
bool sameHost(const QUrl &a, const QUrl &b)
{
    return !b.host().isEmpty() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0;
}
}

AddressVerdict readAddress(const QUrl &address, const QUrl &backend, const QUrl &link)
{
    AddressVerdict verdict;
    verdict.allowed = media::webAddressAllowed(address);
    const QString whole = address.toString(QUrl::FullyEncoded);
    const QString lower = whole.toLower();
    verdict.backArrow = lower.contains(QLatin1String("myfatoorah")) || lower.contains(QLatin1String("upayments"))
                        || lower.contains(QLatin1String("nbkpayment"));
    if (!verdict.allowed)
        return verdict;
    const bool ownHost = sameHost(address, backend);
    const bool deciding = ownHost || sameHost(address, link);
    const QString words = ownHost ? whole : address.path(QUrl::FullyEncoded);
    const bool failed = words.contains(QLatin1String("failed"));
    if (!failed && !words.contains(QLatin1String("completed")))
        return verdict;
    verdict.result = !deciding ? PaymentResult::Unconfirmed : failed ? PaymentResult::Unpaid : PaymentResult::Paid;
    return verdict;
}

namespace {
std::map<int, std::unique_ptr<Ticker>> &homeReturns()
{
    static std::map<int, std::unique_ptr<Ticker>> returns;
    return returns;
}
std::function<void()> &joinedOpener()
{
    static std::function<void()> opener;
    return opener;
}
} // namespace

void scheduleHomeReturn(std::chrono::milliseconds delay)
{
    static int next = 0;
    const int id = ++next;
    homeReturns()[id] = Clock::instance().every(delay, [id] {
        auto &returns = homeReturns();
        const auto it = returns.find(id);
        if (it == returns.end())
            return;
        const auto keep = std::move(it->second); // the callback may end its own ticker
        returns.erase(it);
        keep->stop();
        Router::instance().offAllNamed(QString(routes::home));
    });
}

void cancelHomeReturns()
{
    auto gone = std::move(homeReturns());
    homeReturns().clear();
    for (auto &entry : gone)
        entry.second->stop();
}

int pendingHomeReturns() { return int(homeReturns().size()); }

CoinsLine coinsLine(const QVariant &coins)
{
    if (!coins.isValid() || coins.isNull())
        return {true, translate(QStringLiteral("Congratulations"))};
    bool ok = false;
    const qlonglong n = coins.toLongLong(&ok);
    if (ok && n == 0)
        return {};
    return {true, translate(QStringLiteral("Congratulations, you have won")) + QStringLiteral("\n ")
                      + (ok ? QString::number(n) : coins.toString()) + QLatin1Char(' ')
                      + translate(QStringLiteral(" coins"))};
}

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

QString PaymentPageState::shownTitle() const { return translate(m_title.toUpper()); }

bool PaymentPageState::backArrow() const { return checkout::readAddress(QUrl(m_currentUrl), QUrl()).backArrow; }

bool PaymentPageState::open(const QString &link)
{
    if (checkout::paymentLinkAllowed(link)) {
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
            checkout::showPaidDialog(false, false);
            checkout::scheduleHomeReturn(kHomeDelay);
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

QVariantMap PaymentDialogs::coinsLine(const QVariant &coins)
{
    const auto line = checkout::coinsLine(coins);
    return {{QStringLiteral("shown"), line.shown}, {QStringLiteral("text"), line.text}};
}

void PaymentDialogs::cancelHomeReturns() { checkout::cancelHomeReturns(); }

ClockTimer::ClockTimer(QObject *parent) : QObject(parent) {}
ClockTimer::~ClockTimer() = default;

bool ClockTimer::running() const { return m_ticker && m_ticker->isActive(); }

void ClockTimer::start()
{
    m_ticker = Clock::instance().every(std::chrono::milliseconds(m_interval), [this] {
        stop();
        Q_EMIT triggered();
    });
    Q_EMIT runningChanged();
}

void ClockTimer::stop()
{
    if (!m_ticker)
        return;
    auto gone = std::move(m_ticker);
    gone->stop();
    Q_EMIT runningChanged();
}
