/*
 * Decides what the app bars show and where their taps lead. back() and refreshRoleAndPop() keep
 * one order: a pending message bar uses up the step, otherwise the stored role is read into
 * constans() and only then does the router move. backActionFor() makes the choice from plain
 * values, and back() carries it out. The crumb taps use the position in the list to tell earlier
 * pages from the current one.
 */
#include "core/widgets/shared/AppBarRules.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Session.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"

#include <QJSEngine>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAppBar, "pexa.appbar")

AppBarRules &AppBarRules::instance()
{
    static auto *r = new AppBarRules;
    return *r;
}

AppBarRules *AppBarRules::create(QQmlEngine *, QJSEngine *)
{
    auto *r = &instance();
    QJSEngine::setObjectOwnership(r, QJSEngine::CppOwnership);
    return r;
}

// A title of 25 characters comes out as its first 20, with no mark of the cut.
QString AppBarRules::crumbTitle(const QString &title) { return title.size() > 20 ? title.left(20) : title; }
bool AppBarRules::crumbWidthLimited(const QString &value) { return value.size() > 10; }
// Compares the text as shown, so a page has to pass the translated word, not the key.
bool AppBarRules::showTitleCrumb(const QString &pre2Page) { return pre2Page != translate(QStringLiteral("chat")); }
QString AppBarRules::crumbLabel(const QString &label)
{
    // 12 characters pass whole; of 13 the first 12 are kept and the dots added.
    return label.size() > 12 ? label.left(12) + QStringLiteral("...") : label;
}
bool AppBarRules::titleWidthLimited(const QString &title) { return title.size() > 14; }

AppBarRules::BackAction AppBarRules::backActionFor(const QString &title, bool fromHomeTeacher, bool fromFav,
                                                   bool frominstall, bool backtohome, bool prePageGiven)
{
    // These two titles are settled before the other flags are looked at, so frominstall has no
    // effect on them. With backtohome set they go to the home page, but with fromHomeTeacher set
    // as well they pop.
    if (title == translate(QStringLiteral("Billing")) || title == translate(QStringLiteral("Subscriptions")))
        return !fromHomeTeacher && backtohome ? ReplaceWithHome : Pop;
    if (frominstall)
        return ResetInstallmentAndPop;
    // The teacher home is for a page that names no parent; fromFav or a given parent leads to the
    // plain pop.
    if (!fromFav && fromHomeTeacher && !prePageGiven)
        return ClearToTeacherHome;
    return Pop;
}

void AppBarRules::refreshRole()
{
    // A store that is not open yet reads as a missing key.
    int role = 0;
    if (locator().isReady<LocalStorageService>())
        role = locator().get<LocalStorageService>().getInt(QStringLiteral("role_id"), 0);
    // Written even when nothing could be read, so the role is then 0 and not the one held before.
    constans().setRoleId(role);
}

void AppBarRules::back(const QVariantMap &options)
{
    // A back step closes a message bar first, the page stays.
    if (Overlay::instance().barPending()) {
        Overlay::instance().backStep();
        return;
    }
    refreshRole();
    // An option the page left out reads as false.
    const auto flag = [&](const char *name) { return options.value(QLatin1String(name)).toBool(); };
    const QVariant prePage = options.value(QStringLiteral("prePage"));
    // A missing key or a null is no parent; an empty string is one, and it keeps backActionFor()
    // from choosing the teacher home.
    const bool prePageGiven = prePage.isValid() && !prePage.isNull();
    auto &router = Router::instance();
    switch (backActionFor(options.value(QStringLiteral("title")).toString(), flag("fromHomeTeacher"), flag("fromFav"),
                          flag("frominstall"), flag("backtohome"), prePageGiven)) {
    case ReplaceWithHome: router.offNamed(routes::home); return;
    case ClearToTeacherHome: router.offAllNamed(routes::homePageTeacher); return;
    case ResetInstallmentAndPop:
        // Directly connected slots run inside the emit, so they are done before the page is
        // popped.
        Q_EMIT leavingInstallments();
        router.back();
        return;
    case Pop: router.back(); return;
    }
}

void AppBarRules::refreshRoleAndPop()
{
    if (Overlay::instance().barPending()) {
        Overlay::instance().backStep();
        return;
    }
    refreshRole();
    Router::instance().back();
}

void AppBarRules::goHome(bool teacher)
{
    Router::instance().offAllNamed(teacher ? routes::homePageTeacher : routes::home);
}

void AppBarRules::openCart() { Router::instance().offNamed(routes::cart); }
void AppBarRules::pushCart() { Router::instance().toNamed(routes::cart); }
void AppBarRules::openTeacherChats() { Router::instance().toNamed(routes::chatPage); }

void AppBarRules::openNotifications(bool teacher)
{
    Router::instance().toNamed(routes::notificationsHistory, {{QStringLiteral("fromHomeTeacher"), teacher}});
}

bool AppBarRules::popTo(const QString &route)
{
    auto &router = Router::instance();
    // Checked before the first pop, so a route that is not in the stack costs no page.
    if (!router.names().contains(route))
        return false;
    // A back() that returns false has to end the loop, or it would not finish; the pages popped
    // until then stay popped.
    while (router.current() != route)
        if (!router.back())
            return false;
    return true;
}

void AppBarRules::crumbTapped(int index, const QVariantList &targets, int idCourses)
{
    // With 3 targets, 0 and 1 lead somewhere and 2 is the current page. An empty list gives the
    // limit -1, so any index returns here.
    if (index < 0 || index >= targets.size() - 1)
        return; // the last crumb is the current page
    const QVariant target = targets.at(index);
    if (target.typeId() == QMetaType::QString) {
        // Set before the pops, and it stays set even when the route is not found.
        constans().setCurrentCourseId(idCourses);
        if (!popTo(target.toString()))
            qCWarning(lcAppBar) << "crumb route not in the stack:" << target.toString();
        return;
    }
    const QVariantMap page = target.toMap();
    Router::instance().offNamed(page.value(QStringLiteral("page")).toString(),
                                page.value(QStringLiteral("arguments")).toMap());
}

void AppBarRules::subscriptionCrumbTapped(int index, const QStringList &targets)
{
    // Goes out for a tap on the last crumb too, before the index is checked.
    Q_EMIT subscriptionCrumbChosen();
    if (index < 0 || index >= targets.size() - 1)
        return;
    Router::instance().offNamed(targets.at(index));
}

void AppBarRules::openLevelChoice() { Session::instance().toLevelChoice(); }
