#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the side drawer shows, from the short profile and the app-wide flags.
class DrawerRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit DrawerRules(QObject *parent = nullptr) : QObject(parent) {}

    struct Entry
    {
        QString title; // translation key
        QString icon;
        QString route;
    };
    static QList<Entry> entryList(bool signedIn, bool live, bool after411);
    // The entry tiles as maps: title, icon, route.
    Q_INVOKABLE static QVariantList entries(bool signedIn, bool live, bool after411);
    // "green", "red", else "orange" (absent and unknown values too).
    Q_INVOKABLE static QString statusColour(const QVariant &colour);
    // The billing tab of the status box: 1 (debts) when to_debt is 1, else 2 (upcoming).
    Q_INVOKABLE static int billingTab(const QVariant &toDebt);
    // Signed in means the short profile has an id.
    Q_INVOKABLE static bool signedIn(const QVariantMap &shortProfile);
};
