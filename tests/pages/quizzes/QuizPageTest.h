#pragma once

#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"

#include <QQuickItem>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// The quiz pages typeset formulas in web views: the engine starts before the application object.
static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// What the quiz page tests share: the stand-in, the root view in the run's
// language, and the page on top of its stack read by name.
class QuizPageTest : public QObject
{
protected:
    StandInFixture f;
    PageHarness m_page;

    QQuickItem *stack() const { return m_page.item(QStringLiteral("navigationStack")); }
    QQuickItem *page() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *item(const QString &name) const { return PageHarness::item(page(), name); }
    // Dialogs and hints lie over the stack.
    QQuickItem *overlay(const QString &name) const { return m_page.item(name); }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    static QString text(QQuickItem *i) { return i ? i->property("text").toString() : QString(); }
    // The page named `name` is on top and the stack has stopped moving.
    bool onPage(const QString &name)
    {
        return QTest::qWaitFor(
            [this, name] { return page() && page()->objectName() == name && !stack()->property("busy").toBool(); });
    }
    // A fresh data folder, the run's language, a signed-in student.
    bool signedIn()
    {
        if (!f.init())
            return false;
        LanguageStore::instance().setLang(PageHarness::lang());
        f.signIn();
        return true;
    }
    bool showRootView()
    {
        return m_page.show(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")), QSize(1280, 768));
    }
    void tearDown()
    {
        m_page.reset();
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        f.cleanup();
    }
};
