#include "Await.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "models/UserModels.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QtTest>
#include <QLoggingCategory>

// detach() wants a category to report to; the tree-load test passes this one.
Q_LOGGING_CATEGORY(lcHomeTest, "pexa.test.home")

namespace {
// Arabic comes first here, while level() and section() take the English title and derive the
// Arabic one from it.
QJsonObject name(const QString &ar, const QString &en) { return {{"ar", ar}, {"en", en}}; }

QJsonObject level(int id, const QString &en, const QJsonValue &third = QJsonValue::Undefined)
{
    // An undefined third argument leaves third_categories out altogether, which is not the same as
    // sending an empty array. Business (108) and the subjects themselves are built that way.
    QJsonObject o{{"id", id}, {"name", name(en + " ع", en)}, {"has_media", false}, {"media", QJsonArray()}};
    if (!third.isUndefined())
        o.insert("third_categories", third);
    return o;
}

QJsonObject section(int id, const QString &en, const QJsonArray &second)
{
    return {{"id", id},
            {"name", name(en + " ع", en)},
            {"second_categories", second},
            {"has_media", false},
            {"media", QJsonArray()}};
}

// University (3 second levels, the third without subjects), School (one), Institute (two).
QJsonArray tree()
{
    // The order matters as much as the ids, since tests name entries by position: Medicine is
    // position 1 of University with id 105, and its only subject Anatomy is position 0 with id
    // 106.
    return {section(1, "University",
                    {level(101, "Engineering", QJsonArray{level(102, "Maths"), level(103, "Physics")}),
                     level(105, "Medicine", QJsonArray{level(106, "Anatomy")}), level(108, "Business")}),
            section(2, "School", {level(111, "Grade 12", QJsonArray{level(112, "Algebra"), level(113, "Chemistry")})}),
            section(3, "Institute",
                    {level(121, "Languages", QJsonArray{level(122, "English")}),
                     level(125, "Arts", QJsonArray{level(126, "Drawing"), level(127, "Music")})})};
}

// The wrapper of a successful reply. Tests of a failure write theirs out with success set to
// false.
QJsonObject envelope(const QJsonValue &data) { return {{"success", true}, {"message", ""}, {"data", data}}; }

QJsonObject package(int id, const QJsonValue &expiredAt)
{
    QJsonObject p{{"id", id},
                  {"name", name("حزمة", "Bundle")},
                  {"description", name("", "")},
                  {"images", QJsonArray()},
                  {"second_category_name", name("", "")}};
    // Without this key a package has no countdown, and the home reports -1 for it.
    if (!expiredAt.isUndefined())
        p.insert("expired_at", expiredAt);
    return p;
}

QJsonObject homePayload(const QJsonArray &packages, bool badges = true)
{
    QJsonObject h{{"status", "Active"},      {"stories", QJsonArray()},         {"courses", QJsonArray()},
                  {"packages", packages},    {"teachers", QJsonArray()},        {"slides", QJsonArray()},
                  {"coupons", QJsonArray()}, {"my_subscriptions", QJsonArray()}};
    // Leaving the counts out makes the home set its badges to 0 instead of keeping the earlier
    // ones.
    if (badges) {
        h.insert("cart_count", 2);
        h.insert("notification_count", 3);
        h.insert("installment_count", 1);
    }
    return h;
}

// The text names no time zone, so it is written in local time whatever zone the clock's value is
// in. Anything below a second is dropped.
QString inLocalTime(const QDateTime &t) { return t.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"); }

constexpr qint64 kDay = 86400;
} // namespace

class HomeTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Both controllers are put in the registry by init(). A test that removes the home sets this
    // pointer to null itself, as the object is deleted soon after.
    HomeController *home = nullptr;
    MyDrawerController *drawer = nullptr;

