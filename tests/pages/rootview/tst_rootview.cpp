/*
 * Runs the library's real entry point once and lets the tests inspect the one root view it
 * produced. initTestCase() prepares the data directory and the language file, starts the
 * application and waits for the splash page; the tests after it share that window and the
 * process-wide singletons. They check the splash layout, language and font, window settings,
 * controller registration and overlay order. Nothing is reset between them, so a test that changed
 * the route or the language would affect those that follow.
 */
#include "core/controllers/AppController.h"
#include "core/controllers/DeepLinkingController.h"
#include "core/values/Constans.h"
#include "core/entry/PexaEntry.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/WindowManager.h"

#include "PageHarness.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <QtTest>

// Declared by hand with C linkage, where the linker does not compare parameter types: a change to
// the definition must be repeated here.
extern "C" bool pexa_app_main(QQuickView *view, const PexaEngineProject *project);

// The whole start-up of the application library in a real window, in the
// language given by PEXA_TEST_LANG (nothing stored when it is empty).
class TestRootView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        // Set before pexa_app_main(), so start-up already works in the temporary directory.
        qputenv("PEXA_DATA_DIR", m_dir.path().toUtf8());
        m_lang = qEnvironmentVariable("PEXA_TEST_LANG");
        if (!m_lang.isEmpty()) {
            // The file is closed at the end of this block, so the JSON is flushed to disk before
            // start-up. With "en" it holds {"lang":"en"}.
            QFile f(m_dir.filePath(QStringLiteral("language.json")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral(R"({"lang":"%1"})").arg(m_lang).toUtf8());
        }
        QQuickView *view = m_page.view();
        view->setTitle(QStringLiteral("PEXA"));
        view->setGeometry(10, 10, 1280, 720);
        PexaEngineProject project;
        QVERIFY(pexa_app_main(view, &project));
        QTRY_VERIFY(m_page.root());
        // The tests use splash() without waiting. If this wait fails, Qt Test runs none of them.
        QTRY_VERIFY(splash());
    }

    void opensOnTheSplashPage()
    {
        QQuickItem *page = splash();
        QCOMPARE(page->property("color").value<QColor>(), QColor(0x1D, 0x37, 0x7F));
        auto *box = findItem(page, QStringLiteral("splashAnimation"));
        QVERIFY(box);
        // On a page 1280 wide the box is about 142.2 wide and its centre lies at 640.
        QCOMPARE(box->width(), page->width() / 9);
        QCOMPARE(box->x() + box->width() / 2, page->width() / 2);
        QCOMPARE(Router::instance().depth(), 1);
        // The limit is exclusive: a page exactly 500 wide does not count as large.
        QCOMPARE(Constans::instance().isLargeScreen(), page->width() > 500);
        m_page.verifyNamedControls();
    }

    void directionFollowsTheLanguage()
    {
        // Anything but "en" counts as Arabic, including an empty value, so the run with nothing
        // stored checks the default language.
        const bool arabic = m_lang != QLatin1String("en");
        QObject *root = m_page.root();
        QCOMPARE(root->property("rightToLeft").toBool(), arabic);
        auto *stack = m_page.item(QStringLiteral("navigationStack"));
        QVERIFY(stack);
        const QFont font = stack->property("font").value<QFont>();
        QCOMPARE(font.family(), arabic ? QStringLiteral("Al-Jazeera") : QStringLiteral("Nunito"));
        // A page's controls and labels take it from the root.
        auto *retry = findItem(splash(), QStringLiteral("retryButton"));
        QVERIFY(retry);
        QCOMPARE(retry->property("font").value<QFont>().family(), font.family());
        auto *app = ControllerRegistry::instance().find<AppController>();
        QCOMPARE(app->appLocale(), arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        QCOMPARE(app->languageIndex(), arabic ? 1 : 0);
    }

    void theWindowIsSetUp()
    {
        // Differs from the "PEXA" given in initTestCase(), which shows that start-up sets the
        // title itself.
        QCOMPARE(m_page.view()->title(), QString::fromUtf8("PEXA | بيكسا"));
        QTRY_VERIFY(m_page.view()->isVisible());
        QVERIFY(!WindowManager::instance().isResizable());
        QVERIFY(WindowManager::instance().isMaximizable());
        // The view was given a height of 720 before start-up, so 768 does not come from this test.
        QCOMPARE(Constans::instance().windowSize(), QSize(1280, 768));
    }

    void rootControllersAreRegisteredOnce()
    {
        auto &r = ControllerRegistry::instance();
        auto *first = r.find<DeepLinkingController>();
        QVERIFY(first);
        // A second put() of the same type returns the instance already registered, not the new
        // one.
        QCOMPARE(r.put(new DeepLinkingController), first);
    }

    // Feature tours under the message bar and dialogs, short notices above everything.
    void overlayLayersAreStacked()
    {
        QQuickItem *root = m_page.root();
        // The three containers must exist already and are looked up without waiting; only their
        // contents are polled for below.
        QQuickItem *tour = findItem(root, QStringLiteral("featureTourLayer"));
        QQuickItem *overlay = findItem(root, QStringLiteral("overlayLayer"));
        QQuickItem *toast = findItem(root, QStringLiteral("toastLayer"));
        QVERIFY(tour && overlay && toast);
        QVERIFY(tour->z() < overlay->z());
        QVERIFY(overlay->z() < toast->z());
        // Built after the first frame.
        QTRY_VERIFY(findItem(tour, QStringLiteral("featureTourLayerView")));
        QTRY_VERIFY(findItem(toast, QStringLiteral("toastLayerView")));
        QTRY_VERIFY(findItem(overlay, QStringLiteral("messageBar")));
        QVERIFY(Constans::instance().cartAnimationInput()); // the root view loaded the animations
        QVERIFY(Constans::instance().favouriteOnArtboard().isValid());
    }

    void screenshot()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        m_page.shot("splash");
    }

private:
    // Null until the splash page has been created.
    QQuickItem *splash() const { return m_page.item(QStringLiteral("splashPage")); }

    // Declared before m_page and therefore destroyed after it, so the directory outlasts the view.
    QTemporaryDir m_dir;
    PageHarness m_page{PageHarness::BareWindow};
    QString m_lang;
};

QTEST_MAIN(TestRootView)
#include "tst_rootview.moc"
