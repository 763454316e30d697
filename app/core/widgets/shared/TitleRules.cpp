/*
 * Decides how a section title row looks and where its link goes. The static rules depend on their
 * arguments, plus the current language for the texts, so QML can call them in any order. openLink
 * is where a decision becomes navigation: linkFor picks the target, then the router opens the
 * matching route with the arguments that page needs. All QML use goes through one shared instance.
 */
#include "core/widgets/shared/TitleRules.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"

#include <QHash>
#include <QJSEngine>

TitleRules &TitleRules::instance()
{
    static auto *r = new TitleRules;
    return *r;
}

TitleRules *TitleRules::create(QQmlEngine *, QJSEngine *)
{
    auto *r = &instance();
    // The object lives until the process ends and C++ code may hold it too, so the QML engine must
    // not collect it.
    QJSEngine::setObjectOwnership(r, QJSEngine::CppOwnership);
    return r;
}

int TitleRules::layout(bool fromCart, const QString &translatedTitle)
{
    if (fromCart && translatedTitle.size() < 15)
        return LayoutA;
    // Both comparisons are strict, so a title of exactly 15 characters falls through to LayoutC
    // even in the cart.
    if (fromCart && translatedTitle.size() > 15)
        return LayoutB;
    return LayoutC;
}

bool TitleRules::linkPresent(bool fromCart, bool seeAll) { return !fromCart && !seeAll; }

QString TitleRules::linkText(bool empty, bool isCourse)
{
    if (!empty)
        return translate(QStringLiteral("See All"));
    return QStringLiteral("+ ")
           + translate(isCourse ? QStringLiteral("New course") : QStringLiteral("New active class"));
}

// The first test that matches wins. A subscription row ignores the other three flags, and a
// student's row ignores empty and isCourse. A teacher with an empty section that is not for
// courses reaches OpenNewActiveCourse.
int TitleRules::linkFor(bool isSubscription, bool teacher, bool empty, bool isCourse)
{
    if (isSubscription)
        return OpenSubscriptions;
    if (!teacher)
        return OpenSeeAll;
    if (!empty)
        return OpenSeeAllTeacher;
    return isCourse ? OpenNewCourse : OpenNewActiveCourse;
}

bool TitleRules::showHomeHelp(bool fromHome, const QVariant &description, bool teacher)
{
    const bool unset = !description.isValid() || description.isNull();
    return fromHome && (unset || !description.toString().isEmpty()) && !teacher;
}

// Unlike the home help, an unset description hides this icon; only a non-empty text shows it.
bool TitleRules::showDescriptionHelp(bool withdes, const QVariant &description)
{
    return withdes && description.isValid() && !description.isNull() && !description.toString().isEmpty();
}

QString TitleRules::getDescription(const QString &title)
{
    // Keys are exact, case-sensitive, untranslated titles; the values are translation keys, not
    // finished texts. Two titles share one description.
    static const QHash<QString, QString> keys{
        {QStringLiteral("Courses"), QStringLiteral("Recommended Courses des")},
        {QStringLiteral("Recommended Courses"), QStringLiteral("Recommended Courses des")},
        {QStringLiteral("Teachers' Guide"), QStringLiteral("Teachers' Guide des")},
        {QStringLiteral("Previous Debts"), QStringLiteral("Previous Debts des")},
        {QStringLiteral("Services"), QStringLiteral("Services des")},
        {QStringLiteral("Sub-Courses"), QStringLiteral("Sub-Courses des")},
        {QStringLiteral("Lectures"), QStringLiteral("Lectures des")},
        {QStringLiteral("My Subscriptions"),
         QStringLiteral("In this section you will find all course material that you have already subscribed in")},
        {QStringLiteral("Packages"),
         QStringLiteral("Here you will find all offers and packages related to your courses. Do not miss the chance "
                        "to subscribe in a package before the timers end!")},
    };
    const auto it = keys.constFind(title);
    return it == keys.constEnd() ? QString() : translate(*it);
}

QString TitleRules::homeHelpTitle(const QString &translatedTitle)
{
    if (getLanguage() == QLatin1String("en"))
        return QStringLiteral("What is the ") + translatedTitle + QStringLiteral(" section ?");
    // The Arabic literals are UTF-8 bytes, so they are decoded with fromUtf8. Every language other
    // than "en" gets this wording.
    return QString::fromUtf8("ما هو قسم ") + translatedTitle + QString::fromUtf8(" ؟");
}

int TitleRules::openLink(const QString &title, bool isSubscription, bool teacher, bool empty, bool isCourse,
                         bool isPackages, bool isCourseActive)
{
    auto &router = Router::instance();
    const QVariantMap createArgs{{QStringLiteral("arguments"), QVariantList{true}}};
    bool opened = false;
    bool seeAll = false;
    switch (linkFor(isSubscription, teacher, empty, isCourse)) {
    case OpenSubscriptions: opened = router.toNamed(routes::subscriptions); break;
    case OpenSeeAll:
        opened = router.toNamed(routes::seeAll, {{QStringLiteral("title"), title},
                                                 {QStringLiteral("isCourse"), isCourse},
                                                 {QStringLiteral("isPackages"), isPackages}});
        seeAll = true;
        break;
    case OpenSeeAllTeacher:
        opened = router.toNamed(routes::seeAllTeacher,
                                {{QStringLiteral("title"), title}, {QStringLiteral("isCourseActive"), isCourseActive}});
        break;
    case OpenNewCourse: opened = router.toNamed(routes::newCourse, createArgs); break;
    case OpenNewActiveCourse: opened = router.toNamed(routes::newActiveCourse, createArgs); break;
    }
    // Only a student see-all page that really opened reports a depth. Other targets, and a failed
    // open, give 0, which the caller reads as nothing to wait for.
    return opened && seeAll ? router.depth() : 0;
}

void TitleRules::openNewActiveCourse()
{
    Router::instance().toNamed(routes::newActiveCourse, {{QStringLiteral("arguments"), QVariantList{true}}});
}
