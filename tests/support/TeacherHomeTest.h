#pragma once

#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/forms/NewCourseController.h"
#include "teacher/home/HomeTeacherController.h"

#include <QObject>
#include <QQuickItem>
#include <QSize>
#include <QUrl>
#include <QtTest>

// The base of the page tests that run the whole app from the signed-in demo
// teacher's home (201) over the stand-in: the start and end steps they share,
// in pieces so a test puts its own steps between them, and the lookups on the
// page the navigation stack shows.
class TeacherHomeTest : public QObject
{
protected:
    StandInFixture f;
    PageHarness m_page;

    // A fresh fixture in the run's language; false when the stand-in kept the last test's scripts.
    bool begin()
    {
        if (!f.init())
            return false;
        LanguageStore::instance().setLang(PageHarness::lang());
        AppShell::instance().notifyLanguageChanged();
        return true;
    }
    void signInTeacher() { f.signIn(QStringLiteral("teacher-token-201"), 2); }
    // The start-up registers it in the app.
    MyDrawerController *putDrawer() { return ControllerRegistry::instance().put(new MyDrawerController); }
    bool showApp(QSize size = QSize(1280, 768))
    {
        return m_page.show(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")), size);
    }
    static bool toHome() { return Router::instance().offAllNamed(routes::homePageTeacher); }
    // All of the above in order: the app shown, the home asked for.
    bool beginAtHome()
    {
        if (!begin())
            return false;
        signInTeacher();
        putDrawer();
        return showApp() && toHome();
    }
    // For tests that start later: the teacher (with the id the store keeps) signed in and the home reached.
    void start(QSize size = QSize(1280, 768))
    {
        signInTeacher();
        f.storage().saveToDisk("myId", 201);
        QVERIFY(showApp(size));
        QVERIFY(toHome());
        QVERIFY(reached("homePageTeacher"));
    }
    // The window closed, the controllers dropped and the router as at a start.
    void closeApp()
    {
        m_page.reset();
        ControllerRegistry::instance().clear();
        Router::instance().reset();
    }
    void end()
    {
        closeApp();
        f.cleanup();
    }

    QQuickItem *stack() const { return m_page.item(QStringLiteral("navigationStack")); }
    QQuickItem *page() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const QString &name) const { return page() ? PageHarness::item(page(), name) : nullptr; }
    QList<QQuickItem *> shownNamed(const QString &name) const { return shownItemsNamed(page(), name); }
    QObject *pageState() const { return page()->property("pageState").value<QObject *>(); }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    static QString text(QQuickItem *i) { return i ? i->property("text").toString() : QString(); }
    bool en() const { return PageHarness::lang() == QLatin1String("en"); }
    HomeTeacherController *home() const { return ControllerRegistry::instance().findOrNull<HomeTeacherController>(); }
    CourseTeacherController *tree() const
    {
        return ControllerRegistry::instance().findOrNull<CourseTeacherController>();
    }
    NewCourseController *form() const { return ControllerRegistry::instance().findOrNull<NewCourseController>(); }

    // The page named so is on top and the stack has stopped moving.
    bool reached(const QString &objectName)
    {
        return QTest::qWaitFor(
            [&] { return page() && page()->objectName() == objectName && !stack()->property("busy").toBool(); });
    }
    // The shown course card of this id.
    QQuickItem *courseCard(int id) const
    {
        for (QQuickItem *card : shownItemsNamed(page(), "courseTeacherCard"))
            if (card->property("record").toMap().value("id").toInt() == id)
                return card;
        return nullptr;
    }
    // The value of a course or sub-course figure.
    QString figure(const QString &name) const
    {
        QQuickItem *f = item(name);
        const char *value = name == QLatin1String("subscribersFigure") ? "figureLinkValue" : "figureValue";
        return text(PageHarness::item(f, QLatin1String(value)));
    }
    // The texts named so start on the reading side of what holds them.
    QStringList readingSideFaults(QQuickItem *from, const QString &name) const
    {
        QStringList out;
        for (QQuickItem *t : shownItemsNamed(from, name))
            if (const QString fault = readingSideFault(t, t->parentItem(), !en()); !fault.isEmpty())
                out << name + ": " + fault;
        return out;
    }
};
