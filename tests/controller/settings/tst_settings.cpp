#include "Await.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/controllers/AppController.h"
#include "core/values/Settings.h"
#include "core/services/AuthService.h"
#include "core/services/KeyValueStore.h"
#include "core/utils/Language.h"
#include "core/utils/UrlLauncher.h"
#include "core/utils/Validator.h"
#include "models/UserModels.h"

#include <QtTest>

// The drawer controller's settings operations against the stand-in: the two
// documents, the password change, the deletion check, deletion and logout.
class SettingsTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Replaced in init() before each test and data row, so typed passwords, loading flags and
    // document texts do not carry over from one to the next.
    MyDrawerController *drawer = nullptr;

    // Reads from disk rather than from values held in memory. The tests take an invalid QVariant
    // to mean that the key is not stored.
    QVariant stored(const QString &key) { return f.storage().getFromDisk(key); }
    // Writes three selections that have an empty name and a given id, in the form the profile
    // models store them. The ids come back in the document query: storeLevels(1, 101, 102) leads
    // to first_category_id=1, second_category_id=101 and third_category_id=102.
    void storeLevels(int first, int second, int third)
    {
        f.storage().saveToDisk("sectionData", models::profile::storedSelection({Name{}, first}));
        f.storage().saveToDisk("unvData", models::profile::storedSelection({Name{}, second}));
        f.storage().saveToDisk("subjectData", models::profile::storedSelection({Name{}, third}));
    }
    // Gives an empty string when the path was never requested, because last() must not be called
    // on an empty array. A comparison with a non-empty query then fails with a readable message.
    QString lastQuery(const QString &path)
    {
        const QJsonArray r = f.requestsTo(path);
        return r.isEmpty() ? QString() : r.last().toObject().value("query").toString();
    }
    void typePasswords(const QString &a, const QString &b)
    {
        drawer->setNewPasswordController(a);
        drawer->setConfirmPasswordController(b);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        // Held in memory here, not written to disk by this line. The logout test later expects
        // this number in storage, and the accepted deletion expects the held value to be empty.
        constans().setDeviceNumber("DEV-000042");
        drawer = ControllerRegistry::instance().put(new MyDrawerController);
    }
    void cleanup()
    {
        // Undoes the short time-out of deletionTimeOutClearsNothing(). It belongs here because a
        // failed check returns from the test at once and would skip a reset at its end.
        NetworkService::setAttemptTimeout({});
        f.cleanup();
    }

    // Both documents are run with and without stored levels. Levels that were never stored must
    // still be sent, as id 0, instead of being left out of the query.
    void documentQuery_data()
    {
        QTest::addColumn<bool>("terms");
        QTest::addColumn<bool>("levels");
        QTest::addColumn<QString>("query");
        const QString zero = "first_category_id=0&second_category_id=0&third_category_id=0";
        const QString chosen = "first_category_id=1&second_category_id=101&third_category_id=102";
        QTest::newRow("terms, nothing stored") << true << false << zero;
        QTest::newRow("privacy, nothing stored") << false << false << zero;
        QTest::newRow("terms, stored levels") << true << true << chosen;
        QTest::newRow("privacy, stored levels") << false << true << chosen;
    }
    // The stored selections, not the app-wide ones, give the ids.
    void documentQuery()
    {
        QFETCH(bool, terms);
        QFETCH(bool, levels);
        QFETCH(QString, query);
        if (levels)
            storeLevels(1, 101, 102);
        // A decoy: if the ids came from the app-wide selection, the query would carry
        // first_category_id=7, which no row expects.
        constans().sectionData = {Name{}, 7};
        PEXA_AWAIT(terms ? drawer->terms() : drawer->privacyPolicy());
        const QString path = terms ? "terms" : "privacy_policy";
        QCOMPARE(lastQuery(path), query);
        QVERIFY(drawer->dataLoaded());
        const QString text = terms ? drawer->termsText() : drawer->privacyText();
        // The line breaks of the document must reach the text as the server sent them, carriage
        // returns included.
        QVERIFY(text.contains("\r\n"));
        // Loading one document must not fill the text of the other, although they share the loaded
        // flag.
        QVERIFY((terms ? drawer->privacyText() : drawer->termsText()).isEmpty());
    }

    // The terms and the privacy policy share dataLoaded: the second load shows
    // the loader until its own text has arrived, and a refusal leaves it down.
    void dataLoadedFollowsTheLastLoad()
    {
        PEXA_AWAIT(drawer->terms());
        QVERIFY(drawer->dataLoaded());
        QVERIFY(f.server.script(QJsonObject{{"path", "privacy_policy"},
                                            {"status", 200},
                                            {"delay_ms", 400},
                                            {"body", QJsonObject{{"success", true}, {"data", "late"}}}}));
        // The task is kept instead of being awaited at once, so that the flag can be checked while
        // the reply is still held back for 400 ms. The terms text loaded before must stay during
        // that time.
        auto task = drawer->privacyPolicy();
        QVERIFY(!drawer->dataLoaded());
        QVERIFY(!drawer->termsText().isEmpty());
        PEXA_AWAIT(std::move(task));
        QVERIFY(drawer->dataLoaded());
        QCOMPARE(drawer->privacyText(), "late");

        QVERIFY(f.script("terms", QJsonObject{{"success", false}, {"message", "No terms here"}}));
        PEXA_AWAIT(drawer->terms());
        QVERIFY(!drawer->dataLoaded());
        QVERIFY(f.shown().contains("No terms here"));
    }

    // The two results are judged separately. "abc12" has a letter and a digit but is one character
    // short, while "abcde1" passes with six. The Arabic row is long enough and has a digit, yet
    // its letters do not count as the required letter. Two empty fields match each other, so there
    // the password rule alone refuses the form.
    void passwordValidators_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<bool>("passwordOk");
        QTest::addColumn<bool>("repeatOk");
        QTest::newRow("six letters, no digit") << "abcdef"
                                               << "abcdef" << false << true;
        QTest::newRow("five characters") << "abc12"
                                         << "abc12" << false << true;
        QTest::newRow("six with a letter and a digit") << "abcde1"
                                                       << "abcde1" << true << true;
        QTest::newRow("Arabic letters and a digit") << "كلمةسر1"
                                                    << "كلمةسر1" << false << true;
        QTest::newRow("repeat differs in case") << "Abcde1"
                                                << "abcde1" << true << false;
        QTest::newRow("empty") << ""
                               << "" << false << true;
    }
    // A refused form sends nothing.
    void passwordValidators()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(bool, passwordOk);
        QFETCH(bool, repeatOk);
        // The validators return an error text, so an empty string means the input was accepted.
        QCOMPARE(Validator::validatePassword(password).isEmpty(), passwordOk);
        QCOMPARE(Validator::validatePasswordConf(repeat, password).isEmpty(), repeatOk);
        f.signIn("student-token-101");
        typePasswords(password, repeat);
        QCOMPARE(drawer->changePasswordFormValid(), passwordOk && repeatOk);
        // Rows with a valid form stop here, because changePassword() would send a request for them
        // and the checks below expect none.
        if (passwordOk && repeatOk)
            return;
        PEXA_AWAIT(drawer->changePassword());
        // The saved flag is set by the attempt itself, even though the form was refused and no
        // request went out. The typed password stays in its field.
        QVERIFY(drawer->changePasswordFormSaved());
        QVERIFY(f.requestsTo("user/change_password").isEmpty());
        QCOMPARE(drawer->newPasswordController(), password);
    }

    // A change then a logout: the credential store and the held value both
    // keep the new password, so the next start signs in with it.
    void changedPasswordSurvivesLogout()
    {
        f.signIn("student-token-101");
        f.storage().saveToDisk("password", "pexa123");
        constans().setSavedPassword("pexa123");
        // A value other than the default of on, so that the check after the logout can tell a kept
        // setting from a lost one.
        f.storage().saveToDisk("finger", false);
        // Opened so that the accepted change has a dialog to close; the count of 0 below depends
        // on it.
        const int dialog = Overlay::instance().openDialog("WindowsDialog", {{"child", "ChangePassword"}});
        typePasswords("fresh42", "fresh42");
        PEXA_AWAIT(drawer->changePassword());
        QCOMPARE(f.lastBody("user/change_password"), (QJsonObject{{"new_password", "fresh42"}}));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        Q_UNUSED(dialog);
        QCOMPARE(drawer->newPasswordController(), QString());
        QCOMPARE(drawer->confirmPasswordController(), QString());
        QVERIFY(!drawer->loading());
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(constans().savedPassword(), "fresh42");

        // The logout has to follow the change, since it clears the session. The token must go,
        // while the new password, the device number and the fingerprint setting must remain.
        PEXA_AWAIT(drawer->logOut());
        QCOMPARE(f.requestsTo("logout").size(), 1);
        QCOMPARE(Router::instance().current(), "/Splash");
        QVERIFY(!Overlay::instance().loading());
        // The checks below read from disk after the restart, so a password held only in memory
        // would not satisfy them.
        f.restart();
        QCOMPARE(stored("password").toString(), "fresh42");
        QCOMPARE(stored("device_number").toString(), "DEV-000042");
        QCOMPARE(stored("finger").toBool(), false);
        QVERIFY(!stored("token").isValid());
    }

    // A refused change keeps the dialog, the typed text and the saved password.
    void refusedChangeKeepsTheText()
    {
        f.signIn("student-token-101");
        constans().setSavedPassword("pexa123");
        Overlay::instance().openDialog("WindowsDialog", {{"child", "ChangePassword"}});
        // The refusal arrives as a normal reply with success set to false, not as a network
        // failure. Both loading indicators must still be taken down afterwards.
        QVERIFY(f.script("user/change_password", QJsonObject{{"success", false}, {"message", "Too weak"}}));
        typePasswords("fresh42", "fresh42");
        PEXA_AWAIT(drawer->changePassword());
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(drawer->newPasswordController(), "fresh42");
        QCOMPARE(constans().savedPassword(), "pexa123");
        QVERIFY(!drawer->loading());
        QVERIFY(!Overlay::instance().loading());
    }

    // Each field has its own flag: switching one must leave the other hidden, and switching it
    // twice returns it to the start.
    void passwordViewToggles()
    {
        QVERIFY(drawer->hideNewPassword() && drawer->hideConfirmPassword());
        drawer->togglePasswordView(MyDrawerController::PasswordFlag::HideNewPassword);
        QVERIFY(!drawer->hideNewPassword());
        QVERIFY(drawer->hideConfirmPassword());
        drawer->togglePasswordView(MyDrawerController::PasswordFlag::HideNewPassword);
        QVERIFY(drawer->hideNewPassword());
    }

    void deleteCheck_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonValue>("reply"); // null: the stand-in's own
        QTest::addColumn<bool>("canDelete");
        QTest::newRow("may delete") << "student-token-101" << QJsonValue(QJsonValue::Null) << true;
        QTest::newRow("payments due") << "teacher-token-201" << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("refused keeps false")
            << "student-token-101" << QJsonValue(QJsonObject{{"success", false}, {"message", "later"}}) << false;
        QTest::newRow("not a yes/no keeps false")
            << "student-token-101"
            << QJsonValue(QJsonObject{{"success", true}, {"data", QJsonObject{{"can_delete", 1}}}}) << false;
    }
    void deleteCheck()
    {
        QFETCH(QString, token);
        QFETCH(QJsonValue, reply);
        QFETCH(bool, canDelete);
        f.signIn(token);
        if (!reply.isNull())
            QVERIFY(f.script("user/check_delete_my_account", reply));
        // The spy is attached before the call so that it also counts signals sent while the call
        // starts. The check is a lower bound of two, which leaves room for further signals.
        QSignalSpy changed(drawer, &MyDrawerController::changed);
        auto task = drawer->checkIfAccountCanBeDelete();
        QVERIFY(drawer->loading());
        PEXA_AWAIT(std::move(task));
        QVERIFY(!drawer->loading());
        QCOMPARE(drawer->canDelete(), canDelete);
        QVERIFY(changed.count() >= 2);
    }

    // Deletion is sent once: after a time-out nothing is repeated or cleared.
    void deletionTimeOutClearsNothing()
    {
        f.signIn("student-token-101");
        f.storage().saveToDisk("device_number", "DEV-000042");
        f.storage().saveToDisk("password", "pexa123");
        // Shorter than the scripted delay of 800 ms, so the attempt gives up at 150 ms while the
        // server is still holding its reply. With times set to -1 the script also covers a
        // repeated request.
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(150));
        QVERIFY(f.server.script(
            QJsonObject{{"path", "user/delete_my_account"}, {"status", 200}, {"delay_ms", 800}, {"times", -1}}));
        // The time-out goes on to the caller once the overlay is gone.
        QCOMPARE(thrownBy(drawer->deleteMyAccount()), "Connection Timeout: Connection timedout");
        // Waits beyond the 800 ms delay, so a late reply or a repeated request would have shown
        // its effect before the checks. Exactly one request, an unchanged store and an empty route
        // are then expected.
        QTest::qWait(900);
        QCOMPARE(f.requestsTo("user/delete_my_account").size(), 1);
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(stored("token").toString(), "student-token-101");
        QCOMPARE(stored("device_number").toString(), "DEV-000042");
        QCOMPARE(stored("password").toString(), "pexa123");
        QCOMPARE(Router::instance().current(), QString());
    }

    // Accepted, the final confirmation closes and the device number is gone.
    void acceptedDeletionClearsTheDeviceNumber()
    {
        f.signIn("student-token-101");
        f.storage().saveToDisk("device_number", "DEV-000042");
        const int id = Overlay::instance().openDialog("WindowsDialog", {{"child", "DeleteAccountBottomSheetConf"}});
        // Returns no task to await, so the route and the dialog count are polled. The device
        // number must vanish from disk and from the held value alike.
        drawer->confirmDeletion(id);
        QTRY_COMPARE(Router::instance().current(), "/Splash");
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QVERIFY(!stored("device_number").isValid());
        QCOMPARE(constans().deviceNumber(), QString());
        QVERIFY(!Overlay::instance().loading());
    }

    void refusedDeletionKeepsTheConfirmation()
    {
        f.signIn("student-token-101");
        QVERIFY(f.script("user/delete_my_account", QJsonObject{{"success", false}, {"message", "Not now"}}));
        const int id = Overlay::instance().openDialog("WindowsDialog", {{"child", "DeleteAccountBottomSheetConf"}});
        drawer->confirmDeletion(id);
        // Waiting for the request first matters: the overlay is also down before anything has been
        // sent, so polling it alone could pass too early.
        QTRY_COMPARE(f.requestsTo("user/delete_my_account").size(), 1);
        QTRY_VERIFY(!Overlay::instance().loading());
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(stored("token").toString(), "student-token-101");
    }

    // Never stored counts as on; a switch stores at once; only the two keys.
    void biometricFlags()
    {
        QVERIFY(drawer->biometricFlag("face"));
        QVERIFY(drawer->biometricFlag("finger"));
        drawer->setBiometricFlag("finger", false);
        QCOMPARE(stored("finger"), QVariant(false));
        QVERIFY(!drawer->biometricFlag("finger"));
        // A key outside the two accepted ones must not be written. The check comes before the
        // sign-in, which stores a real token.
        drawer->setBiometricFlag("token", false);
        QVERIFY(!stored("token").isValid());
        f.signIn("student-token-101");
        PEXA_AWAIT(drawer->myprofileShort());
        // After the sign-in and the profile load the flag reads as on again, although false was
        // stored above.
        QVERIFY(drawer->biometricFlag("finger"));
    }

    void profileCardImage_data()
    {
        QTest::addColumn<QJsonValue>("image");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << Settings::imageHost() + "avatar_default.png";
        QTest::newRow("empty") << QJsonValue("") << Settings::imageHost() + "avatar_default.png";
        QTest::newRow("given") << QJsonValue("https://img.example.com/u.png") << "https://img.example.com/u.png";
    }
    void profileCardImage()
    {
        QFETCH(QJsonValue, image);
        QFETCH(QString, shown);
        f.signIn("student-token-101");
        QJsonObject data{{"id", 101},           {"first_name", "Sara"}, {"last_name", "Hamad"},
                         {"phone_code", "965"}, {"phone", "55500001"},  {"balance", 0}};
        // An undefined value leaves the key out of the reply altogether, which keeps the absent
        // row distinct from the empty string. Both must lead to the default picture.
        if (!image.isUndefined())
            data.insert("image", image);
        QVERIFY(f.script("user/my_profile_short", QJsonObject{{"success", true}, {"data", data}}));
        PEXA_AWAIT(drawer->myprofileShort());
        QCOMPARE(drawer->profileCardImage(), shown);
    }

    // The last row would look like a web address to a reader, but without a scheme it is refused
    // just like the script and file rows.
    void documentLinks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web") << "https://pexa.example.com/help" << true;
        QTest::newRow("mail") << "mailto:help@pexa.example.com" << true;
        QTest::newRow("phone") << "tel:+96555500001" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no scheme") << "pexa.example.com" << false;
    }
    // Only web, mail and phone addresses leave the program; a refusal is logged.
    void documentLinks()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> handed;
        // Records the address and reports success in place of the real opener, so no outside
        // program starts and the list shows exactly what was passed on.
        UrlLauncher::instance().setOpener([&handed](const QUrl &u) {
            handed << u;
            return true;
        });
        // Qt Test fails a test whose expected message never appears, so this line also checks that
        // a refusal is logged.
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not launch"));
        QCOMPARE(drawer->openDocumentLink(address, true), opened);
        UrlLauncher::instance().setOpener({});
        QCOMPARE(handed, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    }

    // The language dialog's choice: stored before the server hears it, dialog closed.
    void chooseLanguage_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("visitor") << false;
        QTest::newRow("signed in") << true;
    }
    void chooseLanguage()
    {
        QFETCH(bool, signedIn);
        const QString before = LanguageStore::instance().lang();
        // Stored in both rows, but just the visitor's request is expected to carry it, as
        // fcm_token in a POST body. The signed-in request is a GET to another path.
        f.storage().saveToDisk("guestToken", "guest-stored");
        if (signedIn)
            f.signIn("student-token-101");
        ControllerRegistry::instance().put(new AppController);
        const int id = Overlay::instance().openDialog("WindowsDialog", {{"child", "ChangeLanguage"}});
        drawer->chooseLanguage(id, "en");
        // The dialog and the language are checked without polling, so both must have changed by
        // the time chooseLanguage() returns. The request may come later, and its locale header
        // shows that it was built with the new language.
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(LanguageStore::instance().lang(), "en");
        const QString path = signedIn ? "change_language" : "guest/change_language";
        QTRY_COMPARE(f.requestsTo(path).size(), 1);
        const QJsonObject r = f.requestsTo(path).first().toObject();
        QCOMPARE(StandInFixture::header(r, "locale"), "en");
        if (!signedIn)
            QCOMPARE(f.lastBody(path), (QJsonObject{{"fcm_token", "guest-stored"}}));
        QCOMPARE(r.value("method").toString(), signedIn ? "GET" : "POST");
        // The language store is shared by the whole process, so the earlier language is put back,
        // or "ar" if none was set.
        LanguageStore::instance().setLang(before.isEmpty() ? "ar" : before);
    }
};

// Creates the application object and runs the private slots as tests; the _data slots supply the
// rows for the tests they are named after.
QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