    // A key that was never written gives an invalid QVariant, so isValid() tells "not stored" from
    // a stored false.
    QVariant stored(const QString &key) { return f.storage().getFromDisk(key); }
    qint64 storedId(const QString &key)
    {
        // Returns -1 if the stored value cannot be read and 0 if it reads well but has no id. The
        // picker row for a second level without subjects expects that 0.
        auto r = models::profile::readStoredSelection(stored(key));
        return r.ok() ? r.value->id.value_or(0) : -1;
    }
    void loadTree(const QJsonArray &sections = tree())
    {
        // A failing check here returns from this helper alone: the calling test is marked as
        // failed but runs on.
        QVERIFY(f.script("sections", envelope(sections)));
        PEXA_AWAIT(home->getSections());
    }
    void storeLevels(int first, int second, int third)
    {
        // Fills the shared object and leaves the disk untouched, so tests can still check that
        // nothing was stored. The titles are empty. Call it before loadTree(), which turns the ids
        // into positions: 1, 101, 103 become 0, 0, 1.
        auto &c = constans();
        c.sectionData = {Name{}, first};
        c.unvData = {Name{}, second};
        c.subjectData = {Name{}, third};
    }
    int topDialog() const
    {
        const QVariantList d = Overlay::instance().dialogs();
        // The last entry is the topmost dialog; 0 stands for no dialog.
        return d.isEmpty() ? 0 : d.last().toMap().value("id").toInt();
    }
    QVariantMap topDialogChild() const
    {
        // Needs an open dialog, since last() must not be called on an empty list. The callers
        // check dialogCount() first.
        return Overlay::instance()
            .dialogs()
            .last()
            .toMap()
            .value("properties")
            .toMap()
            .value("childProperties")
            .toMap();
    }
    // What a tile does: the pick, then its dialog closes at once.
    void tapTile(int level, int position)
    {
        // Taken before the pick, so that the close hits the tile's own dialog whatever the pick
        // does to the stack.
        const int id = topDialog();
        home->changeLevel(level, position);
        Overlay::instance().close(id);
    }
    // A pick starts its reload without giving the test anything to await, so the loading flag is
    // polled.
    void settle() { QTRY_VERIFY(!home->isLoading()); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // constans() outlives a single test; an emptied token keeps one test's guest out of the
        // next.
        constans().setGuestToken("");
        home = ControllerRegistry::instance().put(new HomeController);
        drawer = ControllerRegistry::instance().put(new MyDrawerController);
    }
    void cleanup()
    {
        home = nullptr;
        drawer = nullptr;
        f.cleanup();
    }

    void startsWithItsPlaceholdersUp()
    {
        QVERIFY(home->isLoading());
        QVERIFY(home->isStoriesLoading());
        QVERIFY(home->isSectionsLoading());
        // -1 means no choice, because 0 is a valid position.
        QCOMPARE(home->tempFirstLevelIndex(), -1);
        QCOMPARE(home->selectedAttendance(), -1);
        QCOMPARE(HomeController::kPanelAutoClose, std::chrono::seconds(15));
        QVERIFY(!home->panelTimerArmed());
    }

    void aFirstVisitorGetsAGuestTokenAtOnce()
    {
        // Before a guest exists this field holds the push token. It goes out as fcm_token, and the
        // server's guest token then takes its place both on disk and in memory.
        constans().setGuestToken("push-7");
        PEXA_AWAIT(home->guestCreate());
        const QJsonArray sent = f.requestsTo("guest/create");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(f.lastBody("guest/create"), (QJsonObject{{"fcm_token", "push-7"}}));
        QCOMPARE(stored("guestToken").toString(), "guest-token-1");
        QCOMPARE(constans().guestToken(), "guest-token-1");

        PEXA_AWAIT(home->getTeachers());
        // The new token has to be in use for the very next request, without a restart.
        QCOMPARE(StandInFixture::header(f.requestsTo("teachers").last().toObject(), "guest"), "guest-token-1");

        PEXA_AWAIT(home->guestCreate()); // stored now: loaded, not created again
        QCOMPARE(f.requestsTo("guest/create").size(), 1);
    }

    void guestCreateSendsNothingWhenItNeedNot_data()
    {
        QTest::addColumn<QString>("storedToken");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("expected");
        // A stored token is loaded whether or not someone is signed in. A signed-in user without
        // one ends up with an empty token.
        QTest::newRow("stored token") << "guest-old" << false << "guest-old";
        QTest::newRow("signed-in user") << "" << true << "";
        QTest::newRow("signed-in with a stored one") << "guest-old" << true << "guest-old";
    }
    void guestCreateSendsNothingWhenItNeedNot()
    {
        QFETCH(QString, storedToken);
        QFETCH(bool, signedIn);
        QFETCH(QString, expected);
        if (!storedToken.isEmpty())
            f.storage().saveToDisk("guestToken", storedToken);
        if (signedIn)
            f.signIn();
        // A value no row expects: if guestCreate() returned without setting the token, "stale"
        // would remain and the compare would fail.
        constans().setGuestToken("stale");
        PEXA_AWAIT(home->guestCreate());
        QCOMPARE(f.requestsTo("guest/create").size(), 0);
        QCOMPARE(constans().guestToken(), expected);
    }

