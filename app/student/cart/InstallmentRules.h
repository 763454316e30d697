#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the plan views show, decided here so that tests read it as tables:
// the cart's plan block (tiles, schedule, custom first amount) and the
// installments page (selector, rows, pay label). Records come as the maps
// the controller hands to QML.
namespace plan {
// "(-10.0%)": the percentage in its shortest form with at least one decimal;
// empty when it is not above 0.
QString discountText(const QString &percentage);
// The text read as a number is above 0.
bool positive(const QVariant &number);
// The tappable note beside the title: exactly one option, whose discount is the text "0".
bool declarationShown(const QVariantList &options);
// The custom first amount box: allowed by the plan, never on the first option, and
// never on a plan of one installment (its later share would divide by zero).
bool customBoxShown(const QVariant &canChoose, int index, int installmentCount);
// Placeholder rows of the schedule while an option loads.
int placeholderRows(int index);
// The amount field's filters: characters outside [0-9.] are dropped, then an
// edit that is not a decimal number keeps the previous text.
QString filterAmount(const QString &previous, const QString &edited);
QString rangeLine(const QString &min, const QString &max);
// A schedule date: "Right Now" without one, else the literal "On " and the date as sent.
QString scheduleDate(const QVariant &date);
// A total read as a number with two decimals ("12.5" -> "12.50"); other texts as sent.
QString twoDecimals(const QVariant &amount);

// The installments page.
// The first character of the text (absent: "0.0") is a digit above 0.
bool startsAbove0(const QVariant &text);
bool selectorShown(const QVariantMap &option);
bool selectorDiscountShown(const QVariantMap &option, const QVariant &planTotal);
bool rowDiscountShown(const QVariantMap &option);
// "On 2024/10/05", or "Right Now" without a date.
QString pageDate(const QVariant &date);
struct PayLabel
{
    QString p, w, a; // the three parts: "Pay" or nothing, the word, the first total
    bool empty = true;
    QString text(bool english) const;
};
PayLabel payLabel(const QVariantMap &plan, const QVariantMap &selected);
}

class InstallmentRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit InstallmentRules(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE static QString discountText(const QVariant &percentage);
    Q_INVOKABLE static bool positive(const QVariant &number) { return plan::positive(number); }
    Q_INVOKABLE static bool declarationShown(const QVariantList &options) { return plan::declarationShown(options); }
    Q_INVOKABLE static bool customBoxShown(const QVariant &canChoose, int index, int installmentCount)
    {
        return plan::customBoxShown(canChoose, index, installmentCount);
    }
    Q_INVOKABLE static int placeholderRows(int index) { return plan::placeholderRows(index); }
    Q_INVOKABLE static QString filterAmount(const QString &previous, const QString &edited)
    {
        return plan::filterAmount(previous, edited);
    }
    Q_INVOKABLE static QString rangeLine(const QVariant &min, const QVariant &max)
    {
        return plan::rangeLine(min.toString(), max.toString());
    }
    Q_INVOKABLE static QString scheduleDate(const QVariant &date) { return plan::scheduleDate(date); }
    Q_INVOKABLE static QString twoDecimals(const QVariant &amount) { return plan::twoDecimals(amount); }
    Q_INVOKABLE static bool startsAbove0(const QVariant &text) { return plan::startsAbove0(text); }
    Q_INVOKABLE static bool selectorShown(const QVariantMap &option) { return plan::selectorShown(option); }
    Q_INVOKABLE static bool selectorDiscountShown(const QVariantMap &option, const QVariant &planTotal)
    {
        return plan::selectorDiscountShown(option, planTotal);
    }
    Q_INVOKABLE static bool rowDiscountShown(const QVariantMap &option) { return plan::rowDiscountShown(option); }
    Q_INVOKABLE static QString pageDate(const QVariant &date) { return plan::pageDate(date); }
    // {p, w, a, empty, text}: text is the English one-line form.
    Q_INVOKABLE static QVariantMap payLabel(const QVariantMap &plan, const QVariantMap &selected);
};
