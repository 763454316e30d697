#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The rules of the app bars: crumb and title limits, the back actions, the
// home icon and the crumb taps. Pages pass their bar's arguments; the bars
// only lay out what these return.
class AppBarRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum BackAction { Pop, ReplaceWithHome, ResetInstallmentAndPop, ClearToTeacherHome };
    Q_ENUM(BackAction)

    static AppBarRules &instance();
    static AppBarRules *create(QQmlEngine *, QJSEngine *);

    // Page app bar: the title crumb keeps 20 characters; a crumb value longer
    // than 10 characters is held to a width.
    Q_INVOKABLE static QString crumbTitle(const QString &title);
    Q_INVOKABLE static bool crumbWidthLimited(const QString &value);
    // No title crumb under the "chat" parent.
    Q_INVOKABLE static bool showTitleCrumb(const QString &pre2Page);
    // Crumb app bars: a label keeps 12 characters and "..."; a title longer
    // than 14 characters is held to a width (and takes the long style).
    Q_INVOKABLE static QString crumbLabel(const QString &label);
    Q_INVOKABLE static bool titleWidthLimited(const QString &title);

    // The page app bar's back decision. `prePageGiven` is false only when the
    // page passed no parent at all (an empty one counts as given).
    static BackAction backActionFor(const QString &title, bool fromHomeTeacher, bool fromFav, bool frominstall,
                                    bool backtohome, bool prePageGiven);

    // The page app bar's back arrow. Options: title, fromHomeTeacher, fromFav,
    // frominstall, backtohome, and prePage (absent when the page gave none).
    Q_INVOKABLE void back(const QVariantMap &options);
    // The crumb bars' back arrow: the stored role, then a pop.
    Q_INVOKABLE void refreshRoleAndPop();
    Q_INVOKABLE void refreshRole();

    // Home icon: the whole stack becomes the teacher or the student home.
    Q_INVOKABLE void goHome(bool teacher);
    // The cart takes the current page's place.
    Q_INVOKABLE void openCart();
    Q_INVOKABLE void openNotifications(bool teacher);
    Q_INVOKABLE void pushCart();
    Q_INVOKABLE void openTeacherChats();

    // A crumb of the crumb app bar: a route name is popped back to (after
    // making `idCourses` the current course); a {page, arguments} map takes
    // the current page's place. The last crumb is the current page.
    Q_INVOKABLE void crumbTapped(int index, const QVariantList &targets, int idCourses);
    // The subscriptions variant: route names opened in place of the current page.
    Q_INVOKABLE void subscriptionCrumbTapped(int index, const QStringList &targets);
    // The "/ ..." crumb: back to the level choice with an empty category tree.
    Q_INVOKABLE void openLevelChoice();

    // Pops until `route` is on top; nothing when it is not in the stack.
    static bool popTo(const QString &route);

Q_SIGNALS:
    // The installments page's back arrow, before the pop: a payment of
    // selected invoices that is running stops and its total returns to 0.
    void leavingInstallments();
    // A crumb of the subscriptions bar was tapped: the course pages show loading.
    void subscriptionCrumbChosen();

private:
    AppBarRules() = default;
};
