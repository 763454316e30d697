#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>

// How a payment starts and ends for the student: the payment page opened by
// route, the paid dialog, and the return home after it. The cart, the wallet
// and the payment page itself go through these.
namespace cart {
// Payment links the page opens: https anywhere, http on this machine only.
bool paymentLinkAllowed(const QString &link);
// The page title for a link of the link payers: "myfatoora" when the provider is named in it.
QString titleForLink(const QString &link);
// The paid dialog: the frame with the done animation around the paid body.
void showPaidDialog(bool returnHome, bool dismissible);
// The page is pushed with these arguments.
bool openPaymentPage(const QString &link, const QString &title, bool fromActive = false);
// A typed amount of dinars as a payment request sends it: at most three decimals, no
// leading or trailing zeros, no point when whole ("005" -> "5", "2.50" -> "2.5"), and "0"
// for nothing, a text that is no number, or an amount below 0.
QString requestAmount(QStringView typed);

// The return home after a paid payment page: it outlives the page, and
// "go to Subscriptions" cancels every pending one.
void scheduleHomeReturn(std::chrono::milliseconds delay);
void cancelHomeReturns();
int pendingHomeReturns();

// The paid dialog's coins line: absent → "Congratulations", 0 → none, else the number won.
struct CoinsLine
{
    bool shown = false;
    QString text;
};
CoinsLine coinsLine(const QVariant &coins);
}

// What the paid, unpaid and refund dialogs ask of C++.
class PaymentDialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PaymentDialogs(QObject *parent = nullptr) : QObject(parent) {}
    // {shown, text} of the coins line.
    Q_INVOKABLE static QVariantMap coinsLine(const QVariant &coins);
    Q_INVOKABLE static void cancelHomeReturns();
    // The refund sheet's "Yes" for one owned item: the subscriptions take it on.
    Q_INVOKABLE static void refundItem(const QString &type, qint64 id, bool isService);
};
