#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace wallet {
// The paid pop-up of a top-up that needed no payment page.
int openPointPopUp();
// The gift pop-up with the coins won and the wizard step it leads to.
int openGiftPopUp(int coins, int nextStep);
}

// What the wallet views show, decided here so the views only draw it.
class WalletRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit WalletRules(QObject *parent = nullptr) : QObject(parent) {}

    // The short profile's balance with exactly two decimals (12.5 -> "12.50").
    Q_INVOKABLE static QString twoDecimals(const QVariant &amount);
    // "05 Mar 2024 , 3:45 PM"; empty when the text is not a date and time.
    Q_INVOKABLE static QString historyDate(const QString &text);
    // One coin task row: title, status (green, empty for none) and reward line, translated.
    // `type` "share", "profile", "instagram", "quizz"; anything else is the subscription task.
    Q_INVOKABLE static QVariantMap coinTask(const QString &type, const QVariantMap &walletCoins);
    Q_INVOKABLE static QString coinTaskTitle(const QString &type);
    // The drawer's short profile reloads (the wallet pages call it as they close).
    Q_INVOKABLE static void reloadShortProfile();
};