    void teachersAndATeachersPageCarryTheLevels()
    {
        storeLevels(1, 101, 102);
        PEXA_AWAIT(home->getTeachers());
        QCOMPARE(f.requestsTo("teachers").last().toObject().value("query").toString(),
                 "first_category_id=1&second_category_id=101&third_category_id=102");
        QCOMPARE(home->teachers().size(), 2); // the demo teachers of the first level
        QVERIFY(!home->isLoading());

        // A successful but empty reply replaces the two teachers; it is not treated as a failed
        // load.
        QVERIFY(f.script("teachers", envelope(QJsonArray())));
        PEXA_AWAIT(home->getTeachers());
        QVERIFY(home->teachers().isEmpty());

        PEXA_AWAIT(home->getTeacherDetails(201, true));
        const QJsonObject r = f.requestsTo("teachers/201").last().toObject();
        // The whole query string is compared, so the order counts too: paging first, then the
        // three levels.
        QCOMPARE(r.value("query").toString(),
                 "limit=20&offset=0&first_category_id=1&second_category_id=101&third_category_id=102");
        QCOMPARE(home->teachersDetails().followers.value_or(0), 120);
        QVERIFY(!home->isLoading());
    }

    void attendanceToggles()
    {
        home->onSelectAttendance(2);
        QCOMPARE(home->selectedAttendance(), 2);
        // Choosing the selected option again clears the choice.
        home->onSelectAttendance(2);
        QCOMPARE(home->selectedAttendance(), -1);
    }

