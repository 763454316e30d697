#include "Await.h"
#include "FakeConnectivity.h"
#include "DevServerProcess.h"
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/startup/SplashState.h"
#include "core/services/NetworkService.h"
#include "core/widgets/Overlay.h"

#include "core/controllers/MainController.h"
#include "core/values/Constans.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/home/HomeController.h"

#include <QDesktopServices>
#include <QJsonObject>
#include <QQuickItem>
#include <QtTest>

// The update page in a real window, in the language of PEXA_TEST_LANG.
class TestVersioning : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // QDesktopServices calls this by its name through the meta-object system, so it has to stay a
    // slot with one QUrl argument; the name is also written in init() as a string.
    void captureUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.start()); }

    void init()
    {
        m_lang = PageHarness::lang();
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        // Made anew for each test, before the controllers are registered and the language is set.
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(m_lang);
        m_main = ControllerRegistry::instance().put(new MainController);
        m_home = ControllerRegistry::instance().put(new HomeController);
        m_opened.clear();
        // From here on a link of these schemes ends in m_opened and no browser opens. "file" is
        // caught as well, so a local file that was opened by mistake would be counted in the tests
        // below.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "captureUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "captureUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "captureUrl");
    }

    void cleanup()
    {
        // The handlers are global to the process and point to this object, so they are taken back
        // after each test.
        for (const char *s : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(s));
        // The page is taken down before the environment it was shown in.
        m_page.reset();
        m_env.reset();
    }

    void page_data()
    {
        QTest::addColumn<int>("required");
        QTest::addColumn<bool>("levels");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("afterSkip"); // empty: no skip
        // Role 3 is the student's and role 2 the teacher's; each has a home route of its own. Role
        // 0 without levels is a start with nothing chosen yet.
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
        // The record is read before the page is shown, so the skip button has its final state from
        // the start.
        setRecord(required, "https://downloads.example.com/pexa.exe");
        constans().setRoleId(role);
        if (levels) {
            // Fills the three study choices with the same valid entry of id 1. Together with the
            // role they decide whether skipping leads to a home page or to the first settings.
            for (auto *s : {&constans().sectionData, &constans().unvData, &constans().subjectData})
                *s = models::profile::SelectedSections{Name{QStringLiteral("أ"), QStringLiteral("A")}, 1};
        }
        show();
        QCOMPARE(m_page.item("updateTitle")->property("text").toString(), translate("UpdateApplicationNow"));
        QCOMPARE(m_page.item("updateSubtitle")->property("text").toString(), translate("newReleaseIsWaitingForYou"));
        QQuickItem *skip = m_page.item("skipButton");
        // An empty afterSkip stands for a compulsory update, where the button exists but is
        // hidden.
        QCOMPARE(skip->isVisible(), !afterSkip.isEmpty());
        QCOMPARE(skip->property("text").toString(), translate("Skip"));
        m_page.verifyNamedControls();
        // The download button draws its picture and its label.
        bool picture = false, label = false;
        for (auto *item : m_page.item("downloadButton")->findChildren<QQuickItem *>()) {
            // Hidden items and items without width draw nothing, so they do not count as a picture
            // or a label.
            if (!item->isVisible() || item->width() <= 0)
                continue;
            // The class is tested by name because QQuickImage is not in Qt's public headers.
            picture |= item->inherits("QQuickImage") && item->property("status").toInt() == 1; // Image.Ready
            label |= item->inherits("QQuickText") && item->property("text").toString() == translate("downloadNow");
        }
        QVERIFY(picture);
        QVERIFY(label);

        m_page.click(m_page.item("downloadButton"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://downloads.example.com/pexa.exe")});
        // No route was ever pushed in this test, so the current one is still the empty text.
        QCOMPARE(Router::instance().current(), QString()); // the page stays

        // The picture's name depends on afterSkip alone, so the other two optional rows would
        // write over the student's picture.
        if (QTest::currentDataTag() == QLatin1String("compulsory")
            || QTest::currentDataTag() == QLatin1String("optional, student"))
            m_page.shot(afterSkip.isEmpty() ? "versioning-no-skip" : "versioning-skip");

        if (afterSkip.isEmpty()) {
            // Called directly, past the hidden button: the controller has to refuse by itself.
            m_main->skipUpdate(); // refused for a compulsory update
            QCOMPARE(Router::instance().current(), QString());
            return;
        }
        m_page.click(skip);
        QCOMPARE(Router::instance().current(), afterSkip);
    }

    void onlyWebAddressesAreOpened_data()
    {
        QTest::addColumn<QJsonValue>("link");
        QTest::addColumn<bool>("opened");
        // http and https are let through; another scheme, a number or no link at all is refused.
        // The undefined value makes setRecord() leave the key out.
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
        // Checked apart from the return value: a refused link must not reach the desktop either.
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
    }

    // A failed decision stays on the splash page with a visible "Try again" and says what failed.
    void splashOffersRetry()
    {
        m_env->openStore();
        QVERIFY(m_server.reset());
        constans().setBaseUrl(m_server.restRoot());
        // The wait between network retries becomes a coroutine that ends at once, so a retry costs
        // no time here.
        NetworkService::setRetryWait([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
        ControllerRegistry::instance().put(new ConnectionManagerController(&m_source));
        Overlay::instance().reset();
        // The status and "success" are good but "data" is empty, so the request itself succeeds
        // and the failure comes from the missing record.
        QVERIFY(m_server.script(
            QJsonObject{{"path", "version"}, {"status", 200}, {"raw", R"({"success":true,"data":{}})"}}));
        show(QStringLiteral("qrc:/qt/qml/Pexa/core/startup/Splash.qml"));
        QQuickItem *retry = m_page.item("retryButton");
        QVERIFY(retry);
        QVERIFY(!retry->isVisible());

        // decide() gives false when no decision could be made. Only then does the retry button,
        // hidden until now, appear.
        QVERIFY(!PEXA_AWAIT(SplashState::decide(SplashState::appearance())));
        QVERIFY(retry->isVisible());
        QCOMPARE(Overlay::instance().barText(), translate("startupBadReply"));
        m_page.verifyNamedControls();
        m_page.shot("splash-retry");

        m_page.click(retry);
        QTRY_COMPARE(Router::instance().current(), QStringLiteral("/InitialSettings"));
        QVERIFY(!retry->isVisible());
        // Takes the failure bar away, which lives in a singleton and not in the page.
        Overlay::instance().reset();
    }

private:
    void setRecord(int required, const QJsonValue &link)
    {
        QJsonObject o{{"required", required}, {"max_queue_upload", 100}};
        // An undefined link means no key at all, which is not the same as a key with null.
        if (!link.isUndefined())
            o.insert("app_windows_direct_link", link);
        for (const char *k : {"play_pip_js", "check_pip_js", "hide_pip_button", "show_pip_button",
                              "hide_pip_button_and_disable", "show_pip_button_and_enable", "hide_pip_if_video_loading",
                              "progress_bar_js", "progress_bar_alter_js", "hide_debug_js", "replay_button_js",
                              "caption_button_js", "transcript_button_js", "pause_click_button_js"})
            o.insert(QLatin1String(k), QString());
        m_main->readVersionRecord(o);
    }

    void show(const QString &source = {})
    {
        // Without a source the host page named by the build definition PEXA_HOST_QML is shown,
        // otherwise the given resource.
        QVERIFY(m_page.show(source.isEmpty() ? QUrl::fromLocalFile(QStringLiteral(PEXA_HOST_QML)) : QUrl(source),
                            QSize(1280, 720)));
    }

    DevServerProcess m_server;
    // The connection controller holds this object's address. Members are destroyed in reverse
    // order, so standing before m_env it outlives the environment.
    FakeConnectivity m_source;
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    // Set by init() for each test to the controller just put in the registry, and not to be used
    // across tests.
    MainController *m_main = nullptr;
    HomeController *m_home = nullptr;
    QList<QUrl> m_opened;
    QString m_lang;
};

QTEST_MAIN(TestVersioning)
#include "tst_versioning.moc"
