#include "Await.h"
#include "StandInFixture.h"

#include "account/CodeEntry.h"
#include "account/SignInController.h"
#include "core/controllers/MainController.h"
#include "core/router/Router.h"
#include "core/services/AuthService.h"
#include "core/services/LogService.h"
#include "core/services/NetworkService.h"
#include "core/state/Session.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {
// Collects lines from both the Qt message handler and the LogService sink. It is a global because
// a Qt message handler is a plain function and cannot carry a capture.
QStringList g_log;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message) { g_log << message; }

using Flow = SignInController::Flow;
}

// Qt Test runs the private slots in the order they are declared, calls init() and cleanup() around
// each data row, and takes the rows of a test from the slot with the same name plus _data.
class SignInTest : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // Looks the controller up on each call. A flow, a logout or an account deletion can put a new
    // one in the registry, so a pointer taken earlier may no longer be the current one.
    SignInController *signIn() { return ControllerRegistry::instance().find<SignInController>(); }
    // A key that is not in the store is expected to come back as an invalid QVariant, and the kept
    // and absent checks rest on that.
    QVariant stored(const QString &key) { return f.storage().getFromDisk(key); }
    // Calling this without a password also empties the password field, since the default argument
    // is still written.
    void fill(const QString &phone, const QString &dial, const QString &password = {})
    {
        signIn()->setPhoneController(phone);
        signIn()->setPhoneCodeController(dial);
        signIn()->setPasswordController(password);
    }
    // mid() past the end gives an empty string, so a short code clears the remaining boxes: "123"
    // leaves box 4 empty and "" empties all four.
    void typeCode(const QString &code)
    {
        signIn()->setCode1Controller(code.mid(0, 1));
        signIn()->setCode2Controller(code.mid(1, 1));
        signIn()->setCode3Controller(code.mid(2, 1));
        signIn()->setCode4Controller(code.mid(3, 1));
    }
    // The lookup happens once, before the flow starts. After a flow that replaces the controller,
    // call signIn() again to see the new one.
    void run(Flow flow) { PEXA_AWAIT(signIn()->run(flow)); }
    // Reduces the overlay's loading state to 0 or 1. Flows are expected to end at 0 whether they
    // succeed, are refused or lose the connection.
    int loadingShown() const { return Overlay::instance().loading() ? 1 : 0; }

