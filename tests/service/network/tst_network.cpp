#include "Await.h"
#include "core/utils/Translation.h"
#include "DevServerProcess.h"
#include "StandInFixture.h"
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/services/KeyValueStore.h"
#include "core/services/LocalStorageService.h"
#include "core/services/LogService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Session.h"
#include "core/utils/Language.h"
#include "core/widgets/Overlay.h"
#include "models/Media.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QtTest>

namespace {
// The keys storedKeys() looks for. Its result follows this order, so expected lists must be
// written in it too, for example device_number, finger, face, password. A stored key that is not
// listed here goes unnoticed.
const QStringList kAllKeys = {"token",        "myId",       "role_id",     "device_number", "guestToken",
                              "phone",        "phone_code", "code",        "finger",        "face",
                              "flag",         "isCleared",  "sectionData", "unvData",       "subjectData",
                              "installments", "stories",    "seen_videos", "password"};

// `times` is how many requests the scripted reply answers. A null body, which is also the default,
// is left out of the script altogether.
QJsonObject script(const QString &path, int status, const QJsonValue &body = {}, int times = 1)
{
    QJsonObject o{{"path", path}, {"status", status}, {"times", times}};
    if (!body.isUndefined() && !body.isNull())
        o.insert("body", body);
    return o;
}

// `data` is JSON null, so a test using this depends on the status, `success` and `message` alone.
QJsonObject envelope(bool success, const QString &message)
{
    return QJsonObject{{"success", success}, {"message", message}, {"data", QJsonValue::Null}};
}

// HTTP header names ignore case, so the recorded keys are compared that way. Both a missing and an
// empty header return an empty string; `present` tells them apart.
QString headerOf(const QJsonObject &request, const QString &name, bool *present = nullptr)
{
    const QJsonObject headers = request.value("headers").toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            if (present)
                *present = true;
            return it.value().toString();
        }
    if (present)
        *present = false;
    return {};
}

// A loopback port with nobody listening.
int closedPort()
{
    // Without a port argument listen() takes a free one chosen by the system. The server closes
    // when `s` goes out of scope, so connections to the returned number are then refused.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}
}

// Data tables name the operation as text in `op` and the test picks the method by comparing it. In
// several tests the last branch takes whatever name is left, so a new operation needs a branch of
// its own or it would run another method.
class NetworkTest : public QObject
{
    Q_OBJECT

private:
    StandInFixture f;
    // Milliseconds asked for between attempts, filled by the wait hook from init(). Eight failed
    // attempts leave seven entries.
    QList<qint64> m_waits;
    // Made last in init() and released first in cleanup(), because it needs the connectivity
    // controller and works with what the fixture sets up.
    std::unique_ptr<NetworkService> m_net;

