/*
 * Opens the payment page for a link, shows the paid dialog, formats typed amounts for requests and
 * runs the delayed return home. A link is checked before the router is asked to open it. Pending
 * returns live in one map shared by the functions that schedule, cancel and count them, so they
 * don't depend on the page that started them. The PaymentDialogs class exposes the parts that QML
 * needs.
 */
#include "student/cart/PaymentDialogs.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/time/Clock.h"
#include "core/utils/Money.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartPages.h"
#include "student/catalogue/CatalogueEvents.h"
#include "student/media/MediaRules.h"

#include <QLoggingCategory>
#include <QUrl>
#include <map>
#include <memory>

Q_LOGGING_CATEGORY(lcPaymentOpen, "pexa.payment")

namespace cart {

bool paymentLinkAllowed(const QString &link)
{
    // Strict parsing makes a malformed link an invalid URL instead of having Qt repair it, so the
    // rule judges the link as it was given.
    const QUrl url(link, QUrl::StrictMode);
    return media::webAddressAllowed(url);
}

QString titleForLink(const QString &link)
{
    return link.toLower().contains(QLatin1String("myfatoora")) ? QStringLiteral("myfatoora")
                                                               : QStringLiteral("processing");
}

void showPaidDialog(bool returnHome, bool dismissible)
{
    Overlay::instance().openDialog(
        DialogRequest{QStringLiteral("CustomDialog"),
                      {{QStringLiteral("image"), QStringLiteral("assets/jsons/chechout_done.json")},
                       {QStringLiteral("isAnimation"), true},
                       {QStringLiteral("body"), CartPages::kSuccessfullyPaid},
                       {QStringLiteral("bodyProperties"), QVariantMap{{QStringLiteral("returnHome"), returnHome}}}},
                      !dismissible,
                      {}});
}

// Returns false when the link is refused, after telling the user; otherwise the result is the
// router's own.
bool openPaymentPage(const QString &link, const QString &title, bool fromActive)
{
    if (!paymentLinkAllowed(link)) {
        // The log gets the form made by loggableAddress, not the raw link, so keep it that way
        // when changing this message.
        qCWarning(lcPaymentOpen) << "payment link refused:" << media::loggableAddress(QUrl(link));
        showCustomSnackBar(translate(QStringLiteral("The payment page could not be opened")));
        return false;
    }
    return Router::instance().toNamed(QString(routes::webViewContainer), {{QStringLiteral("paymentLink"), link},
                                                                          {QStringLiteral("title"), title},
                                                                          {QStringLiteral("fromActive"), fromActive}});
}

QString requestAmount(QStringView typed)
{
    const auto amount = Money::parse(typed.trimmed());
    if (!amount || amount->fils() <= 0)
        return QStringLiteral("0");
    // Working in whole fils avoids floating-point error. "2.50" is 2500 fils: 2 dinars and a part
    // of 500, trimmed to "5", giving "2.5".
    const qint64 fils = amount->fils();
    QString out = QString::number(fils / 1000);
    if (const qint64 part = fils % 1000; part != 0) {
        // Padding to three digits keeps the leading zeros: 2050 fils has a part of 50, which
        // becomes "050", then "05", and so "2.05". Without it the result would be "2.5".
        QString decimals = QStringLiteral("%1").arg(part, 3, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        out += QLatin1Char('.') + decimals;
    }
    return out;
}

namespace {
std::map<int, std::unique_ptr<Ticker>> &homeReturns()
{
    static std::map<int, std::unique_ptr<Ticker>> returns;
    return returns;
}
} // namespace

void scheduleHomeReturn(std::chrono::milliseconds delay)
{
    static int next = 0;
    const int id = ++next;
    // The ticker repeats, so the callback removes and stops it on its first tick to make it fire
    // once. It captures the id rather than an iterator, because the entry may be gone by then.
    homeReturns()[id] = Clock::instance().every(delay, [id] {
        auto &returns = homeReturns();
        const auto it = returns.find(id);
        if (it == returns.end())
            return;
        const auto keep = std::move(it->second); // the callback may end its own ticker
        // The entry is erased before navigating, so pendingHomeReturns() no longer counts this
        // return while the router runs.
        returns.erase(it);
        keep->stop();
        Router::instance().offAllNamed(QString(routes::home));
    });
}

void cancelHomeReturns()
{
    // The entries are moved out first, so the shared map is already empty while the tickers are
    // being stopped. The clear() is needed because a moved-from map has no guaranteed contents.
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
    // A value that isn't a whole number is shown as its own text rather than hidden.
    return {true, translate(QStringLiteral("Congratulations, you have won")) + QStringLiteral("\n ")
                      + (ok ? QString::number(n) : coins.toString()) + QLatin1Char(' ')
                      + translate(QStringLiteral(" coins"))};
}
} // namespace cart

QVariantMap PaymentDialogs::coinsLine(const QVariant &coins)
{
    const auto line = cart::coinsLine(coins);
    return {{QStringLiteral("shown"), line.shown}, {QStringLiteral("text"), line.text}};
}

void PaymentDialogs::cancelHomeReturns() { cart::cancelHomeReturns(); }

void PaymentDialogs::refundItem(const QString &type, qint64 id, bool isService)
{
    // This just announces the confirmed refund; the work is left to whoever listens to the signal.
    Q_EMIT CatalogueEvents::instance().itemRefundConfirmed(type, id, isService);
}
