/*
 * Decides what the home feed and the top sections show, and carries out a subscription card's tap.
 * Free functions compute the answers from plain values; the static HomeSectionRules methods wrap
 * them for the page, either passing its arguments on or reading the tree and positions from the
 * registered HomeController. Results go back as maps with string keys or as short action words.
 * Only openSubscription has side effects: it turns the action word into a route, a sheet or a
 * message.
 */
#include "student/home/HomeSectionRules.h"

#include "core/state/ControllerRegistry.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/widgets/Overlay.h"
#include "core/utils/Translation.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"
#include "student/subscriptions/SubscriptionsController.h"

QVariantMap HomeFeedLayout::toMap() const
{
    // The keys are plain strings, so a renamed key is not caught by the compiler where the page
    // reads it.
    return {{QStringLiteral("couponsLoading"), couponsLoading},
            {QStringLiteral("coupons"), coupons},
            {QStringLiteral("dividerAboveCoupons"), dividerAboveCoupons},
            {QStringLiteral("dividerBelowCoupons"), dividerBelowCoupons},
            {QStringLiteral("coursesLoading"), coursesLoading},
            {QStringLiteral("courses"), courses},
            {QStringLiteral("dividerAboveCourses"), dividerAboveCourses},
            {QStringLiteral("teachersLoading"), teachersLoading},
            {QStringLiteral("teachers"), teachers},
            {QStringLiteral("dividerAboveTeachers"), dividerAboveTeachers}};
}

HomeFeedLayout homeFeedLayout(const HomeFeedInput &in)
{
    // Everything starts false, so each early return below hides whatever was not set before it.
    HomeFeedLayout out;
    // The full load wins over the sections load: with both flags set, the three placeholders show.
    if (in.isLoading) {
        out.couponsLoading = out.coursesLoading = out.teachersLoading = true;
        return out;
    }
    // While only the sections load, neither placeholders nor content show.
    if (in.isSectionsLoading)
        return out;
    if (in.coupons > 0) {
        out.coupons = true;
        // Coupons get a line above when packages precede them or the level has no subjects; with
        // subjects and no packages there is none.
        out.dividerAboveCoupons = in.packages > 0 || !in.levelHasSubjects;
        out.dividerBelowCoupons = true;
    }
    if (in.courses > 0) {
        out.courses = true;
        // The coupons already draw a line below themselves, so a second one here would double it:
        // 2 coupons and 3 courses give one line between them.
        out.dividerAboveCourses = in.coupons == 0;
    }
    if (in.teachers > 0) {
        out.teachers = true;
        // Courses draw no line below, so teachers add their own after them. Without courses, the
        // line appears only if coupons and packages are missing too and the level has subjects: 0
        // courses with 2 coupons gives false, as the coupons' lower line is already there.
        out.dividerAboveTeachers =
            in.courses > 0 || (in.coupons == 0 && in.packages == 0 && in.courses == 0 && in.levelHasSubjects);
    }
    return out;
}

bool levelHasSubjects(const QList<models::category::Sections> &sections, int first, int second)
{
    if (first < 0 || first >= sections.size())
        return false;
    const auto &seconds = sections[first].secondCategories;
    if (second < 0 || second >= seconds.size())
        return false;
    // An absent list and an empty one both count as no subjects.
    return seconds[second].thirdCategories && !seconds[second].thirdCategories->isEmpty();
}

QVariantMap HomeSectionRules::layout(bool isLoading, bool isSectionsLoading, int coupons, int courses, int teachers,
                                     int packages, bool levelHasSubjects)
{
    // The values fill HomeFeedInput by position, so their order must match its fields; swapping
    // two of the counts would still compile.
    return homeFeedLayout({isLoading, isSectionsLoading, coupons, courses, teachers, packages, levelHasSubjects})
        .toMap();
}

bool HomeSectionRules::chosenLevelHasSubjects()
{
    auto *home = ControllerRegistry::instance().findOrNull<HomeController>();
    // Without a registered HomeController the answer is false.
    return home && levelHasSubjects(home->sections(), home->firstLevelIndex(), home->secondLevelIndex());
}

// ---- Top sections ----

QVariantMap BillingLine::toMap() const
{
    return {{QStringLiteral("shown"), shown},
            {QStringLiteral("box"), box},
            {QStringLiteral("colour"), colour},
            {QStringLiteral("tab"), tab}};
}

// Maps the billing status to a line: an empty status or a loading home hides it, and a version
// that is not live shows it without the box and with tab 0.
BillingLine billingLine(bool homeLoading, const QString &status, const QString &color, int toDebt, bool isLive)
{
    BillingLine out;
    if (homeLoading || status.isEmpty())
        return out;
    out.shown = true;
    out.box = isLive;
    // A colour other than the exact words "green" and "red" becomes orange, the empty string
    // included.
    out.colour = color == QLatin1String("green") ? QStringLiteral("green")
                 : color == QLatin1String("red") ? QStringLiteral("red")
                                                 : QStringLiteral("orange");
    // 1 is the debts tab, 2 the upcoming one.
    out.tab = isLive ? (toDebt == 1 ? 1 : 2) : 0;
    return out;
}

