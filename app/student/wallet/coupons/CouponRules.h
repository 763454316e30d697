#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace coupons {
struct ShareInputs
{
    QString firstName;
    QString lastName;
    QString amount;
    QString code;
    QString studentsNumber;
    QString downloadLink;
};
// The friends-coupon invitation; English only when the stored language is exactly "en".
QString shareText(const QString &storedLang, const ShareInputs &in);
// "31/01/2027 " for a date (or date and time) text; empty for anything else.
QString expiryText(const QString &expiresAt);
} // namespace coupons

// The coupons pages' actions over the registered wallet and cart controllers.
class CouponActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit CouponActions(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString expiryText(const QString &expiresAt) { return coupons::expiryText(expiresAt); }
    // The share text for `coupon` with the student's name and the loaded coupon's students number.
    Q_INVOKABLE static QString shareTextFor(const QVariantMap &coupon);
    // Hands the text to the share layer; closes `dialogId` after it when given.
    Q_INVOKABLE static void share(const QVariantMap &coupon, int dialogId = 0);
    // The share sheet's Use: the created coupon onto the checkout when what is left allows it.
    Q_INVOKABLE static void use(int dialogId);
    // Copies the code and says so in a toast.
    Q_INVOKABLE static void copyCode(const QString &code);
};
