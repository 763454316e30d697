/*
 * Turns raw wallet data into the texts the views show and opens two of the wallet's pop-ups. The
 * WalletRules methods keep no state: amounts, dates and coin tasks come in as loose variants and
 * leave as finished text, with fallbacks for missing or unreadable values. The pop-up functions
 * return the id given by the overlay, and the paid pop-up handles its own buttons, closing itself
 * before it moves to another page.
 */
#include "student/wallet/WalletRules.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Money.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/wallet/WalletLog.h"
#include "student/wallet/WalletPages.h"
#include "account/AccountPages.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

namespace wallet {
int openPointPopUp()
{
    DialogRequest request;
    request.view = QStringLiteral("WindowsDialog");
    request.properties = {{QStringLiteral("childSource"), WalletPages::kPointPopUp},
                          {QStringLiteral("backAction"), QStringLiteral("back")}};
    request.keepOpen = true;
    // The handler closes by id, so it hits this pop-up even when another dialog lies on top. An
    // action other than these two is ignored.
    request.onAction = [](int id, const QString &action) {
        if (action == QLatin1String("billing")) {
            Overlay::instance().close(id);
            // The flag is a bool on purpose: BillingController::openingTab takes a bool as the All
            // tab, and opensBackToHome takes true as "back leads to the home page".
            Router::instance().offAllNamed(QString(routes::billing), {{QStringLiteral("value"), true}});
        } else if (action == QLatin1String("back")) {
            // showExitPopup: the pop-up goes and the student home takes the top page's place.
            Overlay::instance().close(id);
            Router::instance().offNamed(QString(routes::home));
        }
    };
    return Overlay::instance().openDialog(std::move(request));
}

int openGiftPopUp(int coins, int nextStep)
{
    return Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), AccountPages::kGiftPopUp},
         {QStringLiteral("childProperties"),
          QVariantMap{{QStringLiteral("coins"), coins}, {QStringLiteral("nextStep"), nextStep}}}});
}
} // namespace wallet

// Brings text and numbers to one path through Money. The number 0.1 + 0.2, stored as
// 0.30000000000000004, becomes "0.3" at 15 digits and is then formatted from that text.
QString WalletRules::twoDecimals(const QVariant &amount)
{
    bool ok = false;
    const double value = amount.toDouble(&ok);
    // Catches a null or missing amount. Text that is no number passes this test and becomes zero
    // in parseOr0.
    if (!ok && !amount.canConvert<QString>())
        return QStringLiteral("0.00");
    // A number goes through its shortest decimal text, so 2.675 stays 2.675 before rounding.
    const QString text = amount.typeId() == QMetaType::QString ? amount.toString() : QString::number(value, 'g', 15);
    // Two decimals, three when the amount has fils: a dinar amount is never rounded away.
    return Money::parseOr0(text).toPriceText();
}

// Tries the ISO form first, then the plain "2024-03-05 15:45:00". The time is shown as written,
// with no conversion to the local zone.
QString WalletRules::historyDate(const QString &text)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        return {};
    // A fixed locale keeps month names and AM/PM in English whatever language the app runs in.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(at, QStringLiteral("dd MMM yyyy , h:mm AP"));
}

namespace {
QString titleKey(const QString &type)
{
    if (type == QLatin1String("share"))
        return QStringLiteral("Share PEXA app with your friends");
    if (type == QLatin1String("instagram"))
        return QStringLiteral("Follow us on Instagram");
    if (type == QLatin1String("quizz"))
        return QStringLiteral("Solve Quizzes");
    if (type == QLatin1String("profile"))
        return QStringLiteral("Complete profile information");
    return QStringLiteral("Subscribe to courses");
}
} // namespace

QString WalletRules::coinTaskTitle(const QString &type) { return translate(titleKey(type)); }

// Looks the task up in coins_list by its type. The subscription task has no entry there, so it
// keeps the general reward line, an empty status and hasModel false.
QVariantMap WalletRules::coinTask(const QString &type, const QVariantMap &walletCoins)
{
    const bool known = type == QLatin1String("share") || type == QLatin1String("instagram")
                       || type == QLatin1String("quizz") || type == QLatin1String("profile");
    const QVariant model = known ? walletCoins.value(QStringLiteral("coins_list")).toMap().value(type) : QVariant();
    const bool hasModel = model.isValid() && !model.isNull() && model.canConvert<QVariantMap>();
    QString status;
    QString reward = translate(QStringLiteral("the price : Get Coins"));
    if (hasModel) {
        const QVariantMap m = model.toMap();
        const QVariant completed = m.value(QStringLiteral("completed"));
        // For the profile, `completed` is a percentage: 60 gives "60 %". For the other tasks it is
        // a flag, and any value but 1 leaves the status empty.
        if (type == QLatin1String("profile"))
            status = (completed.isValid() ? QString::number(completed.toLongLong()) : QString()) + QStringLiteral(" %");
        else if (completed.toLongLong() == 1)
            status = translate(QStringLiteral("Complete"));
        // With coins at 20 the line is built as "the price : Get", "20", "coinss", the words being
        // translation keys that must match the catalogue as spelled.
        const QVariant coins = m.value(QStringLiteral("coins"));
        reward = translate(QStringLiteral("the price : Get")) + QLatin1Char(' ')
                 + (coins.isValid() ? QString::number(coins.toLongLong()) : QString()) + QLatin1Char(' ')
                 + translate(QStringLiteral("coinss"));
    }
    return {{QStringLiteral("title"), translate(titleKey(type))},
            {QStringLiteral("status"), status},
            {QStringLiteral("reward"), reward},
            {QStringLiteral("hasModel"), hasModel}};
}

// Without a drawer controller there is nothing to refresh and nothing is sent.
void WalletRules::reloadShortProfile()
{
    if (auto *drawer = ControllerRegistry::instance().findOrNull<MyDrawerController>())
        detach(drawer->myprofileShort(), lcWallet, "short profile reload", Report::Log);
}