    // A choice changes the `chosen` role of the rows it concerns; the options stay.
    void attendanceChoiceChangesItsRows()
    {
        // The ids -1 and 0 differ from the rows 0 and 1 on purpose: onSelectAttendance(1) marks
        // row 1, whose id is 0, so the choice goes by row and not by id.
        models::home::AddOn golden;
        golden.id = -1;
        models::home::AddOn plain;
        plain.id = 0;
        home->setAttendances({golden, plain});
        RecordListModel *options = home->attendanceList();
        QCOMPARE(options->count(), 2);
        // One spy must fire and the other must not: a reset would make a view rebuild its rows,
        // where a changed role just updates them.
        QSignalSpy changed(options, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(options, &QAbstractItemModel::modelReset);
        home->onSelectAttendance(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QVERIFY(options->get(1).value("chosen").toBool());
        QVERIFY(!options->get(0).value("chosen").toBool());
        home->onSelectAttendance(0); // the other one: both rows change
        // One signal from the first choice plus two now, for row 1 losing the mark and row 0
        // gaining it.
        QCOMPARE(changed.size(), 3);
        QVERIFY(options->get(0).value("chosen").toBool());
        QVERIFY(!options->get(1).value("chosen").toBool());
        QCOMPARE(resets.size(), 0);
    }

    void myprofileTakesTheLevelsFromTheUser_data()
    {
        QTest::addColumn<QJsonArray>("sections");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("titles"); // English titles after the load
        QTest::addColumn<bool>("storedAll");
        QTest::newRow("full match") << tree() << QList<int>{1, 105, 106}
                                    << QStringList{"University", "Medicine", "Anatomy"} << true;
        // The lookup goes down level by level and stops at the first miss. 999 is not in
        // University, so the subject title is blank too, although 102 exists under Engineering.
        QTest::newRow("university missing")
            << tree() << QList<int>{1, 999, 102} << QStringList{"University", "", ""} << false;
        QTest::newRow("subject missing") << tree() << QList<int>{1, 101, 999}
                                         << QStringList{"University", "Engineering", ""} << false;
        // 101 and 102 exist, but under section 1; they are not searched for outside the user's own
        // section.
        QTest::newRow("section missing") << tree() << QList<int>{9, 101, 102} << QStringList{"", "", ""} << false;
        // With no tree to search, the old titles stay while the ids still change to the user's.
        QTest::newRow("empty tree") << QJsonArray() << QList<int>{1, 101, 102} << QStringList{"old 1", "old 2", "old 3"}
                                    << false;
    }
    void myprofileTakesTheLevelsFromTheUser()
    {
        QFETCH(QJsonArray, sections);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, titles);
        QFETCH(bool, storedAll);
        f.signIn();
        loadTree(sections);
        auto &c = constans();
        // The ids 50 to 52 and the "old" titles occur nowhere in the tree, so a value left over
        // from before the load is easy to tell.
        c.sectionData = {Name{"", "old 1"}, 50};
        c.unvData = {Name{"", "old 2"}, 51};
        c.subjectData = {Name{"", "old 3"}, 52};
        QVERIFY(f.script("user/my_profile",
                         envelope(QJsonObject{
                             {"user", QJsonObject{{"id", 101},
                                                  {"first_name", "Sara"},
                                                  {"first_category_id", ids[0]},
                                                  {"second_category_id", ids[1]},
                                                  {"third_category_id", ids[2]}}},
                             {"field_coins", QJsonObject{{"email", 5}}},
                             {"countries", QJsonArray{QJsonObject{{"id", 414}, {"en", "Kuwait"}, {"ar", "الكويت"}}}},
                             {"cities", QJsonArray()}})));
        QSignalSpy changed(drawer, &MyDrawerController::changed);
        PEXA_AWAIT(drawer->myprofile());
        // Countries, coins, user and levels all arrive with a single signal.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(drawer->countries().first().id.value_or(0), 414);
        QCOMPARE(drawer->fieldCoins().email.value_or(0), 5);
        QCOMPARE(c.userMain.firstName.value_or(""), "Sara");
        // The ids follow the user in every row, even where no title was found for them.
        QCOMPARE(QList<int>({int(c.sectionData.id.value_or(0)), int(c.unvData.id.value_or(0)),
                             int(c.subjectData.id.value_or(0))}),
                 ids);
        QCOMPARE(QStringList({c.sectionData.title.en.value_or(""), c.unvData.title.en.value_or(""),
                              c.subjectData.title.en.value_or("")}),
                 titles);
        // The levels are stored together or not at all: one missing level keeps the other two off
        // the disk as well.
        for (const char *key : {"sectionData", "unvData", "subjectData"})
            QCOMPARE(stored(key).isValid(), storedAll);
        if (storedAll)
            QCOMPARE(QList<qint64>({storedId("sectionData"), storedId("unvData"), storedId("subjectData")}),
                     QList<qint64>({1, 105, 106}));
    }

    void aFailedProfileLoadKeepsTheUsersPicture()
    {
        f.signIn();
        PEXA_AWAIT(drawer->myprofile()); // the demo user with an avatar
        QCOMPARE(constans().userMain.media->size(), 1);
        QVERIFY(f.script("user/my_profile", QJsonObject{{"success", false}, {"message", "try later"}}));
        PEXA_AWAIT(drawer->myprofile());
        // The failed reply carries no user, so an overwrite would empty the picture. Both the
        // shared user and the drawer's copy must keep it.
        QVERIFY(constans().userMain.hasMedia.value_or(false));
        QCOMPARE(constans().userMain.media->size(), 1);
        QCOMPARE(drawer->user().media->size(), 1);
    }

    void theShortProfileTurnsBiometricsOn()
    {
        // Starts from an explicit false, so that the later true can come from nothing but the
        // signed-in load.
        f.storage().saveToDisk("finger", false);
        PEXA_AWAIT(drawer->myprofileShort()); // a visitor: refused
        // The refused load leaves the disk as it was: "finger" stays false and "face" is not
        // created.
        QVERIFY(!drawer->shortProfile().id);
        QCOMPARE(stored("finger").toBool(), false);
        QVERIFY(!stored("face").isValid());
        f.signIn();
        PEXA_AWAIT(drawer->myprofileShort());
        QCOMPARE(drawer->shortProfile().id.value_or(0), 101);
        QCOMPARE(stored("finger").toBool(), true);
        QCOMPARE(stored("face").toBool(), true);
    }

    void aSignedInUserWithoutLevelsLoadsTheProfileFirst()
    {
        f.signIn();
        // The stand-in's badge is this run's cart: two of the feed's courses in it.
        for (int course : {301, 303})
            QVERIFY(PEXA_AWAIT(locator().get<NetworkService>().postwithtokenReply(
                QStringLiteral("cart/add"),
                {{QStringLiteral("type"), QStringLiteral("Course")}, {QStringLiteral("id"), course}})));
        // Holds just the path 1, 101, 102, the levels expected in the home query below.
        loadTree(QJsonArray{section(1, "University", {level(101, "Engineering", QJsonArray{level(102, "Maths")})})});
        // getHome() has to clear this flag itself.
        constans().setAfter411Res(true);
        PEXA_AWAIT(home->getHome());
        QStringList order;
        // The log also has the cart and sections requests made above, so it is narrowed to the
        // user paths and the home before the order is compared.
        for (const auto &r : f.server.requests()) {
            const QString path = r.toObject().value("path").toString();
            if (path.startsWith("user/") || path == "home")
                order << path;
        }
        // The profile must come first, because the home's query is built from the levels it
        // brings. The home asked for before it could not name them.
        QCOMPARE(order, (QStringList{"user/my_profile", "user/my_profile_short", "home"}));
        QCOMPARE(f.requestsTo("home").last().toObject().value("query").toString(),
                 "first_category_id=1&second_category_id=101&third_category_id=102");
        QVERIFY(!constans().after411Res());
        QCOMPARE(constans().cartCount(), 2);
        QCOMPARE(constans().notificationCount(), 3);
        QCOMPARE(constans().installmentCount(), 1);
        QVERIFY(!home->isLoading());
        QVERIFY(!home->isStoriesLoading());

        // The same load without counts: badges of 2, 3 and 1 must drop to 0.
        QVERIFY(f.script("home", envelope(homePayload({}, false))));
        PEXA_AWAIT(home->getHome());
        QCOMPARE(f.requestsTo("user/my_profile").size(), 1); // the levels are known now
        QCOMPARE(constans().cartCount(), 0);
        QCOMPARE(constans().notificationCount(), 0);
        QCOMPARE(constans().installmentCount(), 0);
    }

    void aLoadFromTheNotesStoreKeepsTheContent()
    {
        QSignalSpy loading(home, &HomeController::isLoadingChanged);
        // The home starts with the flag up, so it is lowered first and that signal is cleared.
        // After this, a load that raised the flag would be counted.
        home->setIsLoading(false);
        loading.clear();
        PEXA_AWAIT(home->getHome(false, true));
        QCOMPARE(loading.count(), 0);
    }

    void countdownsTickOnTheClock()
    {
        // Time moves by advance() from here on, so the test needs no real waiting and the seconds
        // are exact.
        ScopedManualClock clock;
        const QDateTime now = clock.now();
        // 86400 + 46800 + 1200 + 40 = 134440 seconds; the countdown starts at 134400, without the
        // odd 40.
        const qint64 ahead = kDay + 13 * 3600 + 20 * 60 + 40;
        QVERIFY(f.script("home", envelope(homePayload({package(1, inLocalTime(now.addSecs(ahead))),
                                                       package(2, inLocalTime(now.addSecs(-3600))),
                                                       package(3, QJsonValue::Undefined), package(4, "soon")}))));
        PEXA_AWAIT(home->getHome());
        const int start = int(kDay + 13 * 3600 + 20 * 60);
        QCOMPARE(home->remainingSeconds(0), start); // cut to whole minutes
        // A package already expired shows 0, which differs from the -1 of one without a readable
        // expiry.
        QCOMPARE(home->remainingSeconds(1), 0);
        QCOMPARE(home->remainingSeconds(2), -1); // no expiry, no countdown
        QCOMPARE(home->remainingSeconds(3), -1); // unreadable
        QCOMPARE(home->homeData().packages.size(), 4);
        // The list model's role has to agree with remainingSeconds(), row by row.
        QCOMPARE(home->homePackages()->get(0).value("remainingTime").toInt(), start);
        QCOMPARE(home->homePackages()->get(2).value("remainingTime").toInt(), -1);
        QCOMPARE(home->runningCountdowns(), 1); // the past one never runs

        clock.advance(std::chrono::seconds(1));
        QCOMPARE(home->remainingSeconds(0), start - 1);
        QCOMPARE(home->remainingSeconds(1), 0);
        QCOMPARE(home->runningCountdowns(), 1);
        clock.advance(std::chrono::seconds(5));
        // 1 + 5 seconds since the start: 134394.
        QCOMPARE(home->remainingSeconds(0), start - 6);

        // A failed reload keeps the payload and its countdowns.
        QVERIFY(f.script("home", QJsonObject{{"success", false}, {"message", "busy"}}));
        PEXA_AWAIT(home->getHome());
        QCOMPARE(home->homeData().packages.size(), 4);
        clock.advance(std::chrono::seconds(2));
        // Eight seconds in all: the failed reload neither restarted the countdown nor stopped it.
        QCOMPARE(home->remainingSeconds(0), start - 8);

        // A new payload: the old countdowns stop, the new ones tick once a second, all on one ticker.
        QVERIFY(f.script("home", envelope(homePayload({package(7, inLocalTime(clock.now().addSecs(120))),
                                                       package(8, inLocalTime(clock.now().addSecs(600)))}))));
        PEXA_AWAIT(home->getHome());
        // A countdown of the old payload that kept a ticker of its own would make this 2.
        QCOMPARE(clock.activeTickers(), 1);
        QCOMPARE(home->remainingSeconds(0), 120);
        QCOMPARE(home->remainingSeconds(1), 600);
        clock.advance(std::chrono::seconds(3));
        // Three seconds take 120 to 117: one step a second for the new countdown.
        QCOMPARE(home->remainingSeconds(0), 117);
        QCOMPARE(home->remainingSeconds(1), 597);
        QCOMPARE(clock.activeTickers(), 1);
    }

    void thePickerSequence_data()
    {
        QTest::addColumn<int>("firstTap"); // -1: a tap beside the picker
        QTest::addColumn<bool>("secondOpens");
        QTest::addColumn<int>("secondTap"); // -1: a tap beside it
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QList<qint64>>("storedIds"); // empty: nothing stored
        QTest::addColumn<QString>("subjectTitle");
        // Start: University / Engineering / Physics (positions 0, 0, 1).
        QTest::newRow("current first level, second closed")
            << 0 << true << -1 << QList<int>{0, 0, 1} << QList<qint64>{} << "Physics";
        // School has a single second level, so no second dialog is needed: the pick goes straight
        // to Grade 12 (111) and its first subject, Algebra (112).
        QTest::newRow("first level with one second level")
            << 1 << false << -1 << QList<int>{1, 0, 0} << QList<qint64>{2, 111, 112} << "Algebra";
        // Institute has two second levels, so the first pick is held back until the second is
        // made. Closing the second dialog drops both, and the positions stay 0, 0, 1.
        QTest::newRow("several second levels, second closed")
            << 2 << true << -1 << QList<int>{0, 0, 1} << QList<qint64>{} << "Physics";
        // Position 2 is Institute and position 1 in it is Arts (125); the subject falls to the
        // first one, Drawing (126).
        QTest::newRow("another first and second level")
            << 2 << true << 1 << QList<int>{2, 1, 0} << QList<qint64>{3, 125, 126} << "Drawing";
        // Picking the current second level is still a pick: the subject goes from Physics at
        // position 1 back to Maths at position 0, and the levels are stored.
        QTest::newRow("current second level again")
            << 0 << true << 0 << QList<int>{0, 0, 0} << QList<qint64>{1, 101, 102} << "Maths";
        // A tap beside the first dialog keeps University and moves on to its second levels.
        // Business at position 2 has no subjects, so the subject id becomes 0 and its title empty.
        QTest::newRow("second level without subjects")
            << -1 << true << 2 << QList<int>{0, 2, 0} << QList<qint64>{1, 108, 0} << "";
    }
    void thePickerSequence()
    {
        QFETCH(int, firstTap);
        QFETCH(bool, secondOpens);
        QFETCH(int, secondTap);
        QFETCH(QList<int>, positions);
        QFETCH(QList<qint64>, storedIds);
        QFETCH(QString, subjectTitle);
        storeLevels(1, 101, 103);
        // storeLevels() leaves the titles empty, and the rows that cancel expect "Physics" to be
        // still there at the end.
        constans().subjectData.title = Name{"", "Physics"};
        loadTree();
        // The picker does not open while the home loads, and loadTree() does not lower this flag.
        home->setIsLoading(false);
        QCOMPARE(QList<int>({home->firstLevelIndex(), home->secondLevelIndex(), home->thirdLevelIndex()}),
                 QList<int>({0, 0, 1}));

        home->openLevelPicker();
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(topDialogChild().value("level").toInt(), 0);
        if (firstTap >= 0)
            tapTile(0, firstTap);
        else
            Overlay::instance().tapOutside(topDialog());
        // The picker goes on once the event loop has delivered the close.
        if (secondOpens)
            QTRY_COMPARE(Overlay::instance().dialogCount(), 1);
        else
            QTRY_COMPARE(home->tempFirstLevelIndex(), -1);
        QCOMPARE(Overlay::instance().dialogCount(), secondOpens ? 1 : 0);
        if (secondOpens) {
            // The dialog's level counts from 0: the first picker has 0, the second 1.
            QCOMPARE(topDialogChild().value("level").toInt(), 1);
            if (secondTap >= 0)
                tapTile(1, secondTap);
            else
                Overlay::instance().tapOutside(topDialog());
            QCOMPARE(Overlay::instance().dialogCount(), 0);
        }
        // The held first pick returns to -1 when the picker is done, whether it ended in a choice
        // or not. The positions are read after that.
        QTRY_COMPARE(home->tempFirstLevelIndex(), -1);
        QCOMPARE(QList<int>({home->firstLevelIndex(), home->secondLevelIndex(), home->thirdLevelIndex()}), positions);
        settle();
        if (storedIds.isEmpty()) {
            for (const char *key : {"sectionData", "unvData", "subjectData"})
                QVERIFY2(!stored(key).isValid(), key);
            // A cancelled picker leaves no trace: nothing on disk and no reload.
            QCOMPARE(f.requestsTo("home").size(), 0);
        } else {
            QCOMPARE(QList<qint64>({storedId("sectionData"), storedId("unvData"), storedId("subjectData")}), storedIds);
            QCOMPARE(constans().subjectData.id.value_or(0), storedIds[2]);
            // Storage, shared object and query must name the same ids. For Business that includes
            // third_category_id=0, which is sent and not left out.
            QCOMPARE(f.requestsTo("home").last().toObject().value("query").toString(),
                     QString("first_category_id=%1&second_category_id=%2&third_category_id=%3")
                         .arg(storedIds[0])
                         .arg(storedIds[1])
                         .arg(storedIds[2]));
        }
        QCOMPARE(constans().subjectData.title.en.value_or(""), subjectTitle);
        QCOMPARE(f.requestsTo("teachers").size(), 0); // no course subsystem registered
    }

    // The home removed while a sheet is open (a session ended): the sheet's close ends the picker.
    void thePickerEndsWithTheHome()
    {
        loadTree();
        home->setIsLoading(false);
        home->openLevelPicker(true);
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // Turns null when the object is deleted, which may take a turn of the event loop after the
        // removal; hence the QTRY_VERIFY below.
        QPointer<HomeController> gone(home);
        QVERIFY(ControllerRegistry::instance().remove<HomeController>());
        home = nullptr;
        QTRY_VERIFY(!gone);
        Overlay::instance().tapOutside(topDialog());
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        // Gives a queued continuation its chance to run; a second sheet opened by it would show in
        // the last compare.
        QCoreApplication::processEvents();
        QCOMPARE(Overlay::instance().dialogCount(), 0); // no second sheet
    }

    // The home removed while its category tree loads: the late reply touches nothing.
    void theTreeLoadEndsWithTheHome()
    {
        // Scripted on the server itself because the reply needs a delay: 300 ms leave room to
        // remove the home while the request is open.
        QVERIFY(f.server.script(QJsonObject{
            {"path", "sections"}, {"status", 200}, {"times", 1}, {"delay_ms", 300}, {"body", envelope(tree())}}));
        // Detached and not awaited, as awaiting would hold the test until the reply had come.
        detach(home->getSections(), lcHomeTest, "tree load", Report::Log);
        // The request has to be out before the home goes, or there would be no late reply to test.
        QTRY_COMPARE(f.requestsTo("sections").size(), 1);
        QPointer<HomeController> gone(home);
        QVERIFY(ControllerRegistry::instance().remove<HomeController>());
        home = nullptr;
        QTRY_VERIFY(!gone);
        // Longer than the 300 ms delay, so the reply comes within the wait. Nothing is compared
        // afterwards: the test is that the process survives it.
        QTest::qWait(500); // the reply arrives for a home that is gone
    }

    void theLevelControlDoesNothingWhileTheHomeLoads()
    {
        loadTree();
        // Loading the tree alone does not end the home's loading state, which is the precondition
        // here.
        QVERIFY(home->isLoading());
        home->openLevelPicker();
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(home->tempFirstLevelIndex(), -1);
    }

    void aSubjectPickReloadsWhatItsFilterNames_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("seeAll");
        QTest::addColumn<bool>("courses");
        QTest::addColumn<bool>("packages");
        QTest::addColumn<bool>("teachers");
        // The last three columns name the lists asked for again: the All filter reloads three, a
        // single filter on a see-all page reloads its own.
        QTest::newRow("home strip, all") << int(FilterType::All) << false << true << true << true;
        QTest::newRow("see-all, packages") << int(FilterType::Packages) << true << false << true << false;
        QTest::newRow("see-all, courses") << int(FilterType::Courses) << true << true << false << false;
    }
    void aSubjectPickReloadsWhatItsFilterNames()
    {
        QFETCH(int, filter);
        QFETCH(bool, seeAll);
        QFETCH(bool, courses);
        QFETCH(bool, packages);
        QFETCH(bool, teachers);
        storeLevels(1, 101, 102);
        loadTree();
        // The lists are reloaded with this controller registered; in the picker test, which has
        // none, no teachers are requested.
        ControllerRegistry::instance().put(new CourseController);
        home->setShowThirdLevel(true);
        // Position 1 under Engineering is Physics, so the stored id must be 103.
        home->changeLevel(int(Levels::level3), 1, filter, false, seeAll);
        settle();
        QCOMPARE(storedId("subjectData"), 103);
        // A subject pick stores the subject alone; section and second level have not changed and
        // are not written.
        QVERIFY(!stored("sectionData").isValid());
        QVERIFY(!stored("unvData").isValid());
        QCOMPARE(f.requestsTo("home").size(), 1);
        QTRY_COMPARE(f.requestsTo("courses").size(), courses ? 1 : 0);
        QTRY_COMPARE(f.requestsTo("packages").size(), packages ? 1 : 0);
        QTRY_COMPARE(f.requestsTo("teachers").size(), teachers ? 1 : 0);
        // The strip of subjects closes after a pick on the home but stays open on a see-all page.
        QCOMPARE(home->showThirdLevel(), seeAll);

        home->changeLevel(int(Levels::level3), 1, filter, false, seeAll); // the current subject
        // Still one request: unlike the second level in the picker, picking the current subject
        // again does nothing.
        QCOMPARE(f.requestsTo("home").size(), 1);
    }