bool packagesDivider(const QList<models::category::Sections> &sections, int first, int second)
{
    if (first < 0 || first >= sections.size())
        return false;
    const auto &seconds = sections[first].secondCategories;
    if (second < 0 || second >= seconds.size())
        return false;
    // A single subject gives no divider here, although levelHasSubjects is true for it.
    return seconds[second].thirdCategories && seconds[second].thirdCategories->size() > 1;
}

QString subscriptionTap(const QString &modelType, int isLocked, int isBlocked)
{
    // A non-zero flag takes the card out of the normal opening path. Blocked is tested before
    // locked, so a card with both at 1 goes to billing.
    if (isBlocked != 0 || isLocked != 0) {
        if (isBlocked == 1)
            return QStringLiteral("billing");
        if (isLocked == 1)
            return modelType == QLatin1String("Course") ? QStringLiteral("locked") : QStringLiteral("lockedMessage");
        // Flags other than 0 and 1 end here: isLocked 2 with isBlocked 0 gives an empty action,
        // and the tap does nothing.
        return {};
    }
    if (modelType == QLatin1String("Course"))
        return QStringLiteral("course");
    if (modelType == QLatin1String("ClassCourse"))
        return QStringLiteral("lecture");
    return {};
}

QString billingText(const QString &statusWord, const QString &amount, const QString &currency)
{
    // An amount of blanks alone counts as no amount.
    const QString sum = amount.trimmed();
    if (sum.isEmpty())
        return statusWord;
    // U+2066 and U+2069 isolate the amount and currency as one left-to-right run, so right-to-left
    // text around them cannot reorder the two. "Due", " 50 " and "EGP" give "Due 50 EGP" with the
    // marks around "50 EGP".
    return statusWord + QLatin1Char(' ') + QChar(0x2066) + sum + QLatin1Char(' ') + currency + QChar(0x2069);
}

QString HomeSectionRules::billingLineText(const QString &statusWord, const QString &amount, const QString &currency)
{
    return billingText(statusWord, amount, currency);
}

QVariantMap HomeSectionRules::billing(bool homeLoading, const QString &status, const QString &color, int toDebt,
                                      bool isLive)
{
    return billingLine(homeLoading, status, color, toDebt, isLive).toMap();
}

bool HomeSectionRules::chosenLevelPackagesDivider()
{
    auto *home = ControllerRegistry::instance().findOrNull<HomeController>();
    return home && packagesDivider(home->sections(), home->firstLevelIndex(), home->secondLevelIndex());
}

QString HomeSectionRules::subscriptionAction(const QString &modelType, int isLocked, int isBlocked)
{
    return subscriptionTap(modelType, isLocked, isBlocked);
}

void HomeSectionRules::openSubscription(const QVariantMap &subscription)
{
    // A missing key reads as an empty string or 0, so a card without flags counts as neither
    // locked nor blocked, and one without a model type does nothing.
    const QString action = subscriptionTap(subscription.value(QStringLiteral("model_type")).toString(),
                                           subscription.value(QStringLiteral("is_locked")).toInt(),
                                           subscription.value(QStringLiteral("is_blocked")).toInt());
    const qint64 id = subscription.value(QStringLiteral("model_id")).toLongLong();
    auto &reg = ControllerRegistry::instance();
    if (action == QLatin1String("billing")) {
        // Tab 1 is the debts tab, as in billingLine.
        Router::instance().toNamed(routes::billing, {{QStringLiteral("tab"), 1}});
    } else if (action == QLatin1String("locked")) {
        // Must come before the lookup below, which does not create the controller itself.
        SubscriptionsControllerBinding::dependencies();
        // The locked-course sheet comes with the catalogue cards' controller operations.
        if (auto *subs = reg.findOrNull<SubscriptionsController>())
            QMetaObject::invokeMethod(subs, "showLockedCourse", Q_ARG(qint64, id));
    } else if (action == QLatin1String("lockedMessage")) {
        showCustomSnackBar(
            Translation::instance().t(QStringLiteral("sorry, this course is locked ,complete the friend coupon")));
    } else if (action == QLatin1String("course")) {
        Router::instance().toNamed(routes::courseDetails, {{QStringLiteral("id"), id},
                                                           {QStringLiteral("fromSeeAll"), false},
                                                           {QStringLiteral("subCourseId"), -1},
                                                           {QStringLiteral("lectureId"), -1}});
        // Looked up after the navigation call and skipped when no course controller is registered.
        if (auto *course = reg.findOrNull<CourseController>())
            course->setIsLoading(true);
    } else if (action == QLatin1String("lecture")) {
        // For a lecture card the model id is the lecture's, so it goes into lectureId and no
        // course id is passed.
        Router::instance().toNamed(routes::courseDetails,
                                   {{QStringLiteral("fromSeeAll"), false}, {QStringLiteral("lectureId"), id}});
    }
}
