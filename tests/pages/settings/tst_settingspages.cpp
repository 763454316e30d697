#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/controllers/AppController.h"
#include "core/router/Router.h"
#include "core/services/AuthService.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"

#include <QQuickItem>
#include <QtTest>

// The settings page, its dialogs and sheets and the terms page in a real
// window, in the language of PEXA_TEST_LANG.
class TestSettingsPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Set again by init() for each test to the controller that put() returned.
    MyDrawerController *drawer = nullptr;

    // Opens `route` and shows its page with the overlay layer above it, as the root view does.
    void open(const QString &route, const char *page, const QVariantMap &args = {})
    {
        // Navigation goes first, so the router already holds the route and its arguments when the
        // page is created. A failed check returns from open() alone; the calling test carries on,
        // already marked as failed.
        QVERIFY(Router::instance().toNamed(route, args));
        QVERIFY(m_page.showPage({"Pexa.Account"}, QByteArray(page) + " {}", QSize(1280, 800)));
    }
    QQuickItem *item(const char *name) const
    {
        // Callers such as languageDialog() use the result at once, so the warning is what tells
        // which name was missing.
        QQuickItem *i = m_page.item(QLatin1String(name));
        if (!i)
            qWarning() << "no item named" << name;
        return i;
    }
    bool shown(const char *name) const
    {
        // Treats a missing item and a hidden one alike and logs nothing, which suits QTRY_VERIFY
        // calling it over and over while a dialog is still being built.
        QQuickItem *i = m_page.item(QLatin1String(name));
        return i && i->isVisible();
    }
    // Signed in with the drawer's short profile loaded, as the settings pages expect.
    void signInWithProfile(const QString &token, int role)
    {
        f.signIn(token, role);
        // Waits for the reply, so a page opened afterwards finds the profile in place. The id
        // check catches a load that finished without a profile.
        PEXA_AWAIT(drawer->myprofileShort());
        QVERIFY(drawer->shortProfile().id.has_value());
    }
    // Tells a sheet stacked on another (2) from one that took its place (1), which visibility
    // alone would not show.
    int dialogs() const { return Overlay::instance().dialogCount(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        // Registered lazily: the service is built on first use. It and the language are in place
        // before the controllers below are created.
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        ControllerRegistry::instance().put(new AppController);
        drawer = ControllerRegistry::instance().put(new MyDrawerController);
        constans().setDeviceNumber("DEV-000002");
    }

    void cleanup()
    {
        // The page goes while the fixture its items work with is still up.
        m_page.reset();
        f.cleanup();
    }

    // A visitor gets three of the eight entries and a student all of them. Role 2 loses the
    // profile card, and coming from the teacher drawer it loses the delete button as well, leaving
    // six.
    void visibility_data()
    {
        QTest::addColumn<QString>("token"); // empty: a visitor
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("fromHomeTeacher");
        QTest::addColumn<QStringList>("visible");
        const QStringList all{"profileCard", "languageRow", "passwordRow", "biometricsRow",
                              "privacyRow",  "termsRow",    "logoutRow",   "deleteAccountButton"};
        QTest::newRow("visitor") << "" << 0 << false << QStringList{"languageRow", "privacyRow", "termsRow"};
        QTest::newRow("student") << "student-token-101" << 3 << false << all;
        QTest::newRow("role 2 by the route")
            << "teacher-token-201" << 2 << false
            << QStringList{"languageRow", "passwordRow", "biometricsRow",      "privacyRow",
                           "termsRow",    "logoutRow",   "deleteAccountButton"};
        QTest::newRow("teacher drawer") << "teacher-token-201" << 2 << true
                                        << QStringList{"languageRow", "passwordRow", "biometricsRow",
                                                       "privacyRow",  "termsRow",    "logoutRow"};
    }
    void visibility()
    {
        QFETCH(QString, token);
        QFETCH(int, role);
        QFETCH(bool, fromHomeTeacher);
        QFETCH(QStringList, visible);
        if (!token.isEmpty())
            signInWithProfile(token, role);
        // The argument is left out altogether when false, so those rows also cover a route opened
        // without arguments.
        open("/setting", "Setting", fromHomeTeacher ? QVariantMap{{"fromHomeTeacher", true}} : QVariantMap{});
        m_page.verifyNamedControls();
        const QStringList all{"profileCard", "languageRow", "passwordRow", "biometricsRow",
                              "privacyRow",  "termsRow",    "logoutRow",   "deleteAccountButton"};
        // Collected in the order of `all` and compared as a list, so an entry that should be
        // hidden fails as surely as a missing one. Expected lists must keep this order:
        // languageRow, privacyRow, termsRow for the visitor.
        QStringList seen;
        for (const auto &name : all)
            if (shown(name.toLatin1().constData()))
                seen << name;
        QCOMPARE(seen, visible);
        if (token.isEmpty())
            m_page.shot("settings_visitor");
        else if (role == 3)
            m_page.shot("settings_student");
    }

    // Rows keep the title on the left and the icon on the right in both languages.
    void rowsLeftToRight()
    {
        open("/setting", "Setting");
        QQuickItem *title = item("settingTitle");
        QQuickItem *row = item("settingRow");
        QVERIFY(title && row);
        const QRectF t = PageHarness::sceneRect(title);
        const QRectF r = PageHarness::sceneRect(row);
        // Both edges are in scene coordinates: a title starting 24 pixels inside the row passes,
        // while in a mirrored row it would begin far to the right.
        QVERIFY2(t.left() - r.left() < 40, "the title starts at the row's left");
    }

    void profileCardTapOpensProfile()
    {
        signInWithProfile("student-token-101", 3);
        // The sign-in has already loaded a profile from the server's own data. This scripted reply
        // serves the second load below, so the expected name and number are fixed here.
        QVERIFY(f.script("user/my_profile_short", QJsonObject{{"success", true},
                                                              {"data", QJsonObject{{"id", 101},
                                                                                   {"first_name", "Sara"},
                                                                                   {"last_name", "Hamad"},
                                                                                   {"phone_code", "965"},
                                                                                   {"phone", "55500001"},
                                                                                   {"balance", 0}}}}));
        PEXA_AWAIT(drawer->myprofileShort());
        open("/setting", "Setting");
        QCOMPARE(item("profileName")->property("text").toString(), "Sara Hamad");
        // Code "965" and number "55500001" are joined as "+965 55500001". The leading U+200E is a
        // left-to-right mark, which keeps the plus sign in front within Arabic text.
        QCOMPARE(item("profileNumber")->property("text").toString(), QString::fromUtf8("\u200E+965 55500001"));
        // The scripted reply has no picture, so the card falls back to the default avatar.
        QCOMPARE(item("profileCard")->property("profileImg").toString(), MyDrawerController::defaultAvatar());
        // Rows share the inner name "settingRow", so other tests search inside a named row. This
        // open lookup relies on finding the profile card's row first.
        m_page.click(item("settingRow"));
        QCOMPARE(Router::instance().current(), "/Profile");
    }

    void languageDialog()
    {
        open("/setting", "Setting");
        m_page.click(item("languageRow")->findChild<QQuickItem *>("settingRow"));
        QTRY_VERIFY(shown("changeLanguage"));
        m_page.verifyNamedControls();
        // Nothing stored but "ar" (or the test's language): Arabic is marked unless English is stored.
        QCOMPARE(item("changeLanguage")->property("selection").toInt(), m_lang == "en" ? 1 : 2);
        m_page.shot("dialog_language");
        // With no stored language, Arabic is marked.
        m_page.click(QPoint(20, 790));
        // The old dialog must be gone before the next click, or it would still cover the row.
        QTRY_COMPARE(dialogs(), 0);
        // Removes what init() stored, so the reopened dialog shows its default: selection 2, even
        // in an English run.
        LanguageStore::instance().clear();
        m_page.click(item("languageRow")->findChild<QQuickItem *>("settingRow"));
        QTRY_VERIFY(shown("changeLanguage"));
        QCOMPARE(item("changeLanguage")->property("selection").toInt(), 2);
    }

    // The typed text survives a tap outside; the eye shows the characters.
    void passwordDialog()
    {
        signInWithProfile("student-token-101", 3);
        open("/setting", "Setting");
        m_page.click(item("passwordRow")->findChild<QQuickItem *>("settingRow"));
        QTRY_VERIFY(shown("changePassword"));
        m_page.verifyNamedControls();
        // Saving with empty fields marks the form as saved but must send nothing to the server.
        m_page.click(item("savePasswordButton"));
        QVERIFY(drawer->changePasswordFormSaved());
        QVERIFY(f.requestsTo("user/change_password").isEmpty());
        // Text and filled flag are separate controller properties, so setting them directly
        // instead of typing takes both calls.
        drawer->setNewPasswordController("abc");
        drawer->setNewPasswordFilled(true);
        m_page.click(item("newPasswordEye"));
        QVERIFY(!drawer->hideNewPassword());
        m_page.shot("dialog_password");
        m_page.click(QPoint(20, 790)); // outside the panel
        QTRY_COMPARE(dialogs(), 0);
        m_page.click(item("passwordRow")->findChild<QQuickItem *>("settingRow"));
        QTRY_VERIFY(shown("changePassword"));
        // The new dialog shows "abc" again because the text lives in the controller, which
        // outlasts the dialog.
        QCOMPARE(item("newPasswordField")->property("text").toString(), "abc");
    }

    void biometricsDialog()
    {
        signInWithProfile("student-token-101", 3);
        // Only "finger" is stored, as false. "face" is left alone, so its switch being on below
        // shows the default.
        f.storage().saveToDisk("finger", false);
        open("/setting", "Setting");
        m_page.click(item("biometricsRow")->findChild<QQuickItem *>("settingRow"));
        QTRY_VERIFY(shown("changeBiometrics"));
        m_page.verifyNamedControls();
        // Both rows name their switch "biometricSwitch", so each is looked up inside its own row.
        QQuickItem *face = item("faceRow")->findChild<QQuickItem *>("biometricSwitch");
        QQuickItem *finger = item("fingerRow")->findChild<QQuickItem *>("biometricSwitch");
        QVERIFY(face->property("checked").toBool());
        QVERIFY(!finger->property("checked").toBool());
        m_page.shot("dialog_biometrics");
        m_page.click(face);
        // The dialog has no save step for this: the click itself writes the new value to storage.
        QCOMPARE(f.storage().getFromDisk("face"), QVariant(false));
    }

    // "OK" before the check answers does nothing; after a refusal the
    // cannot-delete sheet opens and its "OK" lands on the settings page.
    void deletionSheets()
    {
        signInWithProfile("teacher-token-201", 2);
        // The delay of 600 ms keeps the check pending long enough for the first "OK" to arrive
        // while loading() is still true.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "user/check_delete_my_account"},
                        {"status", 200},
                        {"delay_ms", 600},
                        {"body", QJsonObject{{"success", true}, {"data", QJsonObject{{"can_delete", false}}}}}}));
        open("/setting", "Setting");
        m_page.click(item("deleteAccountButton"));
        QTRY_VERIFY(shown("deleteAccountSheet"));
        QTRY_VERIFY(drawer->loading());
        m_page.verifyNamedControls();
        m_page.click(item("deleteAccountSheet")->findChild<QQuickItem *>("okButton"));
        // Still the one deletion sheet: the early click neither closed it nor opened another.
        QCOMPARE(dialogs(), 1);
        m_page.shot("sheet_delete");
        QTRY_VERIFY(!drawer->loading());
        m_page.click(item("deleteAccountSheet")->findChild<QQuickItem *>("okButton"));
        QTRY_VERIFY(shown("cannotDeleteSheet"));
        // The refusal is stacked on the deletion sheet, so its "OK" has to close two dialogs to
        // reach 0.
        QCOMPARE(dialogs(), 2);
        m_page.shot("sheet_cannot_delete");
        m_page.click(item("cannotDeleteSheet")->findChild<QQuickItem *>("okButton"));
        QTRY_COMPARE(dialogs(), 0);
        QCOMPARE(Router::instance().current(), "/setting");
    }

    // A tap outside the cannot-delete sheet goes back to the deletion sheet only.
    void cannotDeleteTapOutside()
    {
        signInWithProfile("teacher-token-201", 2);
        open("/setting", "Setting");
        m_page.click(item("deleteAccountButton"));
        QTRY_VERIFY(shown("deleteAccountSheet"));
        QTRY_VERIFY(!drawer->loading());
        // No reply is scripted here: the test relies on the server's own answer refusing this
        // teacher.
        m_page.click(item("deleteAccountSheet")->findChild<QQuickItem *>("okButton"));
        QTRY_VERIFY(shown("cannotDeleteSheet"));
        // In the 1280 by 800 window this point is near the bottom left corner, outside the sheet.
        // The tap removes the top dialog alone, taking the count from 2 to 1.
        m_page.click(QPoint(20, 790));
        QTRY_COMPARE(dialogs(), 1);
        QVERIFY(shown("deleteAccountSheet"));
    }

    void deletionConfirmation()
    {
        signInWithProfile("student-token-101", 3);
        open("/setting", "Setting");
        m_page.click(item("deleteAccountButton"));
        QTRY_VERIFY(shown("deleteAccountSheet"));
        // Waits for a positive answer, since "OK" leads to the confirmation only once deletion is
        // allowed.
        QTRY_VERIFY(drawer->canDelete());
        m_page.click(item("deleteAccountSheet")->findChild<QQuickItem *>("okButton"));
        QTRY_VERIFY(shown("deleteAccountConfSheet"));
        // Unlike the refusal, the confirmation takes the deletion sheet's place, so the count
        // stays at 1.
        QCOMPARE(dialogs(), 1);
        m_page.verifyNamedControls();
        m_page.shot("sheet_delete_confirm");
    }

    void logoutSheet()
    {
        signInWithProfile("student-token-101", 3);
        open("/setting", "Setting");
        m_page.click(item("logoutRow")->findChild<QQuickItem *>("settingRow"));
        QTRY_VERIFY(shown("logoutSheet"));
        m_page.verifyNamedControls();
        // Compared with the translation rather than fixed text, so the check holds in either
        // language.
        QCOMPARE(item("logoutSheet")->findChild<QQuickItem *>("dismissButton")->property("text").toString(),
                 translate("Dismmiss"));
        m_page.shot("sheet_logout");
        m_page.click(item("logoutSheet")->findChild<QQuickItem *>("dismissButton"));
        QTRY_COMPARE(dialogs(), 0);
    }

    // Paragraphs for "\r\n"; the privacy page after the terms shows the loader
    // until its own text has arrived.
    void termsPage()
    {
        open("/TermsAndPolicy", "TermsAndPolicy", {{"title", "Terms & Conditions"}, {"kind", 1}});
        QTRY_VERIFY(shown("documentText"));
        const QString html = item("documentText")->property("text").toString();
        QVERIFY(html.contains("<p>"));
        // Line breaks from the server must all have been turned into paragraph tags.
        QVERIFY(!html.contains("\r\n"));
        // The English text quotes an Arabic word; the Arabic one is Arabic throughout.
        QCOMPARE(item("documentText")->property("font").value<QFont>().family(), "Al-Jazeera");
        m_page.shot("terms");
        // Takes the terms page down, so the items found below belong to the privacy page.
        m_page.reset();

        // Scripted before the page opens, because opening it sends the request. The 600 ms leave
        // time to see the loader.
        QVERIFY(f.server.script(QJsonObject{{"path", "privacy_policy"},
                                            {"status", 200},
                                            {"delay_ms", 600},
                                            {"body", QJsonObject{{"success", true}, {"data", "Privacy\r\ntext"}}}}));
        open("/TermsAndPolicy", "TermsAndPolicy", {{"title", "Privacy Policy"}, {"kind", 2}});
        // Checked without polling: the loader has to be up as soon as the page is, and waiting
        // could outlast the delay.
        QVERIFY(shown("termsLoader"));
        QVERIFY(!shown("documentText"));
        QTRY_VERIFY(shown("documentText"));
        // The "\r\n" becomes a lone "<p>" with no closing tag, and nothing is put before the first
        // paragraph.
        QCOMPARE(item("documentText")->property("text").toString(), "Privacy<p>text");
        // This text has no Arabic letters, so the font follows the content and not the language of
        // the interface.
        QCOMPARE(item("documentText")->property("font").value<QFont>().family(), "Nunito");
    }
};

QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
