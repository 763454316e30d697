#pragma once

#include "student/catalogue/CardRoles.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The card decisions QML asks for beside the rows' roles (student/catalogue/CardRoles.h):
// the chip and cart-action numbers, the teacher chip width, a short course name
// and the countdown badge's parts.
class CourseCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The chip at the end of the price line (a row's `chip`).
    enum Chip {
        Subscribed = cardroles::Subscribed,
        Price = cardroles::Price,
        Free = cardroles::Free,
        Hidden = cardroles::Hidden
    };
    Q_ENUM(Chip)
    // What the cart button does (a course row's `cartAction`).
    enum CartAction {
        Nothing = cardroles::Nothing,
        Remove = cardroles::Remove,
        OpenPicker = cardroles::OpenPicker,
        Add = cardroles::Add
    };
    Q_ENUM(CartAction)

    explicit CourseCardRules(QObject *parent = nullptr) : QObject(parent) {}

    // The teacher chip takes a fixed width once the two names reach 18 characters.
    Q_INVOKABLE static bool teacherChipFixed(const QString &firstName, const QString &lastName);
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

    // Days, hours of the day and minutes of the hour, two digits each; seconds are dropped.
    Q_INVOKABLE static QStringList badgeParts(qint64 seconds);
};
