#include "Await.h"
#include "StandInFixture.h"

#include "core/controllers/MainController.h"
#include "core/startup/SplashState.h"
#include "core/router/Router.h"
#include "core/services/AuthService.h"
#include "core/services/KeyValueStore.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/shared/AppBarRules.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A record that readVersionRecord() accepts as it stands; the failure tests spoil it by removing
// or replacing a single key, so a refusal can be traced to that key. `required` is a QJsonValue
// because one row sends it as the text "1" instead of a number.
QJsonObject versionRecord(const QJsonValue &required)
{
    QJsonObject o{{"required", required},
                  {"app_windows_direct_link", "https://downloads.example.com/pexa.exe"},
                  {"max_queue_upload", "104857600"},
                  {"show_telmo", 1},
                  {"title", "Made by"},
                  {"url", "https://example.com"}};
    // Each script's text is its own key between comment marks, so a value read from the wrong key
    // would show up in a comparison; versionRecordRules() compares hideProgressBar() this way.
    for (const char *k : {"play_pip_js", "check_pip_js", "hide_pip_button", "show_pip_button",
                          "hide_pip_button_and_disable", "show_pip_button_and_enable", "hide_pip_if_video_loading",
                          "progress_bar_js", "progress_bar_alter_js", "hide_debug_js", "replay_button_js",
                          "caption_button_js", "transcript_button_js", "pause_click_button_js", "hide_progress_bar"})
        o.insert(QLatin1String(k), QStringLiteral("/*%1*/").arg(QLatin1String(k)));
    return o;
}

// The wrapper around a reply's data. It says success even around a spoilt record, so such a reply
// can fail only through its contents.
QJsonObject envelope(const QJsonValue &data) { return QJsonObject{{"success", true}, {"message", ""}, {"data", data}}; }

// Encodes through the models' own storedSelection(), so the tests hold no second copy of the
// stored format.
QString selection(const QString &ar, const QString &en, int id)
{
    models::profile::SelectedSections s;
    s.title = Name{ar, en};
    s.id = id;
    return models::profile::storedSelection(s);
}
}

class StartupTest : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // An ordinary function that returns the task of SplashState::decide(): it has no co_await
    // itself, so registering and watching are done at the call, before the caller starts to wait.
    // The result is true when the decision led to a page, false when it failed or was stale.
    QCoro::Task<bool> decide()
    {
        // Must come first: watchFailures() looks the controller up in the registry.
        SplashState::registerControllers();
        watchFailures();
        // Passes the current appearance number. An older one makes the decision give up without a
        // request, as aStaleTimerDoesNothing() checks.
        return SplashState::decide(SplashState::appearance());
    }
    MainController *main() { return ControllerRegistry::instance().find<MainController>(); }
    // How often the splash page was told that the decision failed (since the
    // controller was registered).
    void watchFailures()
    {
        // A second decide() in the same test finds the same controller; connecting again would
        // count each failure twice and also lose the count so far.
        if (m_watched == main())
            return;
        // A new controller starts a new count, so failures of the one before it do not leak into
        // this test.
        m_watched = main();
        m_failures = 0;
        connect(m_watched, &MainController::decisionFailed, this, [this] { ++m_failures; });
    }
    // A QPointer turns null when the controller is destroyed, so a later controller that happens
    // to get the same address is not taken for one already watched.
    QPointer<MainController> m_watched;
    int m_failures = 0;

