#pragma once

#include "student/cart/CartController.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The installments page ("/InstallmentsPage"): the cart's plan with an option
// selector, its installments and a pay button to checkout. It works on the
// registered cart controller (made when none is) and keeps only the selected option.
class InstallmentsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap plan READ plan NOTIFY changed)
    Q_PROPERTY(QVariantMap selectedOption READ selectedOption NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool selectorShown READ selectorShown NOTIFY changed)
    Q_PROPERTY(bool selectorDiscountShown READ selectorDiscountShown NOTIFY changed)
    Q_PROPERTY(QVariantMap payLabel READ payLabel NOTIFY changed)
public:
    explicit InstallmentsPageState(QObject *parent = nullptr);

    CartController *cart() const { return m_cart; }
    QVariantMap plan() const;
    QVariantMap selectedOption() const { return m_selected; }
    // Only the page's own start fetch shows the loading view.
    bool loading() const { return m_loading; }
    bool selectorShown() const;
    bool selectorDiscountShown() const;
    QVariantMap payLabel() const;

    // The start: the plan without an option, then its first option is the selected one.
    QCoro::Task<> start();
    // A row of the option sheet: selected at once, the plan follows without the loading view.
    QCoro::Task<> choose(int optionId);
    Q_INVOKABLE void load();
    Q_INVOKABLE void chooseOption(int optionId);
    // The option sheet; nothing with fewer than two options. The dialog's id (0: none).
    Q_INVOKABLE int openSheet();
    // A visitor signs in first; others go to checkout with the first installment's total.
    Q_INVOKABLE void pay();

Q_SIGNALS:
    void changed();

private:
    void selectFirst();
    QPointer<CartController> m_cart;
    QVariantMap m_selected;
    bool m_loading = false;
};