private Q_SLOTS:
    // The server is started once for the whole run. A failure here makes Qt Test skip the tests
    // instead of failing them one by one.
    void initTestCase() { QVERIFY(f.startServer()); }
    // Runs before every data row. The service and the constants are set first because the binding
    // at the end makes the controller that the tests use.
    void init()
    {
        QVERIFY(f.init());
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        // These two values come back in flows_data as device_number and device_token of the
        // expected login request, so change them in both places.
        constans().setDeviceNumber("DEV-000042");
        constans().setGuestToken("guest-9");
        SignInBinding::dependencies();
    }
    void cleanup() { f.cleanup(); }

    // Each flow against the stand-in: what it sends, what it stores and where it ends.
    void flows_data()
    {
        // Flows travel through the table as int and are cast back to Flow when the row runs.
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QJsonObject>("script"); // {path, body}; empty: the stand-in's own reply
        QTest::addColumn<QJsonObject>("sent");   // fields the request must carry
        // Keys that must be in the store after the flow. Only their presence is checked here, not
        // their values.
        QTest::addColumn<QStringList>("kept");
        // Keys that must not be in the store after the flow.
        QTest::addColumn<QStringList>("absent");
        // The route at the end; an empty string means that the flow must not navigate.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("args"); // checked when not empty

        // The keys a completed password login leaves in the store. The rows reuse the list, once
        // with "password" added to the keys that must be absent.
        const QStringList signedIn{"token", "myId", "role_id", "phone", "phone_code"};
        // The one full request body in the table; other rows name just the fields they are about.
        // The dial code typed as "+965" has to go out as "965", without the plus.
        const QJsonObject loginBody{{"phone", "55500001"},           {"phone_code", "965"},
                                    {"password", "pexa123"},         {"saved_password", false},
                                    {"device_number", "DEV-000042"}, {"device_token", "guest-9"},
                                    {"platform", "Windows"}};
        QTest::newRow("password login, student") << int(Flow::Login) << "55500001"
                                                 << "+965"
                                                 << "pexa123" << false << "" << QJsonObject() << loginBody << signedIn
                                                 << QStringList{"password"} << "/home" << QVariantMap();
        QTest::newRow("password login, teacher")
            << int(Flow::Login) << "55500002"
            << "+965"
            << "pexa123" << false << "" << QJsonObject() << QJsonObject{{"phone", "55500002"}} << signedIn
            << QStringList{"password"} << "/HomePageTeacher" << QVariantMap();
        // The reply stops this user before sign-in: myId is kept, but no token or role. The
        // countdown argument is 0, and a code page begun with 0 allows a resend at once.
        QTest::newRow("inactive student: the code page, no token")
            << int(Flow::Login) << "55500003"
            << "+965"
            << "pexa123" << false << "" << QJsonObject() << QJsonObject{{"phone", "55500003"}} << QStringList{"myId"}
            << QStringList{"token", "role_id", "phone", "phone_code"} << "/Verification"
            << QVariantMap{{"countdown", 0}};
        // An inactive teacher is treated unlike the inactive student above: all signed-in keys are
        // stored and the teacher home opens.
        QTest::newRow("inactive teacher: signed in")
            << int(Flow::Login) << "55500004"
            << "+965"
            << "pexa123" << false << "" << QJsonObject() << QJsonObject{{"phone", "55500004"}} << signedIn
            << QStringList() << "/HomePageTeacher" << QVariantMap();
        // An empty password passes the form check and is sent as "-". The login then fails, so
        // nothing is stored and no route opens.
        QTest::newRow("empty password sent as a dash")
            << int(Flow::Login) << "55500001"
            << "+965"
            << "" << false << "" << QJsonObject() << QJsonObject{{"password", "-"}} << QStringList()
            << (signedIn + QStringList{"password"}) << "" << QVariantMap();
        // With the tick on, the password joins the stored keys; flows() also checks that it
        // reached constans().
        QTest::newRow("Save Password on")
            << int(Flow::Login) << "55500001"
            << "+965"
            << "pexa123" << true << "" << QJsonObject() << QJsonObject{{"saved_password", true}}
            << (signedIn + QStringList{"password"}) << QStringList() << "/home" << QVariantMap();
        // The reply is a success without any data. The flow must still store the device number and
        // open the code page, with 0 as the countdown, and mode true marks a login code.
        QTest::newRow("code send whose data is null")
            << int(Flow::LoginOtpSend) << "55500001"
            << "+965"
            << "" << false << ""
            << QJsonObject{{"path", "login_otp_send"},
                           {"body", QJsonObject{{"success", true}, {"message", ""}, {"data", QJsonValue::Null}}}}
            << QJsonObject{{"phone", "55500001"}, {"phone_code", "965"}, {"device_number", "DEV-000042"}}
            << QStringList{"device_number"} << QStringList{"token"} << "/Verification"
            << QVariantMap{{"mode", true}, {"countdown", 0}};
        // With no dial code typed, the request falls back to "965". The phone is not stored yet:
        // that waits until the code has been accepted. Mode false marks a registration code.
        QTest::newRow("registration code with an empty dial code")
            << int(Flow::RegisterOtpSend) << "55599999"
            << ""
            << "" << false << "" << QJsonObject()
            << QJsonObject{{"phone", "55599999"}, {"phone_code", "965"}, {"platform", "Windows"}}
            << QStringList{"device_number"} << QStringList{"phone"} << "/Verification"
            << QVariantMap{{"mode", false}, {"countdown", 60}};
        // A login by code ends signed in, and the code itself must not stay in the store.
        QTest::newRow("login by code") << int(Flow::LoginOtpVerify) << "55500001"
                                       << "+965"
                                       << "" << false << "1234" << QJsonObject()
                                       << QJsonObject{{"code", "1234"}, {"phone", "55500001"}, {"platform", "Windows"}}
                                       << QStringList{"token", "myId", "role_id"} << QStringList{"code"} << "/home"
                                       << QVariantMap();
        // A refused code stores none of the registration keys and keeps the user on the same page
        // with the same controller.
        QTest::newRow("registration code refused")
            << int(Flow::RegisterOtpVerify) << "55599999"
            << "+965"
            << "" << false << "9999" << QJsonObject() << QJsonObject{{"code", "9999"}} << QStringList()
            << QStringList{"phone", "phone_code", "code", "token"} << "" << QVariantMap();
        // An accepted code stores the phone, dial code and code, which the registration form later
        // reads. There is no token yet, because it comes with the registration itself.
        QTest::newRow("registration code accepted")
            << int(Flow::RegisterOtpVerify) << "55599999"
            << "+965"
            << "" << false << "1234" << QJsonObject() << QJsonObject{{"code", "1234"}, {"phone", "55599999"}}
            << QStringList{"phone", "phone_code", "code"} << QStringList{"token"} << "/SignUpForm" << QVariantMap();
    }

    // Runs one row and then compares, in turn, the request, the store, the route, the overlay and
    // the identity of the controller.
    void flows()
    {
        QFETCH(int, flow);
        QFETCH(QString, phone);
        QFETCH(QString, dial);
        QFETCH(QString, password);
        QFETCH(bool, save);
        QFETCH(QString, code);
        QFETCH(QJsonObject, script);
        QFETCH(QJsonObject, sent);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, absent);
        QFETCH(QString, route);
        QFETCH(QVariantMap, args);

        if (!script.isEmpty())
            QVERIFY(f.script(script.value("path").toString(), script.value("body")));
        // Once the flow has run, this pointer is only compared and no longer dereferenced, as the
        // flow may have put another controller in its place.
        SignInController *before = signIn();
        fill(phone, dial, password);
        before->setSavePassword(save);
        typeCode(code);
        run(Flow(flow));

        // Maps a flow to the request path whose last body is checked. A flow that is not listed
        // gives an empty path, so a row for a new flow needs an entry here too.
        static const QHash<int, QString> paths{{Flow::Login, "login"},
                                               {Flow::LoginOtpSend, "login_otp_send"},
                                               {Flow::RegisterOtpSend, "register_otp_send"},
                                               {Flow::LoginOtpVerify, "login_otp_verify"},
                                               {Flow::RegisterOtpVerify, "register_otp_verify"}};
        const QJsonObject body = f.lastBody(paths.value(flow));
        // Checks a subset: fields in the request that the row does not name are ignored, while a
        // missing field compares as undefined and fails.
        for (auto it = sent.begin(); it != sent.end(); ++it)
            QVERIFY2(body.value(it.key()) == it.value(), qPrintable(it.key() + " = " + QJsonDocument(body).toJson()));
        for (const QString &k : kept)
            QVERIFY2(stored(k).isValid(), qPrintable(k));
        for (const QString &k : absent)
            QVERIFY2(!stored(k).isValid(), qPrintable(k));
        QCOMPARE(Router::instance().current(), route);
        // Empty args mean that the arguments are not checked, not that the route was opened
        // without any.
        if (!args.isEmpty())
            QCOMPARE(Router::instance().arguments(), args);
        QCOMPARE(loadingShown(), 0);
        if (route == "/SignUpForm") {
            // A fresh controller: the form starts empty and reads the verified number from the store.
            QVERIFY(signIn() != before);
            QCOMPARE(signIn()->phoneController(), QString());
            QCOMPARE(signIn()->phoneCodeController(), QString("+965"));
            // The store holds the number as typed and the dial code with its plus, unlike the
            // phone_code of the login request.
            QCOMPARE(stored("phone").toString(), phone);
            QCOMPARE(stored("phone_code").toString(), QString("+965"));
            QCOMPARE(stored("code").toString(), code);
        } else {
            // A flow that does not lead to the registration form must leave the same controller in
            // place.
            QCOMPARE(signIn(), before);
        }
        if (flow == Flow::Login && save)
            QCOMPARE(constans().savedPassword(), QString("pexa123"));
        // The empty route picks out the refused row. Comparing the whole list also proves that the
        // message appeared just once.
        if (flow == Flow::RegisterOtpVerify && route.isEmpty())
            QCOMPARE(f.shown(), QStringList{"الرمز غير صحيح"});
    }

    void invalidFormsSendNothing_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        // The numbers that pass for +965 in the other tests have eight digits. The empty password
        // is not what stops this row, since flows_data shows it going out as a dash.
        QTest::newRow("login, 7 digits for +965") << int(Flow::Login) << "5550000"
                                                  << "";
        // "abcdefg" is as long as "pexa123", which is accepted, so the missing digit is what makes
        // the difference.
        QTest::newRow("login, password without a digit") << int(Flow::Login) << "55500001"
                                                         << "abcdefg";
        QTest::newRow("code send, no phone") << int(Flow::LoginOtpSend) << ""
                                             << "";
        // The father's and last names are left empty, and the password is a valid one.
        QTest::newRow("registration form, names missing") << int(Flow::RegisterWithCode) << ""
                                                          << "pexa123";
    }

    // Runs a flow on a form that must fail its own check, so that the flow stops before any
    // request.
    void invalidFormsSendNothing()
    {
        QFETCH(int, flow);
        QFETCH(QString, phone);
        QFETCH(QString, password);
        fill(phone, "+965", password);
        signIn()->setFirstNameController("Mo");
        run(Flow(flow));
        // Counts requests to all paths, so the setup of the test must not have sent one either.
        QCOMPARE(f.server.requests().size(), 0);
        // The three errors are joined, so the test tells that at least one field was marked but
        // not which one.
        const QString errors = signIn()->phoneError() + signIn()->passwordError() + signIn()->firstNameError();
        QVERIFY(!errors.isEmpty());
        QCOMPARE(loadingShown(), 0);
    }

    void registrationForm_data()
    {
        // Only the presence of sectionData in the store separates the rows: without it the new
        // user has to pass the initial settings first.
        QTest::addColumn<bool>("levelsStored");
        QTest::addColumn<QString>("route");
        QTest::newRow("no sectionData stored") << false << "/InitialSettings";
        QTest::newRow("levels stored") << true << "/home";
    }

    // The form sends the verified number and code from the store.
    void registrationForm()
    {
        QFETCH(bool, levelsStored);
        QFETCH(QString, route);
        // Each row registers a number of its own, so neither depends on a number the other has
        // already registered.
        const QString phone = levelsStored ? "55577771" : "55577772";
        // These three keys are what an accepted registration code leaves behind. The phone and
        // code are never typed in this test, so the values in the request can only come from here.
        f.storage().saveToDisk("phone", phone);
        f.storage().saveToDisk("phone_code", "+965");
        f.storage().saveToDisk("code", "1234");
        // An empty object is enough, as the expected route depends on the key being stored and not
        // on any levels inside it.
        if (levelsStored)
            f.storage().saveToDisk("sectionData", "{}");
        signIn()->setFirstNameController("Mona");
        signIn()->setFatherNameController("Ali");
        signIn()->setLastNameController("Saad");
        signIn()->setPasswordController("secret1");
        // The names and the password must be set by now, or the form check would end the flow
        // without a request.
        run(Flow::RegisterWithCode);
        const QJsonObject body = f.lastBody("register_with_code");
        QCOMPARE(body.value("phone").toString(), phone);
        QCOMPARE(body.value("code").toString(), QString("1234"));
        QCOMPARE(body.value("first_name").toString(), QString("Mona"));
        QCOMPARE(Router::instance().current(), route);
        QVERIFY(stored("token").isValid());
        QCOMPARE(loadingShown(), 0);
    }

    // A transport failure: shown by the login and the registration, dropped by the code flows.
    void transportFailures_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("shown");
        QTest::newRow("login") << int(Flow::Login) << "login" << true;
        // The code flows fail without a message. The test still expects the loading overlay to
        // close and the route to stay empty.
        QTest::newRow("code send") << int(Flow::LoginOtpSend) << "login_otp_send" << false;
        QTest::newRow("code check") << int(Flow::LoginOtpVerify) << "login_otp_verify" << false;
    }

    void transportFailures()
    {
        QFETCH(int, flow);
        QFETCH(QString, path);
        QFETCH(bool, shown);
        // Goes straight to the server because the rule describes a dropped connection rather than
        // a reply with a body.
        QVERIFY(f.server.script(QJsonObject{{"path", path}, {"drop", true}, {"times", -1}}));
        // The phone, password and code are all valid for every row, so the flow gets past the form
        // check and really tries the request.
        fill("55500001", "+965", "pexa123");
        typeCode("1234");
        run(Flow(flow));
        // One failed flow may show one message at most, even if the request was tried several
        // times.
        QCOMPARE(f.shown().size(), shown ? 1 : 0);
        if (shown)
            QVERIFY(f.shown().first().startsWith("Error During Communication: "));
        QCOMPARE(loadingShown(), 0);
        QCOMPARE(Router::instance().current(), QString());
    }

    // 443: the prompt's button leads into the registration for the typed number.
    void numberNotRegistered_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("codeSent");
        QTest::newRow("password login") << int(Flow::Login) << "/Signup" << false;
        QTest::newRow("code login") << int(Flow::LoginOtpSend) << "/Verification" << true;
        // The same status on a request other than the two logins still shows the prompt, but its
        // button must neither navigate nor send a code.
        QTest::newRow("another request") << int(Flow::RegisterWithCode) << "" << false;
    }

    // Runs the flow until the prompt is up, presses its button, and then waits for the route that
    // follows.
    void numberNotRegistered()
    {
        QFETCH(int, flow);
        QFETCH(QString, route);
        QFETCH(bool, codeSent);
        if (flow == Flow::RegisterWithCode) {
            QVERIFY(f.script("register_with_code", QJsonObject{{"success", false}, {"message", "?"}}, 443));
            // The three setters share one signature, so they are called through member pointers.
            // All names are filled because the form check would otherwise stop the request.
            for (auto s : {&SignInController::setFirstNameController, &SignInController::setFatherNameController,
                           &SignInController::setLastNameController})
                (signIn()->*s)("Name");
        }
        fill("55577777", "+965", "pexa123");
        run(Flow(flow));
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // The overlay hands out its dialogs as maps, and act() needs the id to know which one is
        // being answered.
        const int id = Overlay::instance().dialogs().first().toMap().value("id").toInt();
        Overlay::instance().act(id, "create");
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // The button's work may still be running when act() returns, so the route is polled. For
        // the row with an empty route this passes at once.
        QTRY_COMPARE(Router::instance().current(), route);
        if (route == "/Signup")
            QCOMPARE(Router::instance().arguments(), (QVariantMap{{"value", "false"}}));
        // Mode false is the registration mode, although the flow began as a login by code.
        if (route == "/Verification")
            QCOMPARE(Router::instance().arguments().value("mode"), QVariant(false));
        // The code login row asks for a registration code by itself; after a password login the
        // sign-up page opens without one.
        QCOMPARE(f.requestsTo("register_otp_send").size(), codeSent ? 1 : 0);
        if (codeSent)
            QCOMPARE(f.lastBody("register_otp_send").value("phone").toString(), QString("55577777"));
        // The typed number must survive the move, so that the user does not have to enter it
        // again.
        QCOMPARE(signIn()->phoneController(), QString("55577777"));
        QTRY_COMPARE(loadingShown(), 0);
    }

    // The saved password and the tick come back only when the device history says "1".
    void prefill_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("device"); // empty: no history loaded
        QTest::addColumn<bool>("filled");
        QTest::newRow("saved, history 1") << "pexa123"
                                          << "DEV-000001" << true;
        QTest::newRow("saved, history 0") << "pexa123"
                                          << "DEV-000002" << false;
        // A saved password alone is not enough: without a loaded history the field stays empty and
        // the tick stays off.
        QTest::newRow("saved, history not loaded") << "pexa123"
                                                   << "" << false;
        QTest::newRow("nothing saved, history 1") << ""
                                                  << "DEV-000001" << false;
    }

    // The prefill happens while the controller is being made, so the history and the saved
    // password must be ready before the binding runs.
    void prefill()
    {
        QFETCH(QString, saved);
        QFETCH(QString, device);
        QFETCH(bool, filled);
        // Drops the controller that init() made, which was built before this row's values were
        // set.
        ControllerRegistry::instance().clear();
        f.useStandIn();
        auto *main = ControllerRegistry::instance().put(new MainController);
        if (!device.isEmpty()) {
            constans().setDeviceNumber(device);
            PEXA_AWAIT(main->getNumbersHistory());
        }
        constans().setSavedPassword(saved);
        SignInBinding::dependencies();
        SignInController *c = signIn();
        QCOMPARE(c->savePassword(), filled);
        QCOMPARE(c->passwordController(), filled ? saved : QString());
        QCOMPARE(c->phoneCodeController(), QString("+965"));
        // The remembered numbers depend only on a history having been loaded. The row with history
        // 0 has them too, even though its password is not filled in.
        QCOMPARE(c->rememberedNumbers().isEmpty(), device.isEmpty());
        // Put back to empty so that a later test does not start with this password.
        constans().setSavedPassword({});
    }

    void rememberedNumberFillsThePhone_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("phone");
        QTest::newRow("with a blank") << "965 55500001"
                                      << "55500001";
        // Only the first blank separates the dial code from the number, so the second blank stays
        // part of the phone.
        QTest::newRow("two blanks") << "+965 5550 0001"
                                    << "5550 0001";
        // Without a blank the whole entry is taken as the phone.
        QTest::newRow("no blank") << "55509876"
                                  << "55509876";
    }

    void rememberedNumberFillsThePhone()
    {
        QFETCH(QString, entry);
        QFETCH(QString, phone);
        // A dial code that occurs in none of the entries, so the check below proves that picking a
        // number leaves it alone.
        signIn()->setPhoneCodeController("+20");
        signIn()->pickRememberedNumber(entry);
        QCOMPARE(signIn()->phoneController(), phone);
        QCOMPARE(signIn()->phoneCodeController(), QString("+20"));
        QVERIFY(signIn()->phoneFilled());
    }

    void closeEmptiesTheFields()
    {
        fill("55500001", "+20", "pexa123");
        signIn()->setFirstNameController("Mona");
        typeCode("1234");
        // The registry has no sign-in controller between this line and the binding, so signIn()
        // must not be used in between.
        QVERIFY(ControllerRegistry::instance().remove<SignInController>());
        SignInBinding::dependencies();
        QCOMPARE(signIn()->phoneController(), QString());
        QCOMPARE(signIn()->code(), QString());
    }

    // The controller is checked straight after the signal without running the event loop, so the
    // replacement must be finished when the emit returns.
    void accountDeletionRenewsTheController()
    {
        SignInController *before = signIn();
        before->setPhoneController("55500001");
        Q_EMIT Session::instance().accountDeleted();
        QVERIFY(signIn() != before);
        QCOMPARE(signIn()->phoneController(), QString());
    }

    // After a logout the sign-in form is empty; only a saved password comes back.
    void logoutEmptiesTheForm_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::newRow("not saved") << "";
        QTest::newRow("saved") << "pexa123";
    }
    void logoutEmptiesTheForm()
    {
        QFETCH(QString, saved);
        auto *main = ControllerRegistry::instance().put(new MainController);
        constans().setDeviceNumber("DEV-000001"); // its history says "saved"
        PEXA_AWAIT(main->getNumbersHistory());
        // The typed password differs from the saved one, so the final check can tell a restored
        // password from one that was left in the field.
        fill("55500001", "+965", "secret-typed");
        constans().setSavedPassword(saved);
        // This is the fixture's signIn(), which prepares a session for the logout, and not the
        // lookup at the top of this class.
        f.signIn();
        PEXA_AWAIT(locator().get<NetworkService>().logOut());
        QCOMPARE(signIn()->passwordController(), saved);
        QCOMPARE(signIn()->savePassword(), !saved.isEmpty());
        QCOMPARE(signIn()->phoneController(), QString());
        constans().setSavedPassword({});
    }

    // ---------------------------------------------------------------- the code boxes

    void boxes_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("before"); // the four boxes, "-" for empty
        QTest::addColumn<QString>("typed");  // what the field holds after the user's change
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("focus"); // box asked for focus, 0 none
        QTest::newRow("a digit moves on") << 1 << "----"
                                          << "7"
                                          << "7---" << 2;
        QTest::newRow("a letter is dropped") << 2 << "1---"
                                             << "a"
                                             << "1---" << 0;
        QTest::newRow("a letter after a digit is dropped") << 1 << "1---"
                                                           << "1a"
                                                           << "1---" << 0;
        // Box 2 holds 2 and the field now reads "25". The old digit is taken off, 5 replaces it
        // and box 3 gets the focus.
        QTest::newRow("typing into a full box keeps the new digit") << 2 << "12--"
                                                                    << "25"
                                                                    << "15--" << 3;
        QTest::newRow("an emptied box stays") << 3 << "123-"
                                              << ""
                                              << "12--" << 0;
        // All four boxes are filled and the focus ends on the last one. No check is sent, because
        // the change came through box 1.
        QTest::newRow("1234 pasted into box 1") << 1 << "----"
                                                << "1234"
                                                << "1234" << 4;
        QTest::newRow("a longer paste keeps four") << 1 << "----"
                                                   << "123456"
                                                   << "1234" << 4;
        // Two digits in an empty box count as a paste and spread out, whereas in the full box
        // above the second digit replaces the first. The focus goes to the first box still empty.
        QTest::newRow("two digits pasted fill two boxes") << 1 << "----"
                                                          << "12"
                                                          << "12--" << 3;
        QTest::newRow("three digits pasted fill three boxes") << 1 << "----"
                                                              << "123"
                                                              << "123-" << 4;
        // Letters are removed before the digits are spread, so 1a2b34 becomes 1, 2, 3 and 4 with
        // no gaps.
        QTest::newRow("a paste with letters spreads its digits") << 1 << "----"
                                                                 << "1a2b34"
                                                                 << "1234" << 4;
    }

    void boxes()
    {
        QFETCH(int, box);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, focus);
        CodeEntry entry;
        // Boxes 1 to 3 are set from the row. None of the rows starts with a digit in box 4, so a
        // row that does would need box 4 set here as well.
        signIn()->setCode1Controller(before[0] == '-' ? QString() : QString(before[0]));
        signIn()->setCode2Controller(before[1] == '-' ? QString() : QString(before[1]));
        signIn()->setCode3Controller(before[2] == '-' ? QString() : QString(before[2]));
        entry.setController(signIn());
        QSignalSpy focused(&entry, &CodeEntry::focusRequested);
        PEXA_AWAIT(entry.change(box, typed));
        // Rebuilds the four boxes in the notation of the table, with "-" for an empty one.
        QString now;
        for (const QString &b : {signIn()->code1Controller(), signIn()->code2Controller(), signIn()->code3Controller(),
                                 signIn()->code4Controller()})
            now += b.isEmpty() ? QStringLiteral("-") : b;
        QCOMPARE(now, after);
        // A change may ask for focus more than once; the last request is the one that counts, and
        // 0 stands for no request.
        QCOMPARE(focused.isEmpty() ? 0 : focused.last().at(0).toInt(), focus);
        const bool filled[] = {signIn()->code1Filled(), signIn()->code2Filled(), signIn()->code3Filled(),
                               signIn()->code4Filled()};
        // Boxes count from 1 but the array from 0. The flag is checked just for the edited box,
        // and only when the row changes something.
        if (after != before)
            QCOMPARE(filled[box - 1], after[box - 1] != '-');
        QCOMPARE(f.server.requests().size(), 0); // only box 4 verifies by itself
    }

    // The fourth digit verifies once; a digit typed while that runs gives way to the earlier one.
    void fourthDigitVerifiesOnce()
    {
        // The delay keeps the first check running while the second digit arrives further down.
        QVERIFY(f.server.script(QJsonObject{{"path", "login_otp_verify"},
                                            {"status", 200},
                                            {"delay_ms", 300},
                                            {"body", QJsonObject{{"success", false}, {"message", "Wrong code"}}}}));
        fill("55500001", "+965");
        typeCode("123");
        CodeEntry entry;
        entry.setController(signIn());
        // Held without awaiting it. The change must already have reached the request when the call
        // returns, since the next line expects a running check.
        auto first = entry.change(4, "4");
        QVERIFY(signIn()->isVerifying());
        QCOMPARE(signIn()->lastDigit(), QString("4"));
        // Created after the first digit was set, so it counts only what the second change
        // announces.
        QSignalSpy box4(signIn(), &SignInController::code4ControllerChanged);
        PEXA_AWAIT(entry.change(4, "47"));
        QCOMPARE(signIn()->code4Controller(), QString("4"));
        QCOMPARE(box4.count(), 1); // announced, so the field drops the 7
        // The first check is awaited before the requests are counted and before entry goes out of
        // scope.
        PEXA_AWAIT(std::move(first));
        QVERIFY(!signIn()->isVerifying());
        QVERIFY(signIn()->code4Filled());
        const QJsonArray sent = f.requestsTo("login_otp_verify");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(f.lastBody("login_otp_verify").value("code").toString(), QString("1234"));
        QCOMPARE(loadingShown(), 0);
    }

    // A code page opened after a registration works on a fresh controller: the stored number is used.
    void codePageAfterRegistrationUsesTheStoredPhone()
    {
        f.storage().saveToDisk("phone", "55500003");
        f.storage().saveToDisk("phone_code", "+965");
        Router::instance().toNamed("/Login");
        Router::instance().toNamed("/Verification", {{"countdown", 0}});
        typeCode("1234");
        CodeEntry entry;
        entry.setController(signIn());
        PEXA_AWAIT(entry.verify());
        QCOMPARE(f.lastBody("login_otp_verify").value("phone").toString(), QString("55500003"));

        Router::instance().toNamed("/Verification", {{"countdown", 0}});
        // Starting at 0 seconds makes the resend available without moving any clock.
        entry.begin(0);
        QVERIFY(entry.canResend());
        // The resend is not awaited, so its request and its new route arguments are polled below.
        entry.resend();
        QTRY_COMPARE(f.requestsTo("login_otp_send").size(), 1);
        QCOMPARE(f.lastBody("login_otp_send").value("phone").toString(), QString("55500003"));
        // The page was opened above without a mode, so true can only come from the finished send.
        // Waiting for it makes the check of the emptied boxes safe to do at once.
        QTRY_COMPARE(Router::instance().arguments().value("mode"), QVariant(true));
        QCOMPARE(signIn()->code(), QString()); // the send emptied the boxes
    }

    void countdownText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        // 125 seconds are 2 minutes and 5 seconds. The Arabic text puts the seconds first and has
        // a blank on both sides of the colon.
        QTest::newRow("125 s") << 125 << "02: 05"
                               << "05 : 02";
        QTest::newRow("65 s") << 65 << "01: 05"
                              << "05 : 01";
        QTest::newRow("0 s") << 0 << "00: 00"
                             << "00 : 00";
    }

    void countdownText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, en);
        QFETCH(QString, ar);
        QCOMPARE(CodeEntry::timeText(seconds, "en"), en);
        QCOMPARE(CodeEntry::timeText(seconds, "ar"), ar);
    }

    void countdownRunsOnTheClock()
    {
        // Must exist before the countdown begins; from here on time moves only through advance().
        ScopedManualClock clock;
        Router::instance().toNamed("/Verification", {{"mode", true}, {"countdown", 125}});
        CodeEntry entry;
        entry.begin(125);
        QCOMPARE(entry.remaining(), 125);
        QVERIFY(!entry.canResend());
        // 125 minus 60 leaves 65 seconds, and the next step uses up exactly that rest.
        clock.advance(std::chrono::seconds(60));
        QCOMPARE(entry.remaining(), 65);
        clock.advance(std::chrono::seconds(65));
        QVERIFY(entry.canResend());
        // The countdown must stop its ticker on reaching zero, or it would go on ticking for a
        // page that has nothing left to count.
        QCOMPARE(clock.activeTickers(), 0);

        // The same page built again (a language change) keeps its end time.
        CodeEntry rebuilt;
        // Passing 125 again does not grant another 125 seconds: the end time set by the first
        // begin has passed, so a resend is allowed at once.
        rebuilt.begin(125);
        QVERIFY(rebuilt.canResend());
    }

    // Passwords, codes, tokens, phone and device numbers never reach the log.
    void logHoldsNoSecret()
    {
        // Debug output is switched on so that the search covers the most talkative log.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        g_log.clear();
        const auto previous = qInstallMessageHandler(captureMessage);
        LogService::setSink([](LogService::Level, const QString &m) { g_log << m; });
        fill("55500001", "+965", "pexa123");
        signIn()->setSavePassword(true);
        run(Flow::Login);
        fill("55500001", "+965");
        // This code occurs nowhere else in the test, so finding it in the log can only mean that a
        // typed code leaked.
        typeCode("7391");
        run(Flow::LoginOtpVerify);
        typeCode("1234");
        run(Flow::LoginOtpVerify);
        fill("55511111", "+965");
        run(Flow::RegisterOtpSend);
        typeCode("1234");
        run(Flow::RegisterOtpVerify);
        // The accepted code has put a fresh controller in place, so the form is filled through a
        // new lookup.
        signIn()->setFirstNameController("Mona");
        signIn()->setFatherNameController("Ali");
        signIn()->setLastNameController("Saad");
        signIn()->setPasswordController("hidden7x");
        run(Flow::RegisterWithCode);
        // Reaching this page proves that the whole chain ran, so the log covers the registration
        // and not only its first step.
        QCOMPARE(Router::instance().current(), QString("/InitialSettings"));
        PEXA_AWAIT(locator().get<NetworkService>().logOut());
        // The sink, the handler and the filter rules are restored before the checks, so g_log no
        // longer grows while the loop walks through it.
        LogService::setSink({});
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // Guards against a false pass: with an empty log the search below would find nothing. The
        // known line after it names a key but not its value.
        QVERIFY(g_log.size() > 5);
        QVERIFY(g_log.contains(QStringLiteral("(TRACE) LocalStorageService:_saveToDisk. key: device_number")));
        // The code is searched with its quotes, as bare 1234 could turn up inside other text.
        // "000042" is the end of the device number, so a shortened form is found too.
        for (const QString &line : std::as_const(g_log))
            for (const char *secret :
                 {"pexa123", "hidden7x", "7391", "\"1234\"", "student-token-", "55500001", "55511111", "000042"})
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
};

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SignInTest)
#include "tst_signin.moc"
