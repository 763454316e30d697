#pragma once

#include "models/CategoryModels.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the home feed's coupons, courses and teachers sections show, from plain inputs.
struct HomeFeedInput
{
    bool isLoading = false;
    bool isSectionsLoading = false;
    int coupons = 0;
    int courses = 0;
    int teachers = 0;
    int packages = 0;
    bool levelHasSubjects = false; // the chosen second level has third-level categories
};

struct HomeFeedLayout
{
    bool couponsLoading = false;
    bool coupons = false;
    bool dividerAboveCoupons = false;
    bool dividerBelowCoupons = false;
    bool coursesLoading = false;
    bool courses = false;
    bool dividerAboveCourses = false;
    bool teachersLoading = false;
    bool teachers = false;
    bool dividerAboveTeachers = false;

    QVariantMap toMap() const;
};

HomeFeedLayout homeFeedLayout(const HomeFeedInput &in);
// A level the tree does not hold counts as having no subjects.
bool levelHasSubjects(const QList<models::category::Sections> &sections, int first, int second);

// The top sections: billing line, subscriptions, slides and packages.
struct BillingLine
{
    bool shown = false; // the divider and the tappable area
    bool box = false;   // the framed text (live version only)
    QString colour;     // "green", "orange" or "red" (the theme's status colours)
    int tab = 0;        // "/Billing" argument of a tap; 0: the tap does nothing
    QVariantMap toMap() const;
};
BillingLine billingLine(bool homeLoading, const QString &status, const QString &color, int toDebt, bool isLive);
// The line's text from the translated status and currency: the word, a blank, then the amount and
// the currency kept together left to right; the word alone when the reply carries no amount.
QString billingText(const QString &statusWord, const QString &amount, const QString &currency);
// A divider above the packages when the chosen second level has more than one subject.
bool packagesDivider(const QList<models::category::Sections> &sections, int first, int second);
// What a subscription card's tap does: "billing", "locked", "lockedMessage", "course", "lecture" or "".
QString subscriptionTap(const QString &modelType, int isLocked, int isBlocked);

// The rules for the page: it passes what it reads from HomeController.
class HomeSectionRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit HomeSectionRules(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE static QVariantMap layout(bool isLoading, bool isSectionsLoading, int coupons, int courses,
                                          int teachers, int packages, bool levelHasSubjects);
    // Over HomeController's tree and chosen positions.
    Q_INVOKABLE static bool chosenLevelHasSubjects();
    // The top sections.
    Q_INVOKABLE static QVariantMap billing(bool homeLoading, const QString &status, const QString &color, int toDebt,
                                           bool isLive);
    Q_INVOKABLE static QString billingLineText(const QString &statusWord, const QString &amount,
                                               const QString &currency);
    Q_INVOKABLE static bool chosenLevelPackagesDivider();
    Q_INVOKABLE static QString subscriptionAction(const QString &modelType, int isLocked, int isBlocked);
    // Runs a subscription card's tap.
    Q_INVOKABLE static void openSubscription(const QVariantMap &subscription);
};