private Q_SLOTS:
    // One server serves the whole run. If it does not start, QtTest runs none of the test
    // functions.
    void initTestCase() { QVERIFY(f.startServer()); }
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    // Each row pairs what is on disk with the server's `required` value and names the page that
    // must follow. The numbers 0 and 1 lead to the update page, 2 does not, and neither does the
    // text "1".
    void firstPage_data()
    {
        QTest::addColumn<QString>("stored"); // "", "levels", "arabicOnly"
        QTest::addColumn<int>("role");       // -1: nothing stored
        QTest::addColumn<QJsonValue>("required");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("page");

        QTest::newRow("first start") << "" << -1 << QJsonValue(2) << "ar"
                                     << "/InitialSettings";
        QTest::newRow("optional update, first start") << "" << -1 << QJsonValue(0) << "ar"
                                                      << "/Versioning";
        // The update goes before everything stored: the last row has the same levels and role, and
        // without an update it reaches /home.
        QTest::newRow("compulsory update, student") << "levels" << 3 << QJsonValue(1) << "ar"
                                                    << "/Versioning";
        // Roles 2 and 3 get to their home pages with no levels stored.
        QTest::newRow("teacher without levels") << "" << 2 << QJsonValue(2) << "ar"
                                                << "/HomePageTeacher";
        QTest::newRow("visitor with three levels") << "levels" << 0 << QJsonValue(2) << "ar"
                                                   << "/home";
        QTest::newRow("student without levels") << "" << 3 << QJsonValue(2) << "ar"
                                                << "/home";
        // This row and the next store the same data and differ only in language. The section has
        // no English title, so English leads to the level choice while Arabic goes on to /home.
        QTest::newRow("arabic-only title, English") << "arabicOnly" << 0 << QJsonValue(2) << "en"
                                                    << "/InitialSettings";
        QTest::newRow("arabic-only title, Arabic") << "arabicOnly" << 0 << QJsonValue(2) << "ar"
                                                   << "/home";
        QTest::newRow("required as text is no update") << "levels" << 3 << QJsonValue("1") << "ar"
                                                       << "/home";
    }

    void firstPage()
    {
        QFETCH(QString, stored);
        QFETCH(int, role);
        QFETCH(QJsonValue, required);
        QFETCH(QString, lang);
        QFETCH(QString, page);

        // Set before the decision, which judges the stored titles in the current language.
        LanguageStore::instance().setLang(lang);
        auto &s = f.storage();
        if (!stored.isEmpty()) {
            // Marks the start as not the first. Without this flag the selections below would be
            // dropped, as in firstStartDropsOldSelections().
            s.saveToDisk("isCleared", true);
            const bool arabicOnly = stored == "arabicOnly";
            // Only the section loses its English title; one incomplete selection out of three is
            // enough to need a new choice.
            s.saveToDisk("sectionData", selection("قسم", arabicOnly ? "" : "Section", 1));
            s.saveToDisk("unvData", selection("جامعة", "University", 11));
            s.saveToDisk("subjectData", selection("مادة", "Subject", 111));
        }
        if (role >= 0) {
            // Needed here as well, since the rows for a role without levels skip the block above.
            s.saveToDisk("isCleared", true);
            s.saveToDisk("role_id", role);
            s.saveToDisk("device_number", "DEV-000777");
            // A stored role whose token is missing is dropped at start (see
            // restartWithoutTheToken()), so roles 2 and 3 need one here. Role 0 is the visitor and
            // has none.
            if (role != 0) // signed in: the token is in the keyring
                s.saveToDisk("token", "tok-" + QString::number(role));
        }
        QVERIFY(f.script("version", envelope(versionRecord(required))));

        QVERIFY(PEXA_AWAIT(decide()));
        QCOMPARE(Router::instance().current(), page);
        QCOMPARE(m_failures, 0);
        QCOMPARE(constans().isSplash(), page == "/InitialSettings");
        // Holds for every row, including those that stored nothing: the start itself sets the
        // flag.
        QVERIFY(s.getBool("isCleared"));
        QCOMPARE(constans().baseUrl(), f.server.restRoot());
        QVERIFY(ControllerRegistry::instance().isRegistered<CourseController>());
        QVERIFY(!ControllerRegistry::instance().find<HomeController>()->sections().isEmpty());

        // A device number is fetched only when none is stored; the phone history uses it.
        const bool fresh = role < 0;
        QCOMPARE(f.requestsTo("generate_device_number").size(), fresh ? 1 : 0);
        const QString device = fresh ? QStringLiteral("DEV-000001") : QStringLiteral("DEV-000777");
        QCOMPARE(s.getString("device_number"), device);
        QCOMPARE(constans().deviceNumber(), device);
        const QJsonArray history = f.requestsTo("phone_numbers");
        // A single history request, and its query carries the device number. On a first start the
        // number must therefore have been fetched before the history is asked for.
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].toObject().value("query").toString(), "device_number=" + device);
        if (fresh) {
            // The inner parentheses keep the macro from splitting the list at its comma.
            QCOMPARE(main()->numberHistory().phoneNumbers, (QList<QString>{"55501234", "55509876"}));
            QVERIFY(!s.getFromDisk("sectionData").isValid());
        }
    }

    // Start-up and a page's requests all go through the registered service's one manager.
    void oneManagerCarriesEveryRequest()
    {
        QStringList carried;
        // Taken before the decision, so the connection below also sees the first start-up request.
        QNetworkAccessManager &manager = locator().get<NetworkService>().manager();
        QObject::connect(&manager, &QNetworkAccessManager::finished, &manager, [&carried](QNetworkReply *r) {
            // Cuts the prefix to match the form of the server's log: /public/api/version becomes
            // version.
            carried << r->url().path().mid(QStringLiteral("/public/api/").size());
        });
        QVERIFY(f.script("version", envelope(versionRecord(2))));
        QVERIFY(PEXA_AWAIT(decide()));
        // The level selection page reloads the category tree.
        PEXA_AWAIT(ControllerRegistry::instance().find<HomeController>()->getSections());

        QStringList served;
        for (const auto &r : f.server.requests())
            served << r.toObject().value("path").toString();
        QVERIFY(served.contains("version"));
        // One read belongs to the start and one to getSections() above. Without the second, the
        // comparison below would say nothing about a page's requests.
        QCOMPARE(served.count("sections"), 2);
        // Overlapping requests may end in another order than they arrived.
        carried.sort();
        served.sort();
        // A request sent through another manager would be in the server's log but not in
        // `carried`, so the lists would differ. Duplicates count too.
        QCOMPARE(carried, served);
    }

    void firstStartDropsOldSelections()
    {
        // Stored without isCleared, which makes this a first start in spite of the data on disk.
        f.storage().saveToDisk("sectionData", selection("قسم", "Section", 1));
        QVERIFY(PEXA_AWAIT(decide()));
        QVERIFY(!f.storage().getFromDisk("sectionData").isValid());
        QCOMPARE(Router::instance().current(), "/InitialSettings");
    }

    // The update page's "Skip", the app bar's level crumb and a 410 all drop the tree and
    // leave only the level selection.
    void everyWayToTheLevelChoiceDropsTheTree_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("optional update skipped") << "skip";
        QTest::newRow("level crumb") << "crumb";
        QTest::newRow("status 410") << "410";
    }
    void everyWayToTheLevelChoiceDropsTheTree()
    {
        QFETCH(QString, way);
        // Required 0 makes the start end on the update page, where skipping belongs. The other two
        // ways use the server's usual reply.
        if (way == "skip")
            QVERIFY(f.script("version", envelope(versionRecord(0))));
        QVERIFY(PEXA_AWAIT(decide()));
        auto *home = ControllerRegistry::instance().find<HomeController>();
        // The tree must be filled first, or finding it empty at the end would prove nothing.
        QVERIFY(!home->sections().isEmpty());
        // With nothing stored, the crumb and 410 rows have already ended at /InitialSettings.
        // Moving away first makes the final check depend on the way under test.
        Router::instance().toNamed(QStringLiteral("/Versioning"));
        if (way == "skip") {
            main()->skipUpdate();
        } else if (way == "crumb") {
            AppBarRules::instance().openLevelChoice();
        } else {
            QVERIFY(f.script("home", QJsonObject{{"success", false}, {"message", ""}}, 410));
            // A service local to this test, not the registered one: the 410 has its effect on the
            // tree and the router from here too.
            NetworkService net;
            QVERIFY(!PEXA_AWAIT(net.getwithToken(QStringLiteral("home"))));
        }
        QVERIFY(home->sections().isEmpty());
        // Compares the whole list of pages, not just the current one, so a page left underneath
        // would fail the test.
        QCOMPARE(Router::instance().names(), QStringList{QStringLiteral("/InitialSettings")});
    }

    void versionRecordRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value"); // undefined: the key is removed
        QTest::addColumn<bool>("accepted");

        QTest::newRow("quota as number") << "max_queue_upload" << QJsonValue(104857600) << true;
        QTest::newRow("quota as text") << "max_queue_upload" << QJsonValue("104857600") << true;
        // A quota of 1.5 is a number but not a whole count, so the type alone does not make it
        // acceptable.
        QTest::newRow("quota not whole") << "max_queue_upload" << QJsonValue(1.5) << false;
        QTest::newRow("quota missing") << "max_queue_upload" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("script missing") << "play_pip_js" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("unkept script as number") << "show_pip_button" << QJsonValue(3) << false;
        // versionRecord() does not contain this key and is still accepted, so the interval may be
        // missing; if it is present, a number is refused.
        QTest::newRow("interval as number") << "hide_progress_bar_interval" << QJsonValue(3) << false;
        // This key and show_telmo may be missing. The other keys that rows remove,
        // max_queue_upload and play_pip_js, may not.
        QTest::newRow("hide_progress_bar missing") << "hide_progress_bar" << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("show_telmo missing") << "show_telmo" << QJsonValue(QJsonValue::Undefined) << true;
    }

    // Feeds the record straight to a controller that is not registered, so no request and no
    // decision take part. The accepted values are then read back from constans().
    void versionRecordRules()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, accepted);
        QJsonObject record = versionRecord(2);
        if (value.isUndefined())
            record.remove(key);
        else
            record.insert(key, value);
        MainController m;
        bool thrown = false;
        // Only StartupError counts as a refusal; another exception type would leave the test
        // function.
        try {
            m.readVersionRecord(record);
        } catch (const StartupError &) {
            thrown = true;
        }
        QCOMPARE(!thrown, accepted);
        if (!accepted)
            return;
        // The number and its text form must give the same quota, and the upload budget starts at
        // the full quota.
        QCOMPARE(constans().maxQueueUpload(), 104857600);
        QCOMPARE(constans().uploadBudget(), 104857600);
        // When the key is missing, a built-in script takes its place; it is recognised by the
        // element class it looks for. Otherwise the record's own text comes through unchanged.
        if (key == "hide_progress_bar")
            QVERIFY(constans().hideProgressBar().contains(
                "getElementsByClassName(\"ControlBar_module_controlBarWrapper__8e4f3f28\")"));
        else
            QCOMPARE(constans().hideProgressBar(), "/*hide_progress_bar*/");
        // A missing value is kept as the text "null", while the number 1 becomes "1".
        QCOMPARE(constans().makerLinkShown(), key == "show_telmo" ? "null" : "1");
    }

    // The kind of `body` picks the fault: a value is sent as JSON, null as text that is no JSON,
    // and undefined stands for a dropped connection, where `status` is not used.
    void failureStaysAndRetries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // what the user is told

        QJsonObject noScript = versionRecord(2);
        noScript.remove("check_pip_js");
        QTest::newRow("version key missing") << "version" << QJsonValue(envelope(noScript)) << 200 << "startupBadReply";
        // The link is complete but uses http, which gets a message of its own instead of the one
        // for a bad reply.
        QTest::newRow("live link not https")
            << "version/is_live"
            << QJsonValue(envelope(QJsonObject{{"is_live", true}, {"live_link", "http://example.com/public/api/"}}))
            << 200 << "startupInsecureLink";
        QTest::newRow("live link missing")
            << "version/is_live" << QJsonValue(envelope(QJsonObject{{"is_live", true}})) << 200 << "startupBadReply";
        QTest::newRow("sections fail") << "sections" << QJsonValue(QJsonValue::Null) << 500 << "startupBadReply";
        QTest::newRow("connection dropped") << "version" << QJsonValue(QJsonValue::Undefined) << 0 << "startupFailed";
    }

    void failureStaysAndRetries()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Times -1 keeps the drop in force for repeated attempts; it stays until the server is
        // reset further down.
        if (body.isUndefined()) // every attempt of the read
            QVERIFY(f.server.script(QJsonObject{{"path", path}, {"drop", true}, {"times", -1}}));
        else if (body.isNull())
            QVERIFY(f.server.script(QJsonObject{{"path", path}, {"status", status}, {"raw", "oops"}}));
        else
            QVERIFY(f.script(path, body, status));
        // Remembered to show that a refused live link leaves the base address as it was.
        const QString root = constans().baseUrl();

        QVERIFY(!PEXA_AWAIT(decide()));
        QCOMPARE(Router::instance().current(), QString()); // still the splash page
        // The page must be told once, however many attempts the read made before it gave up.
        QCOMPARE(m_failures, 1);
        QCOMPARE(f.shown(), QStringList{translate(message)});
        if (path == "version/is_live")
            QCOMPARE(constans().baseUrl(), root);

        // The script answered once (a dropped connection is lifted); the retry goes through.
        if (body.isUndefined())
            QVERIFY(f.server.reset());
        SplashState state;
        state.retry();
        // retry() returns before the new decision is finished, so the result is polled for instead
        // of compared at once.
        QTRY_COMPARE(Router::instance().current(), QStringLiteral("/InitialSettings"));
        QCOMPARE(m_failures, 1); // the retry went through
    }

    void aStaleTimerDoesNothing()
    {
        SplashState::registerControllers();
        // The number is kept before start() raises it, which is how a timer from an earlier
        // appearance would still hold it.
        const int old = SplashState::appearance();
        SplashState page;
        page.start(); // a newer appearance
        QVERIFY(!PEXA_AWAIT(SplashState::decide(old)));
        // is_live is the first start-up read, so its absence shows that the stale decision stopped
        // before the network.
        QVERIFY(f.requestsTo("version/is_live").isEmpty());
        QVERIFY(PEXA_AWAIT(SplashState::decide(SplashState::appearance())));
        QCOMPARE(f.requestsTo("version/is_live").size(), 1);
    }

    void tempFolderExists()
    {
        // A temp folder of its own, so the folder cannot be left over from another run.
        QTemporaryDir temp;
        const QByteArray before = qgetenv("TMPDIR");
        // Has to be set before the controllers are registered, since that is the step that creates
        // the folder.
        qputenv("TMPDIR", temp.path().toUtf8());
        const bool existedBefore = QDir(QDir::tempPath()).exists("my_app");
        SplashState::registerControllers();
        const bool exists = QDir(QDir::tempPath()).exists("my_app");
        // Shows that the temp path followed TMPDIR; otherwise both folder checks would have looked
        // somewhere else. The canonical form is used so that a symbolic link in the path makes no
        // difference.
        const bool inside = QDir::tempPath() == QDir(temp.path()).canonicalPath();
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the changed path to later tests.
        qputenv("TMPDIR", before);
        QVERIFY(inside);
        QVERIFY(!existedBefore);
        QVERIFY(exists);
    }

    // The five start-up reads go out one after the other, in this order.
    void requestOrder()
    {
        QVERIFY(PEXA_AWAIT(decide()));
        const QStringList reads{"version/is_live", "version", "generate_device_number", "sections", "phone_numbers"};
        QStringList seen;
        for (const auto &r : f.server.requests()) {
            const QString path = r.toObject().value("path").toString();
            // Other requests are passed over, but a repeated read of these five is kept and would
            // make the lists differ.
            if (reads.contains(path))
                seen << path;
        }
        QCOMPARE(seen, reads);
    }

    // A server that takes the connection and never answers: the read ends at its
    // bound, the splash offers "Try again", and the retry goes through.
    void aHeldReplyEndsAtTheBound_data()
    {
        QTest::addColumn<QString>("path");
        // The first and the fourth of the reads, so the bound is tried both at the very start and
        // after other reads have succeeded.
        QTest::newRow("is_live") << "version/is_live";
        QTest::newRow("sections") << "sections";
    }

    void aHeldReplyEndsAtTheBound()
    {
        QFETCH(QString, path);
        // Both bounds lie well under the reply's delay of 5000 ms, so the read must end by
        // time-out. Times 1 below leaves the retry an ordinary reply.
        NetworkService::setReadBounds(std::chrono::milliseconds(2000), std::chrono::milliseconds(1000));
        QVERIFY(f.server.script(QJsonObject{{"path", path}, {"delay_ms", 5000}, {"times", 1}}));
        // Kept in a variable instead of checked here: a failing check would return before the
        // short bounds, which are shared by all services, are lifted.
        const bool decided = PEXA_AWAIT(decide());
        const int attempts = f.requestsTo(path).size();
        NetworkService::setReadBounds({}, {});
        QVERIFY(!decided);
        QCOMPARE(attempts, 1); // a time-out is not tried again behind the user's back
        QCOMPARE(Router::instance().current(), QString());
        QCOMPARE(m_failures, 1);
        QCOMPARE(f.shown(), QStringList{translate("startupTimedOut")});

        SplashState state;
        state.retry();
        QTRY_COMPARE(Router::instance().current(), QStringLiteral("/InitialSettings"));
        QCOMPARE(m_failures, 1); // the retry went through
    }

    // Without a lasting keyring the token is gone after a restart while the
    // role, the id and the phone are still stored.
    void restartWithoutTheToken_data()
    {
        QTest::addColumn<bool>("keyringSurvives");
        QTest::addColumn<QString>("page");
        QTest::newRow("keyring keeps the token") << true << "/home";
        QTest::newRow("token in memory only") << false << "/InitialSettings";
    }

    void restartWithoutTheToken()
    {
        QFETCH(bool, keyringSurvives);
        QFETCH(QString, page);
        auto &s = f.storage();
        QVERIFY(PEXA_AWAIT(decide()));
        // Saved after the first start, which would have dropped them. They let the login below go
        // on to /home.
        s.saveToDisk("sectionData", selection("قسم", "Section", 1));
        s.saveToDisk("unvData", selection("جامعة", "University", 11));
        s.saveToDisk("subjectData", selection("مادة", "Subject", 111));
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        QVERIFY(PEXA_AWAIT(locator().get<AuthService>().loginWithPhoneNumber("pexa123", "55500001", "+965", false)));
        QCOMPARE(Router::instance().current(), "/home");
        const QString device = s.getString("device_number");
        QVERIFY(!device.isEmpty());

        f.restart(keyringSurvives);
        QVERIFY(f.server.reset());
        QVERIFY(PEXA_AWAIT(decide()));
        QCOMPARE(Router::instance().current(), page);
        // The storage is asked for again after the restart instead of going on with `s`.
        auto &again = f.storage();
        // The device number outlives the restart in both rows; only what belongs to the signed-in
        // user goes with the token.
        QCOMPARE(again.getString("device_number"), device);
        // Role 3 is what the login gave. Without its token the user falls back to 0, the visitor.
        QCOMPARE(constans().roleId(), keyringSurvives ? 3 : 0);
        for (const char *key : {"role_id", "myId", "phone"})
            QCOMPARE(again.getFromDisk(key).isValid(), keyringSurvives);
        QVERIFY(f.requestsTo("logout").isEmpty()); // nothing told to the server
        const QJsonArray requests = f.server.requests();
        // An empty log would let the loop below pass without checking anything.
        QVERIFY(!requests.isEmpty());
        for (const auto &r : requests) {
            const QString bearer = StandInFixture::header(r.toObject(), "Authorization");
            // A header of just "Bearer" would mean that an empty token was sent. The request's
            // path is printed to show which one did it.
            QVERIFY2(bearer.trimmed() != "Bearer", qPrintable(r.toObject().value("path").toString()));
        }
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
