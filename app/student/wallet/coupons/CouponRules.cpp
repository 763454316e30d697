/*
 * Builds the texts for sharing a friends coupon and applies a created coupon to the cart. The
 * functions in the coupons namespace depend only on their arguments, while the CouponActions
 * methods gather those arguments from whichever controllers are registered at the moment of the
 * call. Sharing composes the text and hands it to the share layer; using a coupon reads the one
 * last created in the wallet and writes it to the cart. The actions keep no state, and a missing
 * controller leads to blanks or to no action.
 */
#include "student/wallet/coupons/CouponRules.h"

#include "account/MyDrawerController.h"
#include "core/values/Settings.h"
#include "core/shell/ShareLayer.h"
#include "core/shell/Toast.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartController.h"
#include "student/checkout/FriendCoupons.h"
#include "student/wallet/WalletController.h"

#include <QDateTime>

namespace coupons {
QString shareText(const QString &storedLang, const ShareInputs &in)
{
    const QString twoBreaks = QStringLiteral("\n\n");
    if (storedLang == QLatin1String("en"))
        return QStringLiteral("Hello, I\u2019m ") + in.firstName + QLatin1Char(' ') + in.lastName
               + QStringLiteral(", I have a friends\u2019 discount coupon from ZAV app for ") + in.amount
               + QStringLiteral("KD ") + QStringLiteral("for each of us.") + twoBreaks
               + QStringLiteral("We need to be total of ") + in.studentsNumber
               + QStringLiteral(" students using the same coupon to get the discount each.") + twoBreaks
               + QStringLiteral("Coupon Code:") + twoBreaks + in.code + twoBreaks
               + QStringLiteral("Download ZAV app from here") + QLatin1Char('\n') + in.downloadLink;
    return QStringLiteral("مرحبا، أنا ") + in.firstName + QLatin1Char(' ') + in.lastName
           + QStringLiteral("، لدي كوبون خصم أصدقاء من تطبيق ZAV بقيمة ") + in.amount + QStringLiteral("KD ")
           + QStringLiteral("لكل واحد منا.") + twoBreaks + QStringLiteral("يجب أن نكون إجمالي ") + in.studentsNumber
           + QLatin1Char(' ') + QStringLiteral("طلاب بنفس كوبون الأصدقاء لنحصل على الخصم لكل طالب.") + twoBreaks
           + QStringLiteral("كود الكوبون:") + twoBreaks + in.code + twoBreaks + QStringLiteral("حمل التطبيق من هنا")
           + QLatin1Char('\n') + in.downloadLink;
}

QString expiryText(const QString &expiresAt)
{
    // The first ten characters are enough for a date with or without a time: "2027-01-31 10:00:00"
    // is cut to "2027-01-31" and gives "31/01/2027 ". No time zone is applied, so an offset in the
    // text cannot move the day.
    QDate date = QDate::fromString(expiresAt.left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDateTime::fromString(expiresAt, Qt::ISODate).date();
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy ")) : QString();
}
} // namespace coupons

namespace {
WalletController *wallet() { return ControllerRegistry::instance().findOrNull<WalletController>(); }
} // namespace

QString CouponActions::shareTextFor(const QVariantMap &coupon)
{
    coupons::ShareInputs in;
    // Without a drawer controller the names stay empty and the text is still composed.
    if (auto *drawer = ControllerRegistry::instance().findOrNull<MyDrawerController>()) {
        const auto &profile = drawer->shortProfile();
        in.firstName = profile.firstName.value_or(QString());
        in.lastName = profile.lastName.value_or(QString());
    }
    in.amount = coupon.value(QStringLiteral("amount")).toString();
    in.code = coupon.value(QStringLiteral("code")).toString();
    // The students number is not taken from the coupon argument but from the wallet's loaded
    // record, so that record has to be the same coupon for the text to agree with itself.
    if (WalletController *w = wallet())
        in.studentsNumber = w->friendCouponRecord().studentsNumber;
    in.downloadLink = Settings::downloadPage();
    return coupons::shareText(LanguageStore::instance().lang(), in);
}

void CouponActions::share(const QVariantMap &coupon, int dialogId)
{
    ShareLayer::instance().share(shareTextFor(coupon));
    if (dialogId > 0)
        Overlay::instance().close(dialogId);
}

void CouponActions::use(int dialogId)
{
    WalletController *w = wallet();
    CartController *cart = ControllerRegistry::instance().findOrNull<CartController>();
    if (!w || !cart)
        return;
    const QString amount = w->createdCouponAmount().value_or(QString());
    // When the remaining-amount check refuses the coupon, the dialog closes and the cart keeps its
    // present coupon values.
    if (!checkout::remainingPasses(checkout::remainingInputs(*cart), Money::parseOr0(amount))) {
        Overlay::instance().close(dialogId);
        return;
    }
    if (amount.isEmpty())
        return;
    // Discount, id and friend code describe one coupon, so they are replaced together; changing
    // one alone would leave the cart with a mixture of two.
    cart->setCouponDiscount(amount);
    cart->setCouponId(w->createdCouponId().value_or(QString()));
    cart->setFriendCouponCode(w->friendCouponRecord().code.value_or(QString()));
    Overlay::instance().close(dialogId);
}

void CouponActions::copyCode(const QString &code)
{
    // The toast depends on the share layer's answer: a result other than Copied shows nothing
    // here.
    if (ShareLayer::instance().shareText(code) == ShareLayer::Copied)
        showToast(translate(QStringLiteral("Coupon code was copied to the clipboard")));
}
