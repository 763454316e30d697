/*
 * Loads the whole root view and switches its language from within a page. The starting language is
 * stored, the view is shown, the router pushes the test page, and that page's pick() makes the
 * switch. checkLanguage() reads texts, direction, font and button order from the live items before
 * and after it. The slots share m_env and m_page, which are renewed or reset around each row.
 */
#include "core/entry/AppShell.h"
#include "TestEnvironment.h"

#include "core/controllers/AppController.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/WindowManager.h"

#include "PageHarness.h"

#include <QQuickItem>
#include <QtTest>

// The root view with a page of translated texts on top of the splash page:
// switching the language rebuilds the pages, flips the direction, keeps the
// navigation stack and the window title. PEXA_SCREENSHOT_DIR, when set,
// receives a picture of each language.
class TestLanguagePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The route table is a singleton that outlives the rows, so the test page is registered
        // once here and not in init().
        RouteTable::instance().add(RouteDef{QStringLiteral("/languageTest"),
                                            QUrl::fromLocalFile(QStringLiteral(PEXA_TEST_DIR "/LanguagePage.qml")),
                                            {},
                                            {}});
    }

    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        // The view goes first, so that its items do not outlive the environment they were made in.
        m_page.reset();
        m_env.reset();
    }

    void rebuildsInTheNewLanguage_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("to");
        QTest::newRow("arabic to english") << "ar"
                                           << "English"
                                           << "en";
        QTest::newRow("english to arabic") << "en" << QString::fromUtf8("العربية") << "ar";
    }

    void rebuildsInTheNewLanguage()
    {
        QFETCH(QString, from);
        QFETCH(QString, pick);
        QFETCH(QString, to);
        // The starting language is stored before the controller and the root view exist, so that
        // the first page is already built in it.
        LanguageStore::instance().setLang(from);
        ControllerRegistry::instance().put(new AppController);
        openRootView();
        // A failed QVERIFY in a helper returns only from that helper, so the caller has to ask and
        // stop by itself.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Router::instance().toNamed(QStringLiteral("/languageTest")));

        QQuickItem *page = currentPage();
        QVERIFY(page);
        checkLanguage(page, from);
        if (QTest::currentTestFailed())
            return;
        screenshot(from);

        // A QML function with untyped parameters takes QVariant arguments, so the text is passed
        // as one.
        QVERIFY(QMetaObject::invokeMethod(page, "pick", Q_ARG(QVariant, pick)));
        QQuickItem *rebuilt = currentPage();
        QVERIFY(rebuilt);
        // Only the address of the old page is used from here on, since the rebuild may have
        // deleted the item.
        QVERIFY(rebuilt != page);
        checkLanguage(rebuilt, to);
        // Splash page and test page: the rebuild must keep both levels.
        QCOMPARE(stack()->property("depth").toInt(), 2);
        QCOMPARE(m_page.view()->title(), QString::fromUtf8("PEXA | بيكسا"));
        screenshot(to);

        // The stack under the page still works.
        QVERIFY(Router::instance().back());
        QCOMPARE(stack()->property("depth").toInt(), 1);
        QVERIFY(m_page.item(QStringLiteral("splashPage")));
    }

private:
    void openRootView()
    {
        QVERIFY(m_page.show(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")), QSize(900, 520)));
        m_page.view()->setTitle(QString::fromUtf8("PEXA | بيكسا"));
        AppShell::instance().start(); // as the entry point does once the root view is complete
    }

    // Looked up on each call and not cached, so no pointer is kept across a rebuild.
    QQuickItem *stack() const { return m_page.item(QStringLiteral("navigationStack")); }
    QQuickItem *currentPage() const { return stack()->property("currentItem").value<QQuickItem *>(); }

    void checkLanguage(QQuickItem *page, const QString &language)
    {
        const bool arabic = language == QLatin1String("ar");
        auto *title = page->findChild<QQuickItem *>(QStringLiteral("title"));
        auto *description = page->findChild<QQuickItem *>(QStringLiteral("description"));
        auto *buttons = page->findChild<QQuickItem *>(QStringLiteral("buttons"));
        QVERIFY(title && description && buttons);
        // The title is compared with the lookup itself, so it follows the table; the description
        // below is spelled out, which ties the page to known text.
        QCOMPARE(title->property("text").toString(), Translation::instance().lookup("Teachers' Guide", language));
        QCOMPARE(
            description->property("text").toString(),
            arabic ? QString::fromUtf8("يمكنك هنا العثور على جميع المعلمين / المدرسين للكورسات التي قد تكون مهتمًا بها")
                   : QStringLiteral("Here you can find all instructors/teachers of courses you may be interested in"));
        QCOMPARE(buttons->property("effectiveLayoutDirection").toInt(),
                 int(arabic ? Qt::RightToLeft : Qt::LeftToRight));
        QCOMPARE(title->property("font").value<QFont>().family(),
                 arabic ? QStringLiteral("Al-Jazeera") : QStringLiteral("Nunito"));
        // The first button of the row sits at the reading start of the line.
        const auto *first = buttons->childItems().value(0);
        QVERIFY(first);
        // Read from right to left, the first child lies in the right half of the row, so the
        // expected result is simply the value of arabic.
        QTRY_COMPARE(first->x() > buttons->width() / 2, arabic); // after the row is laid out
    }

    void screenshot(const QString &language)
    {
        if (!PageHarness::screenshotsWanted())
            return;
        QTRY_VERIFY(!stack()->property("busy").toBool()); // the push has finished
        m_page.screenshot(QStringLiteral("language-%1.png").arg(language));
    }

    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
};

QTEST_MAIN(TestLanguagePage)
#include "tst_languagepage.moc"
