#include "student/checkout/PaymentPage.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/media/MediaRules.h"

#include <QLoggingCategory>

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
    Overlay::instance().openDialog(DialogRequest{
        QStringLiteral("CustomDialog"),
        {{QStringLiteral("image"), QStringLiteral("assets/jsons/chechout_done.json")},
         {QStringLiteral("isAnimation"), true},
         {QStringLiteral("body"), QStringLiteral("qrc:/qt/qml/Pexa/Student/Checkout/SuccessfullyPaidDialogWidget")},
         {QStringLiteral("bodyProperties"), QVariantMap{{QStringLiteral("returnHome"), returnHome}}}},
        !dismissible,
        {}});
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
} // namespace checkout

void PaymentPageState::setTitle(const QString &t)
{
    if (t == m_title)
        return;
    m_title = t;
    Q_EMIT titleChanged();
}

bool PaymentPageState::backArrow() const
{
    const QString url = m_currentUrl.toLower();
    return url.contains(QLatin1String("myfatoorah")) || url.contains(QLatin1String("upayments"))
           || url.contains(QLatin1String("nbkpayment"));
}

bool PaymentPageState::open(const QString &link)
{
    if (checkout::paymentLinkAllowed(link))
        return true;
    qCWarning(lcPayment) << "payment link refused:" << media::loggableAddress(QUrl(link));
    showCustomSnackBar(translate(QStringLiteral("The payment page could not be opened")));
    return false;
}

bool PaymentPageState::mayNavigate(const QUrl &url) { return media::webAddressAllowed(url); }

void PaymentPageState::report(const QUrl &url)
{
    const QString address = url.toString();
    if (address != m_currentUrl) {
        m_currentUrl = address;
        Q_EMIT currentUrlChanged();
    }
    qCDebug(lcPayment).noquote() << "payment page at" << media::loggableAddress(url);
    // The server tells the outcome by these words in the address; each reaction once per page.
    if (address.contains(QLatin1String("completed")) && !m_paidSeen) {
        m_paidSeen = true;
        if (m_fromActive) {
            Q_EMIT paid();
        } else {
            checkout::showPaidDialog(false, false);
            checkout::afterDelay(kHomeDelay, [] { Router::instance().offAllNamed(QString(routes::home)); });
            Q_EMIT paid();
        }
    }
    if (address.contains(QLatin1String("failed")) && !m_failedSeen) {
        m_failedSeen = true;
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), QStringLiteral("qrc:/qt/qml/Pexa/Student/Checkout/PaymentStats")}});
        Q_EMIT unpaid();
    }
}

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
