#include "../../service/network/NetworkFixture.h"
#include "DevServerProcess.h"
#include "QuickItems.h"
#include "TestEnvironment.h"

#include "core/pages/Initial/SplashState.h"
#include "core/services/NetworkService.h"
#include "core/widgets/Overlay.h"

#include "core/Controller/MainController.h"
#include "core/constatns/Constans.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/shared/EngineSetup.h"
#include "student/home/HomeController.h"

#include <QDesktopServices>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// The update page in a real window, in the language of PEXA_TEST_LANG.
class TestVersioning : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void captureUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.start()); }

    void init()
    {
        m_lang = qEnvironmentVariable("PEXA_TEST_LANG", QStringLiteral("ar"));
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(m_lang);
        m_main = ControllerRegistry::instance().put(new MainController);
        m_home = ControllerRegistry::instance().put(new HomeController);
        m_opened.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "captureUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "captureUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "captureUrl");
    }

    void cleanup()
    {
        for (const char *s : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(s));
        m_view.reset();
        m_env.reset();
    }

    void page_data()
    {
        QTest::addColumn<int>("required");
        QTest::addColumn<bool>("levels");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("afterSkip"); // empty: no skip
        QTest::newRow("compulsory") << 1 << true << 3 << "";
        QTest::newRow("optional, student") << 0 << true << 3 << "/home";
        QTest::newRow("optional, teacher") << 0 << true << 2 << "/HomePageTeacher";
        QTest::newRow("optional, first start") << 0 << false << 0 << "/InitialSettings";
    }

    void page()
    {
        QFETCH(int, required);
        QFETCH(bool, levels);
        QFETCH(int, role);
        QFETCH(QString, afterSkip);
        setRecord(required, "https://downloads.example.com/pexa.exe");
        constans().setRoleId(role);
        if (levels) {
            for (auto *s : {&constans().sectionData, &constans().unvData, &constans().subjectData})
                *s = models::profile::SelectedSections{Name{QStringLiteral("أ"), QStringLiteral("A")}, 1};
        }
        show();
        QCOMPARE(find("updateTitle")->property("text").toString(), translate("UpdateApplicationNow"));
        QCOMPARE(find("updateSubtitle")->property("text").toString(), translate("newReleaseIsWaitingForYou"));
        QQuickItem *skip = find("skipButton");
        QCOMPARE(skip->isVisible(), !afterSkip.isEmpty());
        QCOMPARE(skip->property("text").toString(), translate("Skip"));
        expectNamedControls();

        click(find("downloadButton"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://downloads.example.com/pexa.exe")});
        QCOMPARE(Router::instance().current(), QString()); // the page stays

        screenshot(QStringLiteral("versioning-%1-%2.png").arg(afterSkip.isEmpty() ? "no-skip" : "skip", m_lang),
                   QTest::currentDataTag() == QLatin1String("compulsory") || QTest::currentDataTag() == QLatin1String("optional, student"));

        if (afterSkip.isEmpty()) {
            m_main->skipUpdate(); // refused for a compulsory update
            QCOMPARE(Router::instance().current(), QString());
            return;
        }
        click(skip);
        QCOMPARE(Router::instance().current(), afterSkip);
    }

    void onlyWebAddressesAreOpened_data()
    {
        QTest::addColumn<QJsonValue>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << QJsonValue("http://downloads.example.com/pexa.exe") << true;
        QTest::newRow("local file") << QJsonValue("file:///etc/passwd") << false;
        QTest::newRow("script") << QJsonValue("javascript:alert(1)") << false;
        QTest::newRow("not a text") << QJsonValue(5) << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }

    void onlyWebAddressesAreOpened()
    {
        QFETCH(QJsonValue, link);
        QFETCH(bool, opened);
        setRecord(0, link);
        QCOMPARE(m_main->openDownloadLink(), opened);
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
    }

    // A failed decision stays on the splash page with a visible "Try again" and says what failed.
    void splashOffersRetry()
    {
        m_env->openStore();
        QVERIFY(m_server.reset());
        constans().setBaseUrl(m_server.restRoot());
        NetworkService::setRetryWait([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
        ControllerRegistry::instance().put(new ConnectionManagerController(&m_source));
        Overlay::instance().reset();
        QVERIFY(m_server.script(QJsonObject{{"path", "version"}, {"status", 200}, {"raw", R"({"success":true,"data":{}})"}}));
        show(QStringLiteral("qrc:/qt/qml/Pexa/core/pages/Initial/Splash.qml"));
        QQuickItem *retry = find("retryButton");
        QVERIFY(retry);
        QVERIFY(!retry->isVisible());

        QVERIFY(!QCoro::waitFor(SplashState::decide(SplashState::appearance())));
        QVERIFY(retry->isVisible());
        QCOMPARE(Overlay::instance().barText(), translate("startupBadReply"));
        expectNamedControls();
        screenshot(QStringLiteral("splash-retry-%1.png").arg(m_lang), true);

        click(retry);
        QTRY_COMPARE(Router::instance().current(), QStringLiteral("/InitialSettings"));
        QVERIFY(!retry->isVisible());
        Overlay::instance().reset();
    }

private:
    void setRecord(int required, const QJsonValue &link)
    {
        QJsonObject o{{"required", required}, {"max_queue_upload", 100}};
        if (!link.isUndefined())
            o.insert("app_windows_direct_link", link);
        for (const char *k : {"play_pip_js", "check_pip_js", "hide_pip_button", "show_pip_button", "hide_pip_button_and_disable",
                              "show_pip_button_and_enable", "hide_pip_if_video_loading", "progress_bar_js",
                              "progress_bar_alter_js", "hide_debug_js", "replay_button_js", "caption_button_js",
                              "transcript_button_js", "pause_click_button_js"})
            o.insert(QLatin1String(k), QString());
        m_main->readVersionRecord(o);
    }

    void show(const QString &source = {})
    {
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        installSharedViews(m_view->engine());
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(1280, 720);
        m_view->setSource(source.isEmpty() ? QUrl::fromLocalFile(QStringLiteral(PEXA_HOST_QML)) : QUrl(source));
        for (const auto &e : m_view->errors())
            qWarning().noquote() << e.toString();
        QCOMPARE(m_view->status(), QQuickView::Ready);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    QQuickItem *find(const char *name) { return m_view->rootObject()->findChild<QQuickItem *>(QLatin1String(name)); }

    void expectNamedControls()
    {
        const QStringList nameless = namelessControls(m_view.get());
        QVERIFY2(nameless.isEmpty(), qPrintable(QStringLiteral("without a name: ") + nameless.join(QStringLiteral("; "))));
    }

    void click(QQuickItem *item)
    {
        QVERIFY(item);
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, c.toPoint());
    }

    void screenshot(const QString &name, bool wanted)
    {
        const QString dir = qEnvironmentVariable("PEXA_SCREENSHOT_DIR");
        if (dir.isEmpty() || !wanted)
            return;
        QTest::qWait(300);
        QVERIFY(m_view->grabWindow().save(dir + QLatin1Char('/') + name));
    }

    DevServerProcess m_server;
    FakeConnectivity m_source;
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QQuickView> m_view;
    MainController *m_main = nullptr;
    HomeController *m_home = nullptr;
    QList<QUrl> m_opened;
    QString m_lang;
};

QTEST_MAIN(TestVersioning)
#include "tst_versioning.moc"