    LocalStorageService &storage() { return f.storage(); }
    QStringList storedKeys()
    {
        QStringList out;
        for (const auto &k : kAllKeys)
            if (f.env->store().contains(k))
                out << k;
        return out;
    }

private Q_SLOTS:
    // The server is started once for the whole run. If this fails, QtTest runs none of the tests.
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        QVERIFY(f.init());
        // Known values that tests look for later: the guest token in the `guest` header, the
        // device number in storage and in the log-out query.
        constans().setGuestToken("guest-123");
        constans().setDeviceNumber("DEV-000042");
        m_waits.clear();
        // Seven real waits would add up to 50.8 seconds for each operation that never gets
        // through.
        NetworkService::setRetryWait([this](std::chrono::milliseconds d) -> QCoro::Task<> {
            m_waits.append(d.count());
            co_return;
        });
        NetworkService::setJitter([] { return 1.0; });
        m_net = std::make_unique<NetworkService>();
    }

    void cleanup()
    {
        m_net.reset();
        f.cleanup();
    }

    // An empty registry makes creation throw NotFound. The failed attempt leaves the lazy
    // registration usable, so the same lookup works once a controller is there.
    void creationNeedsTheConnectivityController()
    {
        ControllerRegistry::instance().clear();
        locator().registerLazySingleton<NetworkService>([] { return new NetworkService; });
        QVERIFY_THROWS_EXCEPTION(ControllerRegistry::NotFound, locator().get<NetworkService>());
        ControllerRegistry::instance().put(new ConnectionManagerController(&f.source));
        locator().get<NetworkService>(); // now it can be made
    }

    // Signed in, an operation sends Authorization and no `guest`; as a visitor it sends `guest` in
    // place of Authorization. The two form uploads differ, sending Authorization in both cases and
    // no `guest`, and plain `get` sends neither.
    void headerSets_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("authorization"); // "-" when it must be absent
        QTest::addColumn<QString>("guest");         // "-" when it must be absent
        QTest::addColumn<bool>("literalContentType");

        const QString bearer = "Bearer tok-1";
        for (const char *op : {"getwithToken", "postwithtoken", "postListwithtoken", "dioPost"}) {
            // False for postListwithtoken alone, which must not send the literal `contentType`
            // header. dioPost sends it although its body is multipart.
            const bool json = QLatin1String(op) != QLatin1String("postListwithtoken");
            QTest::newRow(qPrintable(QString("%1 signed in").arg(op))) << op << true << "" << bearer << "-" << json;
            QTest::newRow(qPrintable(QString("%1 visitor").arg(op))) << op << false << ""
                                                                     << "-"
                                                                     << "guest-123" << json;
        }
        for (const char *op : {"postWithFormData", "uploadFile"}) {
            QTest::newRow(qPrintable(QString("%1 signed in").arg(op))) << op << true << "" << bearer << "-" << true;
            // The empty token still goes as "Bearer " (the server sees it trimmed).
            QTest::newRow(qPrintable(QString("%1 visitor").arg(op))) << op << false << ""
                                                                     << "Bearer"
                                                                     << "-" << true;
        }
        QTest::newRow("get signed in") << "get" << true << ""
                                       << "-"
                                       << "-" << true;
        QTest::newRow("get visitor, English") << "get" << false << "en"
                                              << "-"
                                              << "-" << true;
        QTest::newRow("getwithToken signed in, English") << "getwithToken" << true << "en" << bearer << "-" << true;
    }

    void headerSets()
    {
        QFETCH(QString, op);
        QFETCH(bool, signedIn);
        QFETCH(QString, lang);
        QFETCH(QString, authorization);
        QFETCH(QString, guest);
        QFETCH(bool, literalContentType);

        // Saved after init() made the service, so an operation cannot pass by using a token read
        // at construction.
        if (signedIn)
            storage().saveToDisk("token", "tok-1");
        if (!lang.isEmpty())
            LanguageStore::instance().setLang(lang);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("hello");
        // The service gets only the file's name, so the bytes must have left this object's buffer
        // before the upload reads them.
        file.flush();

        QString path = "echo";
        if (op == "get")
            QVERIFY(PEXA_AWAIT(m_net->get(path)).isObject());
        else if (op == "getwithToken")
            QVERIFY(PEXA_AWAIT(m_net->getwithToken(path)).has_value());
        else if (op == "postwithtoken")
            QVERIFY(PEXA_AWAIT(m_net->postwithtoken(path, {{"a", 1}})).has_value());
        else if (op == "postListwithtoken")
            QVERIFY(PEXA_AWAIT(m_net->postListwithtoken(path, {{"payment_ids[0]", "7"}})).isObject());
        else if (op == "dioPost")
            QVERIFY(
                PEXA_AWAIT(m_net->dioPost(path, {{"a", "b"}, {"f", QUrl::fromLocalFile(file.fileName())}})).isObject());
        else if (op == "postWithFormData") {
            MultipartForm form;
            form.addField("a", "b");
            QVERIFY(PEXA_AWAIT(m_net->postWithFormData(path, form)).has_value());
        } else if (op == "uploadFile") {
            // uploadFile takes no path; its request arrives at this one, so the recorded request
            // is looked up here.
            path = "user/send_message";
            QVERIFY(PEXA_AWAIT(m_net->uploadFile({}, {{"chat_id", "3"}}, file.fileName())).isObject());
        }

        const QJsonArray sent = f.requestsTo(path);
        QCOMPARE(sent.size(), 1);
        const QJsonObject r = sent.first().toObject();
        bool present = false;
        QCOMPARE(headerOf(r, "Accept"), QString("application/json"));
        // With no language chosen the header is "ar".
        QCOMPARE(headerOf(r, "locale"), lang.isEmpty() ? QString("ar") : lang);
        const QString auth = headerOf(r, "Authorization", &present);
        QCOMPARE(present, authorization != "-");
        if (present)
            QCOMPARE(auth.trimmed(), authorization);
        const QString g = headerOf(r, "guest", &present);
        QCOMPARE(present, guest != "-");
        if (present)
            QCOMPARE(g, guest);
        // A header spelled `contentType`, separate from the real Content-Type checked below.
        const QString literal = headerOf(r, "contentType", &present);
        QCOMPARE(present, literalContentType);
        if (present)
            QCOMPARE(literal, QString("application/json"));
        const QString type = headerOf(r, "Content-Type");
        // The boundary is not known beforehand, so only the part before it is compared.
        if (op == "dioPost" || op == "postWithFormData" || op == "uploadFile")
            QVERIFY2(type.startsWith("multipart/form-data; boundary="), qPrintable(type));
        else if (op == "postListwithtoken")
            QCOMPARE(type, QString("application/x-www-form-urlencoded"));
        else
            QCOMPARE(type, QString("application/json"));
        // Brackets in the key are percent-encoded: payment_ids[0] with the value 7 goes out as
        // payment_ids%5B0%5D=7.
        if (op == "postListwithtoken")
            QCOMPARE(r.value("body").toString(), QString("payment_ids%5B0%5D=7"));
        if (op == "postwithtoken")
            QCOMPARE(r.value("body").toString(), QString(R"({"a":1})"));
        // An operation that sends the token leaves it in constans() as well. `get` sends none and
        // is left out.
        if (signedIn && op != "get")
            QCOMPARE(constans().token(), QString("tok-1"));
    }

    // The wait after attempt n is 400 ms doubled n - 1 times, then multiplied by the factor, with
    // 30000 as the limit. For n = 7 and 1.25 that is 25600 * 1.25 = 32000, cut to 30000; for n = 6
    // it is 12800 * 1.25 = 16000, which stays.
    void retryDelays()
    {
        const QList<qint64> expected = {400, 800, 1600, 3200, 6400, 12800, 25600};
        for (int n = 1; n <= 7; ++n) {
            QCOMPARE(NetworkService::retryDelay(n, 1.0).count(), expected[n - 1]);
            QCOMPARE(NetworkService::retryDelay(n, 0.75).count(), qint64(expected[n - 1] * 0.75));
        }
        QCOMPARE(NetworkService::retryDelay(7, 1.25).count(), 30000); // capped after the factor
        QCOMPARE(NetworkService::retryDelay(6, 1.25).count(), 16000);
    }

    // 100 drops cannot be used up: eight attempts, each resent once by the HTTP client, make 16
    // requests at most. With 7 drops the eighth attempt still gets its reply, even without such a
    // resend.
    void retriesOfDroppedConnections_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("drops");
        QTest::newRow("get, 3 drops then a reply") << "get" << 3;
        QTest::newRow("getwithToken, 7 drops then a reply") << "getwithToken" << 7;
        QTest::newRow("get, always dropped") << "get" << 100;
        QTest::newRow("getwithToken, always dropped") << "getwithToken" << 100;
    }

    void retriesOfDroppedConnections()
    {
        QFETCH(QString, op);
        QFETCH(int, drops);
        QJsonObject drop{{"path", "echo"}, {"drop", true}, {"times", drops}};
        QVERIFY(f.server.script(drop));
        // thrownBy gives the text of the exception, or an empty string when the operation ends
        // normally.
        const QString error = op == "get" ? thrownBy(m_net->get("echo")) : thrownBy(m_net->getwithToken("echo"));
        // The HTTP client may resend a dropped request once by itself, so the
        // attempts are counted by the waits between them.
        const QList<qint64> delays = {400, 800, 1600, 3200, 6400, 12800, 25600};
        if (drops >= NetworkService::kMaxAttempts) {
            QCOMPARE(error, QString("Error During Communication: No Internet connection"));
            QCOMPARE(m_waits, delays);
            QVERIFY(f.requestsTo("echo").size() >= NetworkService::kMaxAttempts);
        } else {
            QCOMPARE(error, QString());
            // A resend by the HTTP client uses up a drop without a wait, so 3 drops may cost fewer
            // than three waits. The waits that did happen must therefore match the start of the
            // schedule, up to their own number.
            QVERIFY(!m_waits.isEmpty());
            QCOMPARE(m_waits, delays.mid(0, m_waits.size()));
            // This count holds however the drops were spread over the attempts: 3 dropped requests
            // and the answered one make 4.
            QCOMPARE(f.requestsTo("echo").size(), drops + 1);
        }
    }

    void jsonErrorReplyIsNotRetried_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("get") << "get";
        QTest::newRow("getwithToken") << "getwithToken";
    }

    // A JSON envelope counts as an answer even with status 500: the body is returned, its message
    // is shown once and nothing is waited for or sent again.
    void jsonErrorReplyIsNotRetried()
    {
        QFETCH(QString, op);
        QVERIFY(f.server.script(script("echo", 500, envelope(false, "server broke"))));
        const QJsonValue result =
            op == "get" ? PEXA_AWAIT(m_net->get("echo")) : *PEXA_AWAIT(m_net->getwithToken("echo"));
        QCOMPARE(result.toObject().value("message").toString(), QString("server broke"));
        QCOMPARE(f.requestsTo("echo").size(), 1);
        QVERIFY(m_waits.isEmpty());
        QCOMPARE(f.shown(), QStringList{"server broke"});
    }

    void timeOutIsRetriedThenRaised()
    {
        // Each attempt of getwithToken is bounded (10 s; shortened here).
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(150));
        // The reply comes after 3000 ms, far beyond the 150 ms limit, and -1 keeps the script in
        // force for every attempt.
        QJsonObject slow{{"path", "echo"}, {"delay_ms", 3000}, {"times", -1}};
        QVERIFY(f.server.script(slow));
        const QString error = thrownBy(m_net->getwithToken("echo"));
        // Put back before the checks, since a failing check returns from the test at once and
        // would leave the short limit to the tests after it.
        NetworkService::setAttemptTimeout({});
        QCOMPARE(error, QString("Connection Timeout: Connection timedout"));
        QCOMPARE(m_waits.size(), NetworkService::kMaxAttempts - 1);
        // The server's record may lag behind the client, which has already given up, so the count
        // is polled.
        QTRY_COMPARE(f.requestsTo("echo").size(), NetworkService::kMaxAttempts);
    }

    // A read that never gets through, over the attempts' own clock (the sum of the waits):
    // eight attempts at the times of the retry table, whatever the jitter draws, then the
    // failure, and nothing sent after it.
    void aReadThatNeverGetsThroughIsBounded_data()
    {
        QTest::addColumn<double>("jitter");
        QTest::addColumn<QList<qint64>>("attemptTimes");
        QTest::newRow("no jitter") << 1.0 << QList<qint64>{0, 400, 1200, 2800, 6000, 12400, 25200, 50800};
        // Each time is the one before plus the shortened wait: 0, then 300, then 300 + 600 = 900,
        // then 900 + 1200 = 2100.
        QTest::newRow("lowest jitter") << 0.75 << QList<qint64>{0, 300, 900, 2100, 4500, 9300, 18900, 38100};
        // The last wait is cut to 30 s after the factor.
        QTest::newRow("highest jitter") << 1.25 << QList<qint64>{0, 500, 1500, 3500, 7500, 15500, 31500, 61500};
    }
    void aReadThatNeverGetsThroughIsBounded()
    {
        QFETCH(double, jitter);
        QFETCH(QList<qint64>, attemptTimes);
        // Replaces the 1.0 from init(), which sets it again before the next test.
        NetworkService::setJitter([jitter] { return jitter; });
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(150));
        QVERIFY(f.server.script(QJsonObject{{"path", "echo"}, {"delay_ms", 3000}, {"times", -1}}));
        const QString error = thrownBy(m_net->getwithToken("echo"));
        NetworkService::setAttemptTimeout({});
        QCOMPARE(error, QString("Connection Timeout: Connection timedout"));
        // The first attempt is at 0 and each wait moves the next one on. Time spent inside an
        // attempt is not counted, so the sums are exact. With factor 1.25 the last step is 31500 +
        // 30000 = 61500.
        QList<qint64> times{0};
        for (const qint64 wait : std::as_const(m_waits))
            times << times.last() + wait;
        QCOMPARE(times, attemptTimes);
        QTRY_COMPARE(f.requestsTo("echo").size(), NetworkService::kMaxAttempts);
        // The failure ends the read: the stand-in hears nothing more from it.
        QTest::qWait(500);
        QCOMPARE(f.requestsTo("echo").size(), NetworkService::kMaxAttempts);
    }

    void sendOnceNeverRepeats()
    {
        // A time-out after the request arrived must not send it again.
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(150));
        // The 600 ms delay outlasts the 150 ms limit but ends within the 800 ms pause below, so a
        // repeated request would have shown up by the time of the count.
        QJsonObject slow{{"path", "echo"}, {"delay_ms", 600}, {"times", -1}};
        QVERIFY(f.server.script(slow));
        const QString error = thrownBy(m_net->getwithTokenOnceReply("echo"));
        NetworkService::setAttemptTimeout({});
        QCOMPARE(error, QString("Connection Timeout: Connection timedout"));
        QVERIFY(m_waits.isEmpty());
        QTest::qWait(800);
        QCOMPARE(f.requestsTo("echo").size(), 1);

        // Takes away the slow script and the recorded requests, so the next call is answered
        // normally and the count starts again from zero.
        QVERIFY(f.server.reset());
        const auto reply = PEXA_AWAIT(m_net->getwithTokenOnceReply("echo"));
        QVERIFY(reply && reply->success);
        QCOMPARE(f.requestsTo("echo").size(), 1);
    }

    void status201RaisesFetchData_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("get") << "get";
        QTest::newRow("getwithToken") << "getwithToken";
        QTest::newRow("postwithtoken") << "postwithtoken";
        QTest::newRow("postListwithtoken") << "postListwithtoken";
    }

    // These four operations do not take 201 as a success. They throw a text ending in the status
    // number, although the envelope itself says `success` is true.
    void status201RaisesFetchData()
    {
        QFETCH(QString, op);
        QVERIFY(f.server.script(script("echo", 201, envelope(true, "created"))));
        QString error;
        if (op == "get")
            error = thrownBy(m_net->get("echo"));
        else if (op == "getwithToken")
            error = thrownBy(m_net->getwithToken("echo"));
        else if (op == "postwithtoken")
            error = thrownBy(m_net->postwithtoken("echo", {}));
        else
            error = thrownBy(m_net->postListwithtoken("echo", {}));
        QCOMPARE(
            error,
            QString("Error During Communication: Error occured while Communication with Server with StatusCode : 201"));
    }

    void notJsonPassesTheDecodingError()
    {
        // `raw` sends the text as it stands, which is how a body that is not JSON can be scripted.
        QJsonObject raw{{"path", "echo"}, {"status", 200}, {"raw", "<html>oops</html>"}};
        QVERIFY(f.server.script(raw));
        QVERIFY(thrownBy(m_net->getwithToken("echo")).startsWith("reply is not JSON"));
    }

    // On 407 the envelope is set aside: the result is the status as a number, and the message
    // "conflict" is not shown. Callers have to check for a number before they read the result as
    // an object.
    void postwithtoken407IsTheInteger()
    {
        QVERIFY(f.server.script(script("echo", 407, envelope(false, "conflict"))));
        const auto result = PEXA_AWAIT(m_net->postwithtoken("echo", {}));
        QVERIFY(result.has_value());
        // QJsonValue reports any number as Double, whole ones included.
        QVERIFY(result->isDouble());
        QCOMPARE(result->toInt(), 407);
        QVERIFY(f.shown().isEmpty());
    }

    // Both operations show the message once, but only postwithtoken also returns a value;
    // getwithToken leaves the optional empty.
    void status405ShowsItsMessageOnce_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("hasResult");
        QTest::newRow("postwithtoken") << "postwithtoken" << true;
        QTest::newRow("getwithToken") << "getwithToken" << false;
    }

    void status405ShowsItsMessageOnce()
    {
        QFETCH(QString, op);
        QFETCH(bool, hasResult);
        QVERIFY(f.server.script(script("echo", 405, envelope(false, "not allowed"))));
        const auto result = op == "postwithtoken" ? PEXA_AWAIT(m_net->postwithtoken("echo", {}))
                                                  : PEXA_AWAIT(m_net->getwithToken("echo"));
        QCOMPARE(result.has_value(), hasResult);
        QCOMPARE(f.shown(), QStringList{"not allowed"});
    }

    void overlapping403HandledOnce()
    {
        storage().saveToDisk("token", "tok-1");
        storage().saveToDisk("role_id", 3);
        storage().saveToDisk("sectionData", "x");
        storage().saveToDisk("password", "pw");
        // Stored as false, yet true is expected afterwards: the 403 handling sets `finger` and
        // `face` itself and does not carry over the old values.
        storage().saveToDisk("finger", false);
        QVERIFY(f.server.script(script("echo", 403, envelope(false, "other device"), 2)));
        QSignalSpy nav(&Router::instance(), &Router::navigate);
        // Both requests are started before either is awaited, and the script answers two, so the
        // second 403 arrives while the first is being dealt with or just after. Message, clearing
        // and the move to "/Splash" must still happen once.
        auto first = m_net->getwithToken("echo");
        auto second = m_net->postwithtoken("echo", {});
        QVERIFY(!PEXA_AWAIT(std::move(first)).has_value());
        QVERIFY(!PEXA_AWAIT(std::move(second)).has_value());

        QCOMPARE(f.requestsTo("echo").size(), 2);
        QCOMPARE(f.shown(),
                 QStringList{translate(
                     "Your account has been used by another user or deleted, Please contact with the administration")});
        QCOMPARE(nav.count(), 1);
        QCOMPARE(Router::instance().current(), QString("/Splash"));
        QVERIFY(constans().after403Res());
        // token, role_id, sectionData and password were stored above and must be gone.
        QCOMPARE(storedKeys(), (QStringList{"device_number", "finger", "face"}));
        QCOMPARE(storage().getString("device_number"), QString("DEV-000042"));
        QCOMPARE(storage().getBool("finger"), true);
        QCOMPARE(storage().getBool("face"), true);
    }

    // The first 411 sets after411Res() and moves to "/home"; while it is set, another 411 moves
    // nowhere. A 410 clears it, so the last 411 moves again.
    void status411Latch()
    {
        // Where the stack was moved, in order (the routes now exist, with placeholder pages).
        QStringList moves;
        auto watch = connect(&Router::instance(), &Router::currentChanged, this,
                             [&moves] { moves << Router::instance().current(); });
        QSignalSpy levelsInvalid(&Session::instance(), &Session::levelsInvalid);
        QVERIFY(f.server.script(script("echo", 411, envelope(false, "limited"), 2)));
        QVERIFY(!PEXA_AWAIT(m_net->getwithToken("echo")).has_value());
        QVERIFY(constans().after411Res());
        // postListwithtoken still returns the body after the handler.
        QVERIFY(PEXA_AWAIT(m_net->postListwithtoken("echo", {})).isObject());
        QCOMPARE(moves, QStringList{"/home"}); // one move to "/home"

        // 410 also emits levelsInvalid and moves to "/InitialSettings", which is the middle entry
        // of the final list.
        QVERIFY(f.server.script(script("echo", 410, envelope(false, "levels"))));
        QVERIFY(!PEXA_AWAIT(m_net->postwithtoken("echo", {})).has_value());
        QVERIFY(!constans().after411Res());
        QCOMPARE(levelsInvalid.count(), 1);
        QCOMPARE(moves.last(), QString("/InitialSettings"));

        QVERIFY(f.server.script(script("echo", 411, envelope(false, "limited"))));
        QVERIFY(!PEXA_AWAIT(m_net->getwithToken("echo")).has_value());
        QCOMPARE(moves, (QStringList{"/home", "/InitialSettings", "/home"}));
        // The slot holds a reference to the local `moves` while its context object, the test
        // class, lives on, so the connection has to end before this function does.
        disconnect(watch);
    }

    // `popup` is the last argument of postwithtoken. The 430 and 431 rows get their dialog with it
    // off; the row for 200 turns it on and expects the server's own message in the dialog.
    void statusDialogs_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("content");
        QTest::newRow("430") << 430 << false << "assets/images/term_and_condition.svg"
                             << "Go to the administration to complete<font color=\"green\"> payment</font>";
        QTest::newRow("431") << 431 << false << "assets/jsons/chechout_done.json"
                             << "You are already <font color=\"green\">joined</font> this session";
        QTest::newRow("432") << 432 << true << "assets/images/error.svg"
                             << "You account is <font color=\"red\">blocked</font> Please pay all debts first";
        QTest::newRow("popup on 200") << 200 << true << "assets/jsons/chechout_done.json"
                                      << "joined <b>now</b>";
    }

    void statusDialogs()
    {
        QFETCH(int, status);
        QFETCH(bool, popup);
        QFETCH(QString, image);
        QFETCH(QString, content);
        // Only the 200 row carries a message. For the other statuses it is empty, so the expected
        // text can come only from the client.
        QVERIFY(
            f.server.script(script("echo", status, envelope(status == 200, status == 200 ? "joined <b>now</b>" : ""))));
        const auto result = PEXA_AWAIT(m_net->postwithtoken("echo", {}, std::nullopt, popup));
        QVERIFY(result.has_value());
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // An open dialog is a map of view name and properties, and the widget inside it has its
        // own map under `bodyProperties`.
        const QVariantMap d = Overlay::instance().dialogs().first().toMap();
        QCOMPARE(d.value("view").toString(), QString("CustomDialog"));
        const QVariantMap props = d.value("properties").toMap();
        QCOMPARE(props.value("image").toString(), image);
        QCOMPARE(props.value("body").toString(), QString("JoinedActiveClassWidget"));
        const QVariantMap body = props.value("bodyProperties").toMap();
        QCOMPARE(body.value("content").toString(), content);
        // A server message is shown as plain text, never as markup.
        QCOMPARE(body.value("richText").toBool(), status != 200);
    }

    // 420: the code page in registration mode with a 60 s resend countdown.
    void status420OpensTheCodePage()
    {
        // The move needs a known route, so a placeholder is added, but only when the table has
        // none under that name.
        if (!RouteTable::instance().find("/Verification"))
            RouteTable::instance().add(RouteDef{"/Verification", QUrl("qrc:/placeholder/Verification.qml"), {}, {}});
        QVERIFY(f.server.script(script("echo", 420, envelope(false, "verify"))));
        QVERIFY(!PEXA_AWAIT(m_net->postwithtoken("echo", {})).has_value());
        QCOMPARE(Router::instance().current(), QString("/Verification"));
        QCOMPARE(Router::instance().arguments(), (QVariantMap{{"mode", false}, {"countdown", 60}}));
        QVERIFY(f.shown().isEmpty());
    }

    void status443OffersSignup_data()
    {
        QTest::addColumn<int>("apiType"); // -1: none
        QTest::newRow("password sign-in") << int(ApiType::LoginWithPassword);
        QTest::newRow("one-time code") << int(ApiType::LoginWithOtp);
        QTest::newRow("none") << -1;
    }

    // All three rows open the same dialog, and what "create" does depends on the type passed with
    // the request. Password sign-in moves to "/Signup", the one-time code asks Session for a code
    // and stays on the page, and no type does neither.
    void status443OffersSignup()
    {
        QFETCH(int, apiType);
        QSignalSpy otpAsked(&Session::instance(), &Session::registerOtpRequested);
        QSignalSpy failed(&Router::instance(), &Router::failed);
        const QString before = Router::instance().current();
        QVERIFY(f.server.script(script("echo", 443, envelope(false, "not found"))));
        const auto type = apiType < 0 ? std::optional<ApiType>() : std::optional<ApiType>(ApiType(apiType));
        QVERIFY(!PEXA_AWAIT(m_net->postwithtoken("echo", {}, type)).has_value());
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        const QVariantMap d = Overlay::instance().dialogs().first().toMap();
        QCOMPARE(d.value("properties").toMap().value("image").toString(), QString("assets/images/ic_subscribe.svg"));
        // Acts as the button would, naming the dialog by its id. The action also closes it, so the
        // dialog count drops to 0.
        Overlay::instance().act(d.value("id").toInt(), "create");
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(otpAsked.count(), apiType == int(ApiType::LoginWithOtp) ? 1 : 0);
        QCOMPARE(failed.count(), 0);
        if (apiType == int(ApiType::LoginWithPassword)) {
            QCOMPARE(Router::instance().current(), QString("/Signup"));
            // `value` is passed as the text "false" and not as a boolean.
            QCOMPARE(Router::instance().arguments(), (QVariantMap{{"value", "false"}}));
        } else {
            QCOMPARE(Router::instance().current(), before);
        }
    }

    void logOutKeepsTheKeptKeys_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("server answers") << true;
        QTest::newRow("server unreachable") << false;
    }

    // Clearing the session does not depend on the server. With nobody listening the call throws,
    // yet the route, the kept keys and the single sessionCleared are the same as after an answered
    // log-out.
    void logOutKeepsTheKeptKeys()
    {
        QFETCH(bool, reachable);
        for (const auto &k : {"token", "myId", "role_id", "phone", "sectionData", "stories"})
            storage().saveToDisk(k, "v");
        storage().saveToDisk("finger", true); // "face" missing: kept as false
        // Must be found under `password` in storage after the log-out, although that key is not
        // among those saved above.
        constans().setSavedPassword("secret-pw");
        if (!reachable)
            constans().setBaseUrl(QString("http://127.0.0.1:%1/public/api/").arg(closedPort()));
        QSignalSpy cleared(&Session::instance(), &Session::sessionCleared);

        const QString error = thrownBy(m_net->logOut());
        QCOMPARE(error, reachable ? QString() : QString("Error During Communication: No Internet connection"));
        QCOMPARE(Router::instance().current(), QString("/Splash"));
        QCOMPARE(storedKeys(), (QStringList{"device_number", "finger", "face", "password"}));
        QCOMPARE(storage().getString("device_number"), QString("DEV-000042"));
        QCOMPARE(storage().getBool("finger"), true);
        // Compared as a QVariant, so the stored value has to be a boolean and not a text.
        QCOMPARE(f.env->store().get("face"), QVariant(false));
        QCOMPARE(storage().getString("password"), QString("secret-pw"));
        QCOMPARE(cleared.count(), 1);
        if (reachable) {
            const QJsonArray sent = f.requestsTo("logout");
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().toObject().value("query").toString(), QString("device_number=DEV-000042"));
        }
    }

    void uploadProgressInWholeNumbers()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        // Large enough to go out in several pieces, so that more than one progress value is
        // reported. The odd 17 bytes make the size 3145745, which the reply has to repeat exactly.
        file.write(QByteArray(3 * 1024 * 1024 + 17, 'x'));
        file.flush();
        QList<double> seen;
        const QJsonValue reply =
            PEXA_AWAIT(m_net->uploadFile([&seen](double p) { seen.append(p); }, {{"chat_id", "9"}}, file.fileName()));
        QVERIFY(reply.toObject().value("success").toBool());
        const QJsonObject data = reply.toObject().value("data").toObject();
        QCOMPARE(data.value("chat_id").toString(), QString("9"));
        QCOMPARE(data.value("file").toString(),
                 QString("file:%1:%2").arg(QFileInfo(file.fileName()).fileName()).arg(3 * 1024 * 1024 + 17));
        QVERIFY(seen.size() > 1);
        // Equal neighbours are allowed, since several pieces can fall within the same whole
        // percent; a step back is not.
        for (qsizetype i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i], std::floor(seen[i]));
            QVERIFY(seen[i] >= 0 && seen[i] <= 100);
            if (i > 0)
                QVERIFY(seen[i] >= seen[i - 1]);
        }
        QCOMPARE(seen.last(), 100.0);
        QVERIFY(f.shown().isEmpty());
    }

    // The fields go in the order given (a map would sort them), before the file.
    void uploadKeepsTheFieldOrder()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("voice");
        file.flush();
        const ApiReply reply = PEXA_AWAIT(
            m_net->uploadFileReply({}, {{"type", "voice"}, {"message", ""}, {"chat_id", "9"}}, file.fileName()));
        QCOMPARE(reply.status, 200);
        QVERIFY(reply.succeeded());
        // The recorded body is the multipart text, in which each part names its field, so
        // positions in it give the order of sending. `message` is empty and must still have a
        // part.
        const QString body = f.requestsTo("user/send_message").last().toObject().value("body").toString();
        const qsizetype type = body.indexOf("name=\"type\""), message = body.indexOf("name=\"message\""),
                        chat = body.indexOf("name=\"chat_id\""), sent = body.indexOf("name=\"file\"");
        // indexOf gives -1 for a missing name. With `type` at 0 or more and each position greater
        // than the last, all four parts are proved present.
        QVERIFY2(type >= 0 && type < message && message < chat && chat < sent, qPrintable(body.left(400)));
    }

    // Unlike get and getwithToken, which return a 500 envelope and show its message, uploadFile
    // throws and shows nothing, so the caller has to report the failure.
    void uploadRefusedStatusFails()
    {
        QVERIFY(f.server.script(script("user/send_message", 500, envelope(false, "full"))));
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("x");
        file.flush();
        QVERIFY(!thrownBy(m_net->uploadFile({}, {}, file.fileName())).isEmpty());
        QVERIFY(f.shown().isEmpty());
    }

    // A refused connection becomes an empty optional here and not an exception, and no message is
    // shown, so the caller learns of the failure only by checking the result.
    void postWithFormDataNeverThrows()
    {
        constans().setBaseUrl(QString("http://127.0.0.1:%1/public/api/").arg(closedPort()));
        MultipartForm form;
        form.addField("a", "b");
        const auto result = PEXA_AWAIT(m_net->postWithFormData("echo", form));
        QVERIFY(!result.has_value());
        QVERIFY(f.shown().isEmpty());
    }

    void logsCarryNoSecrets()
    {
        QStringList lines;
        // A Qt message handler is a plain function pointer and its lambda can capture nothing, so
        // it reaches the local list through a static pointer.
        static QStringList *sink = nullptr;
        sink = &lines;
        const auto previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { sink->append(m); });
        LogService::setSink([&lines](LogService::Level, const QString &m) { lines.append(m); });
        // Turns on the network debug output, so that lines normally filtered out are searched as
        // well.
        QLoggingCategory::setFilterRules("pexa.net.debug=true");
        storage().saveToDisk("token", "TOKEN-SECRET");
        PEXA_AWAIT(m_net->getwithToken("echo?phone=PHONE-SECRET&code=CODE-SECRET"));
        PEXA_AWAIT(m_net->postwithtoken("echo?otp=CODE-SECRET", {{"password", "PW-SECRET"}}));
        PEXA_AWAIT(m_net->postListwithtoken("echo", {{"password", "PW-SECRET"}}));
        // The port is closed so that the failure path of postWithFormData writes its log line too.
        constans().setBaseUrl(QString("http://127.0.0.1:%1/public/api/").arg(closedPort()));
        PEXA_AWAIT(m_net->postWithFormData("echo?code=CODE-SECRET", MultipartForm()));
        // Restored before the checks, so their output goes the usual way and the handler no longer
        // writes to `lines`, which ends with this function.
        qInstallMessageHandler(previous);
        QVERIFY(lines.join('\n').contains("postWithFormData failed"));
        // Query names stay and their values are cut, so echo?phone=...&code=... is logged as
        // echo?phone&code.
        QVERIFY2(lines.join('\n').contains("echo?phone&code"), qPrintable(lines.join('\n')));
        for (const auto &secret : {"TOKEN-SECRET", "PHONE-SECRET", "CODE-SECRET", "PW-SECRET", "guest-123"})
            QVERIFY2(!lines.join('\n').contains(secret), secret);
    }

    // The reply operations hand the body as sent to the records: 5.0 is no whole number.
    void repliesReachTheRecordsAsSent_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("error"); // "" when it reads
        QTest::addColumn<QString>("name");  // the first element's name, as text
        for (const char *op : {"getReply", "getwithTokenReply", "postwithtokenReply", "postListwithtokenReply"}) {
            const QString o = QLatin1String(op);
            QTest::newRow(qPrintable(o + ": id 5.0")) << o << R"([{"id":5.0,"name":"a"}])"
                                                      << "data[0].id: expected whole number, got real number"
                                                      << "";
            // A number sent where the name belongs is accepted as text and keeps the form it was
            // sent in: "5.0" and not "5".
            QTest::newRow(qPrintable(o + ": name 5.0")) << o << R"([{"id":5,"name":5.0}])"
                                                        << ""
                                                        << "5.0";
        }
        QTest::newRow("getReply: id as text") << "getReply"
                                              << R"([{"id":"5"}])"
                                              << "data[0].id: expected whole number, got string"
                                              << "";
    }

    void repliesReachTheRecordsAsSent()
    {
        QFETCH(QString, op);
        QFETCH(QString, data);
        QFETCH(QString, error);
        QFETCH(QString, name);
        // The payload is joined in as text because a trip through QJsonDocument would write 5.0 as
        // 5 and lose the difference under test.
        const QString raw = R"({"success":true,"message":"","data":)" + data + "}";
        QVERIFY(f.server.script(QJsonObject{{"path", "echo"}, {"status", 200}, {"raw", raw}}));
        // The refusal also logs a warning with the path and the error. Announcing it first keeps
        // it out of the output and makes the test fail if it never comes.
        if (!error.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("record refused.*echo.*" + QRegularExpression::escape(error)));

        // Can take both a plain ApiReply, as getReply gives, and an optional one.
        std::optional<ApiReply> reply;
        if (op == "getReply")
            reply = PEXA_AWAIT(m_net->getReply("echo"));
        else if (op == "getwithTokenReply")
            reply = PEXA_AWAIT(m_net->getwithTokenReply("echo"));
        else if (op == "postwithtokenReply")
            reply = PEXA_AWAIT(m_net->postwithtokenReply("echo", {{"a", 1}}));
        else
            reply = PEXA_AWAIT(m_net->postListwithtokenReply("echo", {{"a", "1"}}));
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QVERIFY(reply->succeeded());
        QCOMPARE(reply->body, raw.toUtf8());
        // The records are read from `data`, which is why the paths in the expected errors start
        // with data[0].
        const auto media = reply->record<QList<models::common::Media>>();
        QCOMPARE(media.error, error);
        if (error.isEmpty())
            QCOMPARE(media.value->first().name, name);
    }

    // The envelope is read once, from the same bytes; a refused envelope shows its message.
    void envelopeOfTheReply_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("success"); // -1: not a yes/no
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("shown");
        QTest::newRow("refused") << R"({"success":false,"message":"no seats","data":null})" << 0 << "no seats" << true;
        QTest::newRow("accepted") << R"({"success":true,"message":"ok","data":[]})" << 1 << "ok" << false;
        // 0 is a number and not a boolean, so `success` stays without a value. The envelope then
        // does not count as refused, and its message "m" is read but not shown.
        QTest::newRow("success as 0") << R"({"success":0,"message":"m"})" << -1 << "m" << false;
        QTest::newRow("message not a text") << R"({"success":false,"message":5})" << 0 << "" << false; // empty: no bar
        QTest::newRow("a bare list") << R"([1,2])" << -1 << "" << false;
        // The fast parser refuses whole numbers beyond 64 bits; the reply still arrives.
        QTest::newRow("huge number elsewhere")
            << R"({"success":false,"message":"m","n":123456789012345678901234})" << 0 << "m" << true;
    }

    void envelopeOfTheReply()
    {
        QFETCH(QString, raw);
        QFETCH(int, success);
        QFETCH(QString, message);
        QFETCH(bool, shown);
        QVERIFY(f.server.script(QJsonObject{{"path", "echo"}, {"status", 200}, {"raw", raw}}));
        const ApiReply reply = PEXA_AWAIT(m_net->getReply("echo"));
        QCOMPARE(reply.success.has_value(), success >= 0);
        if (success >= 0)
            QCOMPARE(*reply.success, success == 1);
        QCOMPARE(reply.message, message);
        QCOMPARE(f.shown(), shown ? QStringList{message} : QStringList{});
        // json() has to agree with what QJsonDocument makes of the same bytes. Array and object
        // are wrapped separately because QJsonValue cannot be made from a document.
        QCOMPARE(reply.json(), QJsonDocument::fromJson(raw.toUtf8()).isArray()
                                   ? QJsonValue(QJsonDocument::fromJson(raw.toUtf8()).array())
                                   : QJsonValue(QJsonDocument::fromJson(raw.toUtf8()).object()));
    }

    // The reply form keeps 407 in `status`, where postwithtoken returns it as the value itself.
    // The message is not shown here either.
    void replyFormOf407IsItsStatus()
    {
        QVERIFY(f.server.script(script("echo", 407, envelope(false, "conflict"))));
        const auto reply = PEXA_AWAIT(m_net->postwithtokenReply("echo", {}));
        QVERIFY(reply);
        QCOMPARE(reply->status, 407);
        QVERIFY(f.shown().isEmpty());
    }

    // getData insists on an array under `data` and throws DecodeError for an object, while
    // getDatajson hands on whatever value is there, such as the number 5.
    void helperAccessors()
    {
        const QJsonObject list{{"success", true}, {"data", QJsonArray{1, 2}}};
        QCOMPARE(Helper::getData(list), (QJsonArray{1, 2}));
        QCOMPARE(Helper::getDatajson(QJsonObject{{"data", 5}}), QJsonValue(5));
        QVERIFY_THROWS_EXCEPTION(DecodeError, Helper::getData(QJsonObject{{"data", QJsonObject{}}}));
    }
};

// QCoreApplication provides the event loop that the network calls and the timed waits run on; no
// display is needed.
QTEST_GUILESS_MAIN(NetworkTest)
#include "tst_network.moc"
