#pragma once

#include "student/catalogue/CardRules.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the notes store's course and package cards show, from the record maps
// the lists hand them. Prices are texts as the server sends them; the money
// text has two decimals, a space and the translated "KD".
class NotesCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The home cards' chip kinds, so that their PriceChip draws the pills.
    enum Pill { Subscribed = CourseCardRules::Subscribed, Price = CourseCardRules::Price, Free = CourseCardRules::Free };
    Q_ENUM(Pill)
    // What a note's tick does when changed.
    enum TickAction { Nothing, Add, Remove };
    Q_ENUM(TickAction)

    explicit NotesCardRules(QObject *parent = nullptr) : QObject(parent) {}

    // "12.50 KD"; a missing price reads "0.00", a text that is no number is shown as sent.
    Q_INVOKABLE static QString moneyText(const QVariant &price);

    // ---- course card ----
    Q_INVOKABLE static bool showsWholeCourse(const QVariantMap &course);
    // The struck price and "(-n%)": a course on sale, not bought.
    Q_INVOKABLE static bool courseShowsDiscount(const QVariantMap &course);
    Q_INVOKABLE static QString courseOldPrice(const QVariantMap &course);
    Q_INVOKABLE static QString discountText(const QVariantMap &record);
    Q_INVOKABLE static int coursePill(const QVariantMap &course);
    Q_INVOKABLE static QString coursePillText(const QVariantMap &course);
    Q_INVOKABLE static bool showsCourseTick(const QVariantMap &course);
    Q_INVOKABLE static bool courseTicked(const QVariantMap &course);

    // ---- a note of a course; `withCourse` is its inCartWithCourse ----
    Q_INVOKABLE static int notePill(const QVariantMap &note);
    Q_INVOKABLE static QString notePillText(const QVariantMap &note);
    Q_INVOKABLE static bool showsNoteTick(const QVariantMap &note);
    Q_INVOKABLE static bool noteTicked(const QVariantMap &note, int withCourse);
    // Drawn pale and inert: the note is in the cart with its whole course.
    Q_INVOKABLE static bool notePale(int withCourse);
    Q_INVOKABLE static int noteTickAction(const QVariantMap &note, int withCourse);

    // ---- package card ----
    Q_INVOKABLE static bool packageShowsDiscount(const QVariantMap &package);
    Q_INVOKABLE static QString packageOldPrice(const QVariantMap &package);
    Q_INVOKABLE static int packagePill(const QVariantMap &package);
    Q_INVOKABLE static QString packagePillText(const QVariantMap &package);
    Q_INVOKABLE static bool showsSelector(const QVariantMap &package);
    Q_INVOKABLE static bool selectorOn(const QVariantMap &package);

    // ---- details dialog ----
    Q_INVOKABLE static QString detailsCartLabel(const QVariantMap &package);
    Q_INVOKABLE static bool detailsCartActive(const QVariantMap &package);

    // The translated text of a pill.
    Q_INVOKABLE static QString pillText(int pill, const QString &price);
    // The amount a price pill shows, without the currency word (the chip adds it).
    Q_INVOKABLE static QString amount(const QVariant &price);
    Q_INVOKABLE static QString coursePillAmount(const QVariantMap &course);
    Q_INVOKABLE static QString notePillAmount(const QVariantMap &note);
    Q_INVOKABLE static QString packagePillAmount(const QVariantMap &package);
};