    void aPickFromTheNotesStoreAsksItToReload()
    {
        loadTree();
        QSignalSpy notes(home, &HomeController::notesStoreReloadRequested);
        // The fourth argument marks a pick made in the notes store, which hears of it through one
        // signal.
        home->changeLevel(int(Levels::level2), 1, 0, true);
        QCOMPARE(notes.count(), 1);
        QVERIFY(home->isStoriesLoading());
        // Lets the reload finish before cleanup() takes the fixture down.
        settle();
    }

    void positionsStayInsideAShorterTree()
    {
        // Institute, Arts and Music: the last position in each list, so that a shorter tree leaves
        // some of them out of range.
        storeLevels(3, 125, 127);
        loadTree();
        QCOMPARE(QList<int>({home->firstLevelIndex(), home->secondLevelIndex(), home->thirdLevelIndex()}),
                 QList<int>({2, 1, 1}));
        // None of these ids is in the tree, so no match can set the positions; they remain from
        // the load before.
        storeLevels(9, 999, 999);
        // School alone has one section, one second level and two subjects: positions 2 and 1 no
        // longer fit, while subject position 1 does.
        loadTree(QJsonArray{tree().at(1)});
        // Positions past the shorter lists fall back to 0; one still inside its list stays.
        QCOMPARE(QList<int>({home->firstLevelIndex(), home->secondLevelIndex(), home->thirdLevelIndex()}),
                 QList<int>({0, 0, 1}));
    }

    void theSeenListIsStoredOncePerGroup()
    {
        PEXA_AWAIT(home->getSeenStoriesLocalStorage());
        // With nothing stored yet the list loads as empty, not as an error.
        QVERIFY(home->seenStories().isEmpty());
        PEXA_AWAIT(home->changeStorySeenStatus(12));
        // The list is kept on disk as JSON text, so the compare covers its exact form.
        QCOMPARE(stored("stories").toString(), "[12]");
        PEXA_AWAIT(home->changeStorySeenStatus(40));
        // Marking group 12 a second time neither repeats it nor moves it behind 40.
        PEXA_AWAIT(home->changeStorySeenStatus(12));
        QCOMPARE(stored("stories").toString(), "[12,40]");
        QVERIFY(home->isStorySeen(40));
        QCOMPARE(home->seenStoryList(), (QVariantList{12, 40}));
    }
};

// Supplies main() for the class above, whose meta-object code comes from the moc include that
// follows.
QTEST_MAIN(HomeTest)
#include "tst_home.moc"
