#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a course or package card shows and does, read from the record map the
// list hands the card. Prices are texts as the server sends them.
namespace cards {
// A price text that reads as 0; absent or unreadable text is not zero.
bool priceIsZero(const QVariant &text);
// "12.5" → "12.50"; a text that is no number stays as it came.
QString twoDecimals(const QString &text);
// A 0/1 field of a record map.
bool isOne(const QVariantMap &record, const char *key);
// The UI language's side of a bilingual name.
QString translatedName(const QVariant &name);
} // namespace cards

class CourseCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The chip at the end of the price line.
    enum Chip { Subscribed, Price, Free, Hidden };
    Q_ENUM(Chip)
    // What the cart button does.
    enum CartAction { Nothing, Remove, OpenPicker, Add };
    Q_ENUM(CartAction)

    explicit CourseCardRules(QObject *parent = nullptr) : QObject(parent) {}

    // Locked or blocked: the card opens the locked-course sheet and its buttons do nothing.
    Q_INVOKABLE static bool isClosed(const QVariantMap &course);
    Q_INVOKABLE static bool showsCart(const QVariantMap &course);
    Q_INVOKABLE static int chip(const QVariantMap &course);
    // The chip's text: "Subscribed", the shown price with "KD", "Free" or nothing.
    Q_INVOKABLE static QString chipText(const QVariantMap &course);
    // `price_after_discount` when present (even "0"), else `price`, with two decimals.
    Q_INVOKABLE static QString shownPrice(const QVariantMap &course);
    // The struck-through price and its percentage; on the home feed only for a course on sale.
    Q_INVOKABLE static bool showsDiscount(const QVariantMap &course, bool fromHome);
    Q_INVOKABLE static QString oldPriceText(const QVariantMap &course);
    Q_INVOKABLE static QString discountText(const QVariantMap &course);
    // The teacher chip takes a fixed width once the two names reach 18 characters.
    Q_INVOKABLE static bool teacherChipFixed(const QString &firstName, const QString &lastName);
    Q_INVOKABLE static int cartAction(const QVariantMap &course);
    // The text inside a course name's parentheses (up to the first ")", after
    // the last "(" before it); a name without them stays whole.
    Q_INVOKABLE static QString shortCourseName(const QString &name);
};

class PackageCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PackageCardRules(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static bool showsCart(const QVariantMap &package);
    // CourseCardRules::Chip; a package is never hidden.
    Q_INVOKABLE static int chip(const QVariantMap &package);
    Q_INVOKABLE static QString chipText(const QVariantMap &package);
    Q_INVOKABLE static bool showsDiscount(const QVariantMap &package);
    Q_INVOKABLE static QString oldPriceText(const QVariantMap &package);
    Q_INVOKABLE static QString discountText(const QVariantMap &package);
    // The countdown badge stands only on a package with an end date.
    Q_INVOKABLE static bool showsBadge(const QVariantMap &package);
    // Days, hours of the day and minutes of the hour, two digits each; seconds are dropped.
    Q_INVOKABLE static QStringList badgeParts(qint64 seconds);
};
