#pragma once

#include "core/utils/Money.h"
#include "student/cart/CartController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// "/InstallmentPay": chosen invoices paid with optional wallet balance. Every
// amount lives in the cart controller; the page keeps the amount due and the ids.
class InstallmentPayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(CartController *cart READ cart CONSTANT)
    Q_PROPERTY(Money amountDue READ amountDue NOTIFY argumentsChanged)
    Q_PROPERTY(QString amountDueText READ amountDueText NOTIFY argumentsChanged)
    Q_PROPERTY(QString balanceChip READ balanceChip NOTIFY amountsChanged)
    Q_PROPERTY(QString payNowText READ payNowText NOTIFY amountsChanged)

public:
    explicit InstallmentPayState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments; }
    // Opening: the checkout amounts reset, the amount due taken and made the
    // amount to pay, the debts set to 0 (the balance limit is the amount due).
    void setArguments(const QVariantMap &arguments);
    CartController *cart() const { return m_cart; }
    Money amountDue() const { return m_amountDue; }
    QList<qint64> paymentIds() const { return m_ids; }

    QString amountDueText() const;
    // "- 1.50 KD" unless the balance used is exactly "0.00".
    QString balanceChip() const;
    // rd(due − rd(balance)) with " KD".
    QString payNowText() const;

    // After the first frame: the balance, then the coins (for the coin rate).
    QCoro::Task<> loadBalance();
    Q_INVOKABLE void load();
    Q_INVOKABLE void toggleBalance();
    // "Proceed to Payment"; a press while a payment runs does nothing.
    Q_INVOKABLE void pay();

Q_SIGNALS:
    void argumentsChanged();
    void amountsChanged();

private:
    QPointer<CartController> m_cart;
    QVariantMap m_arguments;
    Money m_amountDue;
    QList<qint64> m_ids;
};
