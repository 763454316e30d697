#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "student/home/HomeController.h"
#include "student/home/teacher/TeacherBoxState.h"

#include <QtTest>

namespace {
// The data field stays null, so a test varies only success and message. The HTTP status goes to
// script() separately, which lets the refused and the 500 case share one body shape.
QJsonObject envelope(bool success, const QString &message = "")
{
    return {{"success", success}, {"message", message}, {"data", QJsonValue::Null}};
}

// "id:mark" of a teacher list, in order.
template <class List>
QString marks(const List &list)
{
    QStringList out;
    // A missing mark prints as -1, so it cannot pass for a teacher who is not followed (0).
    // Teacher 202 with the mark 1 gives "202:1".
    for (const auto &t : list)
        out << QStringLiteral("%1:%2").arg(t.id.value_or(0)).arg(t.isFollowing.value_or(-1));
    return out.join(' ');
}
} // namespace

// The teacher box's follow mark and taps against the stand-in (teachers 201,
// 203 not followed, 202 followed): the mark and the lists' records change only
// when the server took the follow; the profile reports its closing.
class TeacherBoxTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Null until init() has put a new controller into the registry, so loadTeachers() may run only
    // after init().
    HomeController *home = nullptr;

    // The network service reads the token from the store.

    // The teacher list of the stand-in, in the feed's payload and in the see-all list.
    QCoro::Task<QVariantMap> loadTeachers(qint64 id)
    {
        auto loading = home->getTeachers();
        co_await std::move(loading);
        // The feed gets a list of its own here, so a test can check that a follow reaches both
        // teachers() and homeData().teachers.
        models::home::Home h;
        h.teachers = home->teachers();
        home->setHomeData(h);
        for (const auto &t : home->teachers())
            if (t.id.value_or(0) == id)
                co_return t.toMap();
        // An unknown id gives an empty map, which setRow() turns into id 0, empty names and no
        // follow.
        co_return QVariantMap();
    }

    // A box over a row's roles, as TeacherRow hands them over.
    static void setRow(TeacherBoxState &box, const QVariantMap &row)
    {
        box.setTeacherId(row.value("id").toLongLong());
        box.setFirstName(row.value("first_name").toString());
        box.setLastName(row.value("last_name").toString());
        // Only the value 1 counts as followed; 0, another number or a missing key gives false.
        box.setIsFollowing(row.value("is_following").toInt() == 1);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        home = ControllerRegistry::instance().put(new HomeController);
        QVERIFY(Router::instance().toNamed(routes::home));
    }
    void cleanup()
    {
        // QtTest runs cleanup() after a failed check too, so the 200 ms limit of the "lost" row
        // does not carry over into the next one.
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(0)); // the default again
        f.cleanup();
    }

    void followFollowsTheReply_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("following");
        QTest::addColumn<QString>("records");
        // The lists start as "201:0 202:1 203:0". An accepted follow of 201 turns only that mark
        // and gives "201:1 202:1 203:0"; the four rows without an accepted reply keep the starting
        // text.
        QTest::newRow("follow accepted") << qint64(201) << "ok" << true << "201:1 202:1 203:0";
        QTest::newRow("unfollow accepted") << qint64(202) << "ok" << false << "201:0 202:0 203:0";
        QTest::newRow("follow refused") << qint64(201) << "refused" << false << "201:0 202:1 203:0";
        QTest::newRow("unfollow refused") << qint64(202) << "refused" << true << "201:0 202:1 203:0";
        QTest::newRow("server error") << qint64(201) << "500" << false << "201:0 202:1 203:0";
        QTest::newRow("no reply") << qint64(202) << "lost" << true << "201:0 202:1 203:0";
    }
    void followFollowsTheReply()
    {
        QFETCH(qint64, id);
        QFETCH(QString, reply);
        QFETCH(bool, following);
        QFETCH(QString, records);
        f.signIn();
        const QString path = QStringLiteral("teachers/follow/%1").arg(id);
        if (reply == "refused")
            QVERIFY(f.script(path, envelope(false, "Not now")));
        if (reply == "500")
            QVERIFY(f.script(path, envelope(false, "Server error"), 500));
        if (reply == "lost") {
            // The reply comes after 1500 ms, long past this limit, so the attempt ends first. The
            // limit is already in force when loadTeachers() runs below, so the list has to arrive
            // within 200 ms as well.
            NetworkService::setAttemptTimeout(std::chrono::milliseconds(200));
            QVERIFY(f.server.script(QJsonObject{{"path", path}, {"delay_ms", 1500}, {"times", 1}}));
        }
        TeacherBoxState box;
        setRow(box, PEXA_AWAIT(loadTeachers(id)));
        box.start();
        const bool before = box.following();
        QCOMPARE(before, id == 202);
        // Both spies are attached after start(), so they count only what the tap causes.
        QSignalSpy done(&box, &TeacherBoxState::followFinished);
        QSignalSpy flips(&box, &TeacherBoxState::followingChanged);
        box.follow();
        QTRY_VERIFY_WITH_TIMEOUT(done.size() == 1, 15000);
        QCOMPARE(done.first().first().toBool(), reply == "ok");
        QCOMPARE(box.following(), following);
        // Counting the signals also catches a mark that flips at the tap and flips back on
        // refusal: that would end at the right value but count 2 instead of 0.
        QCOMPARE(flips.size(), following == before ? 0 : 1);
        QCOMPARE(f.requestsTo(path).size(), 1); // one request a tap, never retried
        QCOMPARE(marks(home->teachers()), records);
        QCOMPARE(marks(home->homeData().teachers), records);
        QCOMPARE(Router::instance().current(), QString(routes::home));
    }

    void aVisitorSignsInFirst()
    {
        TeacherBoxState box;
        setRow(box, PEXA_AWAIT(loadTeachers(201)));
        box.start();
        // No signIn() came before this tap, so it must end at the login page without sending a
        // request.
        box.follow();
        QCOMPARE(Router::instance().current(), QString(routes::login));
        QVERIFY(!box.following());
        QCOMPARE(f.requestsTo("teachers/follow/201").size(), 0);
    }

    // A favourite teacher's row starts followed whatever its record says; an accepted
    // unfollow takes the teacher out of the favourites.
    void aFavouriteTeacher()
    {
        f.signIn();
        PEXA_AWAIT(home->getFavorites());
        QCOMPARE(home->favorite().teachers.size(), 1);
        const qint64 id = home->favorite().teachers.first().id.value_or(0);
        TeacherBoxState box;
        // The record's mark is never handed over here, so a followed box after start() can only
        // come from this flag.
        box.setFromFav(true);
        box.setTeacherId(id);
        box.start();
        QVERIFY(box.following());
        QSignalSpy done(&box, &TeacherBoxState::followFinished);
        QSignalSpy removed(home->favoriteTeachers(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(home->favoriteTeachers(), &QAbstractItemModel::modelReset);
        box.follow();
        QTRY_COMPARE(done.size(), 1);
        QVERIFY(done.first().first().toBool());
        QVERIFY(!box.following());
        QVERIFY(home->favorite().teachers.isEmpty());
        // Its row goes; the list is not rebuilt.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(resets.size(), 0);
    }

    // The mark stays the box's own: a later record does not reset it until the box starts again.
    void theMarkIsReadAtStart()
    {
        TeacherBoxState box;
        setRow(box, {{"id", 5}, {"is_following", 1}});
        QVERIFY(!box.following());
        box.start();
        QVERIFY(box.following());
        setRow(box, {{"id", 5}, {"is_following", 0}});
        QVERIFY(box.following());
    }

    void openShowsTheProfile_data()
    {
        QTest::addColumn<bool>("fromHome");
        QTest::addColumn<QString>("prePage");
        QTest::newRow("home feed") << true << "";
        QTest::newRow("see-all list") << false << "Teachers";
    }
    void openShowsTheProfile()
    {
        QFETCH(bool, fromHome);
        QFETCH(QString, prePage);
        TeacherBoxState box;
        setRow(box, {{"id", 201}, {"first_name", "عمر"}, {"last_name", "Saleh"}});
        box.setFromHome(fromHome);
        // The title is set in both rows, so the empty prePage of the home row shows that fromHome
        // keeps it out.
        box.setTitle("Teachers");
        QSignalSpy closed(&box, &TeacherBoxState::profileClosed);
        box.open();
        QCOMPARE(Router::instance().current(), QString(routes::teacherDetails));
        const QVariantMap args = Router::instance().arguments();
        QCOMPARE(args.value("id").toLongLong(), 201);
        QCOMPARE(args.value("name").toString(), QString("عمر Saleh"));
        QCOMPARE(args.value("prePage").toString(), prePage);
        // Pending events are run first, so that a closing reported too early shows up before
        // back() is called.
        QCoreApplication::processEvents();
        QCOMPARE(closed.size(), 0);
        QVERIFY(Router::instance().back());
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(Router::instance().current(), QString(routes::home));
    }
};

QTEST_MAIN(TeacherBoxTest)
#include "tst_teacherbox.moc"
