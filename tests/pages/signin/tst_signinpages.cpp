#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/SignInController.h"
#include "core/controllers/AppController.h"
#include "core/controllers/MainController.h"
#include "core/router/Router.h"
#include "core/services/AuthService.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"

#include <QQuickItem>
#include <QtTest>

// The sign-in pages in a real window, in the language of PEXA_TEST_LANG.
class TestSignInPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Declared after the fixture, so C++ destroys the window first, while what its pages refer to
    // still exists.
    PageHarness m_page;
    QString m_lang;

    // Looked up at each use and not kept in a member, because init() sets the controllers up anew
    // for each test.
    SignInController *signIn() { return ControllerRegistry::instance().find<SignInController>(); }

    // Opens `route` on the stack (its binding runs) and shows its page as the root view would.
    void open(const QString &route, const char *page, const QVariantMap &args = {})
    {
        // The route comes before the page because its binding prepares the controllers the page
        // uses. A failing QVERIFY returns from open() alone: the test is marked failed, but its
        // body carries on.
        QVERIFY(Router::instance().toNamed(route, args));
        QVERIFY(m_page.showPage({"Pexa.Account"}, QByteArray(page) + " {}", QSize(1280, 800)));
        m_page.verifyNamedControls();
    }
    QQuickItem *item(const char *name) const
    {
        // The tests use the returned pointer directly, so the warning is what tells which name was
        // missing.
        QQuickItem *i = m_page.item(QLatin1String(name));
        if (!i)
            qWarning() << "no item named" << name;
        return i;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        ControllerRegistry::instance().put(new AppController);
        auto *main = ControllerRegistry::instance().put(new MainController);
        // The device number is set before the history is requested, and the reply is awaited, so
        // the list of remembered numbers is settled before a test opens a page.
        constans().setDeviceNumber("DEV-000002");
        PEXA_AWAIT(main->getNumbersHistory());
        SignInBinding::dependencies();
    }

    void cleanup()
    {
        // The window goes before the fixture, so no page is left bound to controllers or services
        // that are being torn down.
        m_page.reset();
        f.cleanup();
    }

    void loginPage()
    {
        // Together with the missing "value" argument this gives the back button and the OTP link.
        // loginPageWithoutBack() changes both inputs at once, so the pair of tests does not tell
        // which of them decides what.
        constans().setIsLive(true);
        open("/Login", "Login");
        QVERIFY(item("backButton")->isVisible());
        QCOMPARE(item("languageLabel")->property("text").toString(), m_lang == "en" ? "EN" : "AR");
        QCOMPARE(item("otpLink")->property("text").toString(), translate("Or Login with OTP"));
        QVERIFY(!item("rememberedNumbers")->isVisible());
        m_page.click(item("numbersButton"));
        QTRY_VERIFY(item("rememberedNumbers")->isVisible());
        m_page.shot("login_numbers");
        QQuickItem *entry = m_page.itemWithText("965 55500002");
        QVERIFY(entry);
        m_page.click(entry);
        // The row reads "965 55500002", but the field receives "55500002": the country code and
        // the space are dropped. Picking a row also closes the list.
        QCOMPARE(signIn()->phoneController(), QString("55500002"));
        QVERIFY(!item("rememberedNumbers")->isVisible());

        // The eye shows the characters; an invalid phone shows the validator's text.
        QCOMPARE(item("eyeButton")->property("text").toString(), translate("Show password"));
        m_page.click(item("eyeButton"));
        QVERIFY(!signIn()->obscurePassword());
        signIn()->setPhoneController("555");
        m_page.click(item("loginButton"));
        QVERIFY(!signIn()->phoneError().isEmpty());
        // "555" must be stopped by validation before a request is made, so the login count stays
        // at zero.
        QCOMPARE(f.requestsTo("login").size(), 0);
    }

    void loginPageWithoutBack()
    {
        constans().setIsLive(false);
        open("/Login", "Login", {{"value", true}});
        QVERIFY(!item("backButton")->isVisible());
        QCOMPARE(item("otpLink")->property("text").toString(), translate("Continue as guest"));
        m_page.click(item("otpLink"));
        QCOMPARE(Router::instance().current(), QString("/InitialSettings"));
        QCOMPARE(Router::instance().arguments(), (QVariantMap{{"fromLogin", true}}));
    }

    void phoneEntryPage()
    {
        // The argument is the string "false" here, while the login tests pass a real boolean.
        open("/Signup", "NewAccount", {{"value", "false"}});
        m_page.shot("signup");
        // The first click is made with an empty field and must give the validator's own text for
        // +965. The second, with the eight digits of 55512345, sends the code. The final count of
        // one also shows that the first click sent nothing.
        m_page.click(item("sendOtpButton"));
        QCOMPARE(signIn()->phoneError(), Validator::validatePhone({}, "+965"));
        QQuickItem *error = item("fieldError");
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), signIn()->phoneError());
        signIn()->setPhoneController("55512345");
        m_page.click(item("sendOtpButton"));
        QTRY_COMPARE(f.requestsTo("register_otp_send").size(), 1);
    }

    void registrationForm()
    {
        open("/SignUpForm", "SignUpForm");
        m_page.click(item("registerNowButton"));
        // One click on the empty form must fill both errors, so validation may not stop at the
        // first bad field.
        QVERIFY(!signIn()->firstNameError().isEmpty());
        QVERIFY(!signIn()->passwordError().isEmpty());
        m_page.shot("signupform");
        m_page.click(item("backButton"));
        QCOMPARE(Router::instance().current(), QString("/Login"));
        QCOMPARE(Router::instance().arguments(), (QVariantMap{{"value", true}}));
    }

    // The label follows the UI language; a row of the menu switches it and tells the server.
    void languageButton()
    {
        open("/Signup", "NewAccount");
        QCOMPARE(item("languageLabel")->property("text").toString(), m_lang == "en" ? "EN" : "AR");
        m_page.click(item("languageButton"));
        // The row names the other language in its own script. Starting from "en", the Arabic row
        // is clicked, the label goes from EN to AR and one request is sent. init() sets the
        // language back for the next test.
        QQuickItem *row =
            m_page.itemWithText(m_lang == "en" ? QString::fromUtf8("العربية") : QStringLiteral("English"));
        QVERIFY(row);
        m_page.click(row);
        const QString other = m_lang == "en" ? "ar" : "en";
        QTRY_COMPARE(getLanguage(), other);
        QTRY_COMPARE(f.requestsTo("guest/change_language").size(), 1);
        QTRY_COMPARE(item("languageLabel")->property("text").toString(), other == "en" ? "EN" : "AR");
    }

    // The boxes and the countdown read left to right in both languages.
    void verificationPage()
    {
        // The manual clock must be in place before the page opens, so that the countdown runs on
        // it from the start.
        ScopedManualClock clock;
        open("/Verification", "Verification", {{"mode", true}, {"countdown", 125}});
        // 125 seconds are 2 minutes and 5 seconds. English puts the minutes first, Arabic the
        // seconds, and the spaces around the colon differ too.
        QCOMPARE(item("countdownTime")->property("text").toString(), m_lang == "en" ? "02: 05" : "05 : 02");
        QVERIFY(PageHarness::sceneRect(item("countdownText")).right()
                < PageHarness::sceneRect(item("countdownTime")).left());
        // Compares the neighbours 1-2, 2-3 and 3-4: each box must end before the next one begins,
        // also when the rest of the page is mirrored for Arabic.
        for (int i = 1; i < 4; ++i)
            QVERIFY(PageHarness::sceneRect(m_page.item(QStringLiteral("codeBox%1").arg(i))).right()
                    < PageHarness::sceneRect(m_page.item(QStringLiteral("codeBox%1").arg(i + 1))).left());
        m_page.click(item("codeBox1"));
        m_page.type("7");
        QCOMPARE(signIn()->code1Controller(), QString("7"));
        // The digit reaches the controller at once, while the move of the focus to the next box is
        // given time.
        QTRY_VERIFY(item("codeBox2")->hasActiveFocus());
        m_page.shot("verification");
        // Exactly the 125 seconds the page was opened with, so the countdown reaches zero without
        // a real wait.
        clock.advance(std::chrono::seconds(125));
        QTRY_VERIFY(item("resendLink")->isVisible());
        QVERIFY(!item("countdownLine")->isVisible());
    }
};

QTEST_MAIN(TestSignInPages)
#include "tst_signinpages.moc"
