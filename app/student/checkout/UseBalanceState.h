#pragma once

#include "student/cart/CartController.h"
#include "student/checkout/UseBalanceRules.h"

#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QtQml/qqmlregistration.h>

// The balance or coins entry of checkout (UseBalanceWidget): the slider and the
// amount field kept within their limits. Every chosen amount is written into
// CartController; only the field's text is kept here.
class UseBalanceState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isBalance READ isBalance WRITE setIsBalance NOTIFY isBalanceChanged)
    Q_PROPERTY(QString fieldText READ fieldText WRITE setFieldText NOTIFY fieldTextChanged)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY isBalanceChanged)
    Q_PROPERTY(double position READ position NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(double sliderTo READ sliderTo NOTIFY changed)
    Q_PROPERTY(double stepSize READ stepSize NOTIFY changed)
    Q_PROPERTY(qint64 coinsMax READ coinsMax NOTIFY changed)
    Q_PROPERTY(QString balanceMax READ balanceMaxText NOTIFY changed)
    // The field's filter: digits and one point that read as a number, or nothing.
    Q_PROPERTY(QRegularExpression filter READ filter CONSTANT)

public:
    explicit UseBalanceState(QObject *parent = nullptr);

    bool isBalance() const { return m_isBalance; }
    void setIsBalance(bool on);
    QString fieldText() const { return m_fieldText; }
    void setFieldText(const QString &text);
    QString header() const;
    QString label() const;
    double position() const;
    QString positionText() const;
    double sliderTo() const;
    // 0: a continuous slider.
    double stepSize() const;
    qint64 coinsMax() const;
    Money balanceMax() const;
    QString balanceMaxText() const { return balanceMax().toTwoDecimals(); }

    Q_INVOKABLE void sliderStarted(double v);
    Q_INVOKABLE void sliderMoved(double v);
    Q_INVOKABLE void sliderEnded(double v);
    // The typed amount, submitted or left; the field's text is the one given.
    Q_INVOKABLE void onFieldSubmitted(const QString &text);
    // The field's filter: false keeps the previous text.
    Q_INVOKABLE static bool acceptsEdit(const QString &text) { return usebalance::acceptsEdit(text); }
    static QRegularExpression filter() { return QRegularExpression(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)?$")); }

Q_SIGNALS:
    void isBalanceChanged();
    void fieldTextChanged();
    void changed();

private:
    usebalance::Inputs inputs() const;
    // The field's text after a slider move (the display rule).
    QString displayText() const;
    void clampCoinsToMax();

    QPointer<CartController> m_cart;
    bool m_isBalance = true;
    QString m_fieldText;
};
