#include "Await.h"
#include "StandInFixture.h"

#include "core/controllers/AppController.h"
#include "core/router/Router.h"
#include "core/services/AuthService.h"
#include "core/services/KeyValueStore.h"
#include "core/state/Session.h"
#include "models/UserModels.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
// The order matters: deleteMyAccount() collects the surviving keys in this order and compares them
// with a list written in the same order.
const QStringList kAllKeys = {"token",        "myId",       "role_id",     "device_number", "guestToken",
                              "phone",        "phone_code", "code",        "finger",        "face",
                              "flag",         "isCleared",  "sectionData", "unvData",       "subjectData",
                              "installments", "stories",    "seen_videos", "password"};
}

// Qt Test calls init() and cleanup() around each data row, not just each function, so a row can't
// rely on what an earlier row stored through the fixture.
class AccountTest : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // Looked up on each call instead of being kept, because init() registers the service anew for
    // each row.
    AuthService &auth() { return locator().get<AuthService>(); }
    // A key that isn't on disk gives an invalid QVariant, whose toString() is empty. Tests use
    // isValid() where absent and empty must be told apart.
    QVariant stored(const QString &key) { return f.storage().getFromDisk(key); }
    void signInAsStudent() { f.signIn(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        // The fixture comes first, since the lines below fill in the locator and constans() for
        // the row. The two values reappear in the expected request bodies as "device_number" and
        // "device_token".
        f.init();
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        constans().setDeviceNumber("DEV-000042");
        constans().setGuestToken("guest-9");
    }
    void cleanup() { f.cleanup(); }

    // The route column also selects the expected user: "/home" stands for the student, role 3 and
    // id 101, and the other route for the teacher, role 2 and id 201.
    void loginWithPassword_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("token");
        QTest::newRow("student, password saved") << "55500001" << true << "/home"
                                                 << "student-token-101";
        QTest::newRow("teacher, not saved") << "55500002" << false << "/HomePageTeacher"
                                            << "teacher-token-201";
    }

    void loginWithPassword()
    {
        QFETCH(QString, phone);
        QFETCH(bool, save);
        QFETCH(QString, route);
        QFETCH(QString, token);

        // The password is the first argument and the phone the second; both are strings, so
        // swapping them would still compile.
        QVERIFY(PEXA_AWAIT(auth().loginWithPhoneNumber("pexa123", phone, "+965", save)));
        const QJsonObject body = f.lastBody("login");
        // The whole object is compared, so an extra field fails as surely as a missing one. The
        // country code is passed as "+965" but sent without its plus.
        QCOMPARE(body, (QJsonObject{{"phone", phone},
                                    {"phone_code", "965"},
                                    {"password", "pexa123"},
                                    {"saved_password", save},
                                    {"device_number", "DEV-000042"},
                                    {"device_token", "guest-9"},
                                    {"platform", "Windows"}}));
        QCOMPARE(Router::instance().current(), route);
        QCOMPARE(stored("token").toString(), token);
        QCOMPARE(constans().token(), token);
        QCOMPARE(stored("role_id").toInt(), route == "/home" ? 3 : 2);
        QCOMPARE(stored("myId").toInt(), route == "/home" ? 101 : 201);
        QCOMPARE(stored("phone").toString(), phone);
        // The stored code keeps the plus that the request drops.
        QCOMPARE(stored("phone_code").toString(), "+965");
        // With saving off, the password must be absent from disk and empty in memory, though the
        // sign-in itself succeeded.
        QCOMPARE(stored("password").isValid(), save);
        QCOMPARE(constans().savedPassword(), save ? "pexa123" : "");
        QCOMPARE(constans().userMain.firstName.value_or(""), route == "/home" ? "Sara" : "Omar");
    }

    // The dash is passed in as the password and must reach the server unchanged. The sign-in is
    // refused, so no session key may be stored and the router must not move.
    void emptyPasswordGoesAsDash()
    {
        QVERIFY(!PEXA_AWAIT(auth().loginWithPhoneNumber("-", "55500001", "+965", false)));
        QCOMPARE(f.lastBody("login").value("password").toString(), "-");
        QCOMPARE(f.lastBody("login").value("saved_password"), QJsonValue(false));
        for (const char *k : {"token", "myId", "role_id", "phone"})
            QVERIFY2(!stored(k).isValid(), k);
        QCOMPARE(Router::instance().current(), QString());
    }

    // An account with active 0 still counts as a successful call, but leads to the verification
    // page instead of home. The id is kept and the token "t" from the reply isn't, so the user
    // isn't signed in yet.
    void inactiveStudentIsSentToVerification()
    {
        QVERIFY(f.script(
            "login", QJsonObject{{"success", true},
                                 {"message", ""},
                                 {"data", QJsonObject{{"id", 55}, {"role_id", 3}, {"active", 0}, {"token", "t"}}}}));
        QVERIFY(PEXA_AWAIT(auth().loginWithPhoneNumber("pexa123", "55500001", "+965", false)));
        QCOMPARE(stored("myId").toInt(), 55);
        QVERIFY(!stored("token").isValid());
        QCOMPARE(Router::instance().current(), QString("/Verification"));
        // The countdown is 0 here, against 60 when otpSend() has just had a code sent.
        QCOMPARE(Router::instance().arguments(), (QVariantMap{{"countdown", 0}}));
    }

    void otpSend_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("phone");
        QTest::newRow("sign-in code") << true << "55500001";
        QTest::newRow("registration code") << false << "55599999";
    }

    // One body serves both code requests; the login flag picks the call, the path and the expected
    // fields.
    void otpSend()
    {
        QFETCH(bool, login);
        QFETCH(QString, phone);
        // The conditional evaluates only the chosen call, so a row sends just one kind of request.
        const bool sent =
            PEXA_AWAIT(login ? auth().loginOtpSend(phone, "+965") : auth().registerOtpSend(phone, "+965"));
        QVERIFY(sent);
        // The registration request carries the platform as well; the sign-in request must not.
        QJsonObject expected{{"phone", phone}, {"phone_code", "965"}, {"device_number", "DEV-000042"}};
        if (!login)
            expected.insert("platform", "Windows");
        const QString path = login ? "login_otp_send" : "register_otp_send";
        QCOMPARE(f.lastBody(path), expected);
        // The fields go out in the order written, not sorted.
        const QString raw = f.requestsTo(path).last().toObject().value("body").toString();
        // The object comparison above can't see field order, so the raw text is compared too. %2
        // is empty for a sign-in and otherwise adds the platform with its leading comma, which
        // keeps the JSON valid in both rows.
        QCOMPARE(raw, QString(R"({"phone":"%1","phone_code":"965","device_number":"DEV-000042"%2})")
                          .arg(phone, login ? "" : R"(,"platform":"Windows")"));
        QCOMPARE(stored("device_number").toString(), "DEV-000042");
        QCOMPARE(Router::instance().current(), QString("/Verification"));
        // The mode argument tells the verification page which flow it serves: true for sign-in,
        // false for registration.
        QCOMPARE(Router::instance().arguments(), (QVariantMap{{"mode", login}, {"countdown", 60}}));
    }

    void loginOtpVerify_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        QTest::newRow("right code") << "1234" << true;
        QTest::newRow("wrong code") << "9999" << false;
    }

    // Runs a right and a wrong code through the same checks; the request body must be the same in
    // both rows apart from the code.
    void loginOtpVerify()
    {
        QFETCH(QString, code);
        QFETCH(bool, ok);
        QCOMPARE(PEXA_AWAIT(auth().loginOtpVerify(code, "55500001", "+965")), ok);
        QCOMPARE(f.lastBody("login_otp_verify"), (QJsonObject{{"phone", "55500001"},
                                                              {"phone_code", "965"},
                                                              {"device_number", "DEV-000042"},
                                                              {"code", code},
                                                              {"device_token", "guest-9"},
                                                              {"platform", "Windows"}}));
        // A refused code keeps the phone for the next try, but not the code.
        QCOMPARE(stored("phone").toString(), ok ? "" : "55500001");
        // An absent key reads as an empty string, so this accepts either a removed or an emptied
        // value after success.
        QCOMPARE(stored("phone_code").toString(), ok ? "" : "+965");
        QVERIFY(!stored("code").isValid());
        QCOMPARE(stored("token").isValid(), ok);
        QCOMPARE(Router::instance().current(), ok ? QStringLiteral("/home") : QString());
    }

    void registerOtpVerify_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        QTest::newRow("right code") << "1234" << true;
        QTest::newRow("wrong code") << "9999" << false;
    }

    // The task's result isn't compared here; the outcome is read from the store, the router and
    // the messages shown.
    void registerOtpVerify()
    {
        QFETCH(QString, code);
        QFETCH(bool, ok);
        PEXA_AWAIT(auth().registerOtpVerify(code, "55599999", "+965"));
        QCOMPARE(f.lastBody("register_otp_verify"),
                 (QJsonObject{
                     {"phone", "55599999"}, {"phone_code", "965"}, {"device_number", "DEV-000042"}, {"code", code}}));
        // Unlike a sign-in code, an accepted registration code stays on disk. A refused one leaves
        // neither the code nor the country code behind.
        QCOMPARE(stored("code").isValid(), ok);
        QCOMPARE(stored("phone_code").toString(), ok ? "+965" : "");
        if (ok) {
            QCOMPARE(stored("code").toString(), code);
            QCOMPARE(Router::instance().current(), QString("/SignUpForm"));
        } else {
            // The client shows the refusal; the operation does not show it again.
            QCOMPARE(f.shown().size(), 1);
            QVERIFY(!f.shown().first().isEmpty());
        }
    }

    void registerWithCode_data()
    {
        QTest::addColumn<bool>("levelsStored");
        QTest::addColumn<QString>("route");
        QTest::newRow("no levels yet") << false << "/InitialSettings";
        QTest::newRow("levels chosen") << true << "/home";
    }

    // Both rows send the same kind of request and differ in whether "sectionData" is on disk,
    // which decides the page that follows.
    void registerWithCode()
    {
        QFETCH(bool, levelsStored);
        QFETCH(QString, route);
        // These three ids must come out as the first, second and third category ids: 1, 11 and
        // 111.
        constans().sectionData.id = 1;
        constans().unvData.id = 11;
        constans().subjectData.id = 111;
        // An empty JSON object is enough: the key's presence leads to "/home", while the ids in
        // memory are the same in both rows.
        if (levelsStored)
            f.storage().saveToDisk("sectionData", "{}");
        const QString phone = levelsStored ? "55588881" : "55588882";
        // The father's name is passed before the first name: "Ali" must arrive as father_name and
        // "Mona" as first_name. Swapping the two would compile and fail only in the body check.
        QVERIFY(PEXA_AWAIT(auth().registerWithCode("1234", "Ali", "Mona", "Saad", "secret1", phone, "+965")));
        const QJsonArray requests = f.requestsTo("register_with_code");
        QCOMPARE(requests.size(), 1);
        const QJsonObject body =
            QJsonDocument::fromJson(requests[0].toObject().value("body").toString().toUtf8()).object();
        const QJsonObject expected{{"first_name", "Mona"},          {"father_name", "Ali"},
                                   {"last_name", "Saad"},           {"password", "secret1"},
                                   {"device_number", "DEV-000042"}, {"code", "1234"},
                                   {"device_token", "guest-9"},     {"phone", phone},
                                   {"phone_code", "965"},           {"first_category_id", 1},
                                   {"second_category_id", 11},      {"third_category_id", 111}};
        QCOMPARE(body.size(), 12);
        QCOMPARE(body, expected);
        // The fields go out in the order the server documents.
        const QString raw = requests[0].toObject().value("body").toString();
        QStringList order;
        // Matches a quoted name followed by a colon, so string values, which are followed by a
        // comma or a brace, are passed over. The raw text is needed because QJsonObject sorts its
        // keys and loses the sent order.
        static const QRegularExpression keyRe(QStringLiteral("\"([a-z_]+)\":"));
        for (auto it = keyRe.globalMatch(raw); it.hasNext();)
            order << it.next().captured(1);
        QCOMPARE(order, (QStringList{"first_name", "father_name", "last_name", "password", "device_number", "code",
                                     "device_token", "phone", "phone_code", "first_category_id", "second_category_id",
                                     "third_category_id"}));
        QCOMPARE(Router::instance().current(), route);
        // The new account's number is chosen by the server, so only the start of the token is
        // checked.
        QVERIFY(stored("token").toString().startsWith("student-token-"));
        QCOMPARE(stored("role_id").toInt(), 3);
        QCOMPARE(stored("phone_code").toString(), "+965");
        QCOMPARE(stored("password").toString(), "secret1");
        QCOMPARE(constans().savedPassword(), "secret1");
    }

    // A reply without a "success" field must count as a failure, even though it carries a message
    // and data.
    void changePassword_data()
    {
        QTest::addColumn<QJsonValue>("reply"); // null: the stand-in's own
        QTest::addColumn<bool>("ok");
        QTest::newRow("accepted") << QJsonValue(QJsonValue::Null) << true;
        QTest::newRow("refused") << QJsonValue(
            QJsonObject{{"success", false}, {"message", "too weak"}, {"data", QJsonValue::Null}})
                                 << false;
        QTest::newRow("success missing") << QJsonValue(QJsonObject{{"message", "?"}, {"data", QJsonObject{}}}) << false;
    }

    void changePassword()
    {
        QFETCH(QJsonValue, reply);
        QFETCH(bool, ok);
        signInAsStudent();
        if (!reply.isNull())
            QVERIFY(f.script("user/change_password", reply));
        QCOMPARE(PEXA_AWAIT(auth().changePassword("newpass1")), ok);
        QCOMPARE(f.lastBody("user/change_password"), (QJsonObject{{"new_password", "newpass1"}}));
        if (ok) {
            QCOMPARE(f.messages->last().at(1).toBool(), false); // green
            QCOMPARE(constans().userMain.id.value_or(0), 101);
        }
    }

    // A user record the server sends with its id as 5.0 is refused on the real path; the held user stays.
    void refusedUserRecordKeepsTheHeldUser()
    {
        signInAsStudent();
        // 77 and "Held" differ from the signed-in student's 101 and from the reply's 5 and "New",
        // so the final checks show that neither value took their place.
        constans().userMain.id = 77;
        constans().userMain.firstName = QStringLiteral("Held");
        // Sent as raw text because a QJsonObject would write 5.0 as 5, and the record would no
        // longer have a real number as its id.
        QVERIFY(f.server.script(QJsonObject{
            {"path", "user/change_password"},
            {"status", 200},
            {"raw", R"({"success":true,"message":"Changed","data":{"id":5.0,"first_name":"New","token":"t"}})"}}));
        // Must be set before the call. It also acts as a check: Qt Test fails the test if the
        // expected warning never arrives.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                "record refused.*user/change_password.*data\\.id: expected whole number, got real number"));
        // The call still reports success, since the server did change the password; only the user
        // record in the reply is dropped.
        QVERIFY(PEXA_AWAIT(auth().changePassword("newpass1")));
        QCOMPARE(constans().userMain.id.value_or(0), 77);
        QCOMPARE(constans().userMain.firstName.value_or(""), "Held");
    }

    void deleteMyAccount_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("refused") << false;
    }

    // Compares a deletion the server accepts with one it refuses. The first must wipe the stored
    // account and signal it once; the second must leave everything as it was.
    void deleteMyAccount()
    {
        QFETCH(bool, confirmed);
        signInAsStudent();
        // Gives the wipe more to remove than the token that signing in stores, and gives the
        // refused row known keys that must survive.
        f.storage().saveToDisk("device_number", "DEV-000042");
        f.storage().saveToDisk("role_id", 3);
        f.storage().saveToDisk("password", "pexa123");
        // The spies must exist before the call, as they record only signals sent after their
        // creation.
        QSignalSpy cleared(&Session::instance(), &Session::sessionCleared);
        QSignalSpy deleted(&Session::instance(), &Session::accountDeleted);
        if (!confirmed)
            QVERIFY(f.script("user/delete_my_account",
                             QJsonObject{{"success", false}, {"message", "Pay your debts first"}}));

        PEXA_AWAIT(auth().deleteMyAccount());
        QCOMPARE(cleared.count(), confirmed ? 1 : 0);
        QCOMPARE(deleted.count(), confirmed ? 1 : 0);
        // Asks the store for each known key instead of reading values, so a key left with an empty
        // value is still found.
        QStringList left;
        for (const auto &k : kAllKeys)
            if (f.env->store().contains(k))
                left << k;
        if (confirmed) {
            QCOMPARE(left, QStringList());
            QCOMPARE(Router::instance().current(), "/Splash");
            // The copy in memory must go too, not just the one on disk.
            QCOMPARE(constans().deviceNumber(), QString());
        } else {
            // Exactly the keys set up above, in the order of kAllKeys.
            QCOMPARE(left, (QStringList{"token", "role_id", "device_number", "password"}));
            QCOMPARE(Router::instance().current(), QString());
            QVERIFY(f.shown().contains("Pay your debts first"));
        }
    }

    // An undefined guest value means that nothing is stored, which differs from storing an empty
    // string.
    void changeLanguage_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<QJsonValue>("guest"); // the stored "guestToken"; undefined: none
        const QJsonValue stored("guest-stored");
        QTest::newRow("visitor") << false << false << stored;
        QTest::newRow("visitor without a guest token") << false << false << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("signed in") << true << false << stored;
        QTest::newRow("visitor, server fails") << false << true << stored;
        QTest::newRow("signed in, server fails") << true << true << stored;
    }

    // Signed-in users and visitors use different paths, methods and ways of identifying
    // themselves; a failing server must not change what is sent.
    void changeLanguage()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, serverFails);
        QFETCH(QJsonValue, guest);
        if (!guest.isUndefined())
            f.storage().saveToDisk("guestToken", guest.toString());
        if (signedIn)
            signInAsStudent();
        const QString path = signedIn ? "change_language" : "guest/change_language";
        // Dropping the connection gives the call no reply at all, rather than an error reply. The
        // count of -1 keeps the script in force beyond the first request.
        if (serverFails)
            QVERIFY(f.server.script(QJsonObject{{"path", path}, {"drop", true}, {"times", -1}}));
        AppController app;
        PEXA_AWAIT(app.changeLanguage()); // never throws
        const QJsonArray requests = f.requestsTo(path);
        // The number of requests isn't fixed; the first one is enough to check the method and the
        // header.
        QVERIFY(!requests.isEmpty());
        const QJsonObject r = requests[0].toObject();
        QCOMPARE(r.value("method").toString(), signedIn ? "GET" : "POST");
        // A visitor is identified by the token on disk, not the "guest-9" that init() puts in
        // memory. With none stored, the field is still sent, as JSON null.
        if (!signedIn)
            QCOMPARE(f.lastBody(path),
                     (QJsonObject{{"fcm_token", guest.isUndefined() ? QJsonValue(QJsonValue::Null) : guest}}));
        else
            QCOMPARE(StandInFixture::header(r, "Authorization"), "Bearer student-token-101");
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its moc file has to be included
// here, after the class, for the program to link.
QTEST_MAIN(AccountTest)
#include "tst_account.moc"
