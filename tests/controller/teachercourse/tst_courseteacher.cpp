#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/tree/DetailsCoursePage.h"
#include "teacher/course/tree/TeacherCardRules.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/HomePageTeacherState.h"
#include "teacher/home/activeclass/ActiveClassController.h"

#include <QtTest>

// The teacher's course tree (and an empty one) against the
// stand-in's demo teacher (201): course 3001 with a term, a service, a hidden
// term and an entry that is neither; 30 courses on two pages; three classes.
class TestCourseTeacher : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // Taken from the registry because DetailsCourseState works on the registered controller; one
    // made apart from it would not show what the page loads.
    CourseTeacherController *tree() { return ControllerRegistry::instance().ensure<CourseTeacherController>(); }

    // "kind:id:sourceIndex" per item of the group's rows, "blank:height" for a blank one.
    static QStringList items(const DragDropGroups *groups)
    {
        QStringList out;
        // The groups are flattened into one list, so a boundary between two groups does not show
        // in the result; courseEntriesMakeTwoGroups() checks groupCount() for that reason.
        for (const auto &g : groups->groups())
            for (const auto &i : g.items)
                out << (i.isBlank() ? QStringLiteral("blank:%1").arg(i.blankHeight)
                                    : QStringLiteral("%1:%2:%3")
                                          .arg(i.kind)
                                          .arg(i.record.value("id").toInt())
                                          .arg(i.sourceIndex));
        return out;
    }
    // The ids of the cards, in card order (blank items left out).
    static QList<int> cardIds(const DragDropGroups *groups)
    {
        QList<int> out;
        for (const auto &g : groups->groups())
            for (const auto &i : g.items)
                if (!i.isBlank())
                    out << i.record.value("id").toInt();
        return out;
    }
    static QJsonObject entry(int id, std::optional<bool> online)
    {
        QJsonObject e{{"id", id}, {"name", QJsonObject{{"en", "E"}, {"ar", "ع"}}}, {"price", "1"}};
        // Leaving the key out is a third case beside true and false: true makes a term, false a
        // service, and no key puts the entry in neither group.
        if (online)
            e.insert("is_online", *online);
        return e;
    }
    QStringList paths()
    {
        // Takes the requests to all endpoints in the server's order, so comparing the whole list
        // proves the sequence and also that nothing else was asked.
        QStringList out;
        for (const auto &r : f.server.requests())
            out << r.toObject().value("path").toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        // Each test begins as the demo teacher; otherTeacherHasAnEmptyTree() signs in again over
        // this.
        f.signIn(QStringLiteral("teacher-token-201"), 2);
    }
    void cleanup() { f.cleanup(); }

    // Terms and services come from one list: each card keeps its place in the
    // whole list, an entry without `is_online` is in neither group.
    void courseEntriesMakeTwoGroups_data()
    {
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QStringList>("services");
        QTest::addColumn<QList<int>>("termIds");
        QTest::addColumn<QList<int>>("serviceIds");
        // Entry 6 is the first term card but stands second in the reply, so its index is 1, not 0;
        // service 5 keeps 0. Each group ends with a blank item of height 300, which the id lists
        // leave out.
        QTest::newRow("service, term, term, neither")
            << QJsonArray{entry(5, false), entry(6, true), entry(7, true), entry(8, std::nullopt)}
            << QStringList{"SubCourseTeacher:6:1", "SubCourseTeacher:7:2", "blank:300"}
            << QStringList{"ServiceTeacher:5:0", "blank:300"} << QList<int>{6, 7} << QList<int>{5};
        // An empty group still holds its blank item, while its id list is really empty.
        QTest::newRow("no entries") << QJsonArray{} << QStringList{"blank:300"} << QStringList{"blank:300"}
                                    << QList<int>{} << QList<int>{};
    }
    void courseEntriesMakeTwoGroups()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(QStringList, terms);
        QFETCH(QStringList, services);
        QFETCH(QList<int>, termIds);
        QFETCH(QList<int>, serviceIds);
        QVERIFY(f.script(
            "teacher/sub_courses",
            QJsonObject{{"success", true}, {"data", QJsonObject{{"duration", "1:00:00"}, {"sub_courses", entries}}}}));
        auto *c = tree();
        QSignalSpy updated(c, &CourseTeacherController::updated);
        PEXA_AWAIT(c->CourseDetails(77));
        QCOMPARE(f.queriesOf("teacher/sub_courses"), QStringList{"course_id=77"});
        QCOMPARE(items(c->contentsSubCourses()), terms);
        QCOMPARE(items(c->contentsServices()), services);
        QCOMPARE(c->subCoursesIds(), termIds);
        QCOMPARE(c->servicesIds(), serviceIds);
        QCOMPARE(c->contentsSubCourses()->groupCount(), 1);
        QVERIFY(!c->isLoading());
        // Only that listeners are told matters here; how many notices one load sends is left open.
        QVERIFY(updated.count() >= 1);
    }

    void lectureGroupHasNoBlank()
    {
        auto *c = tree();
        PEXA_AWAIT(c->SubCourseDetails(30011));
        // Lectures are not split into groups by kind, so here the source index simply follows the
        // card order: 0, 1, 2.
        QCOMPARE(items(c->contentsLectures()),
                 (QStringList{"LectureTeacher:300111:0", "LectureTeacher:300112:1", "LectureTeacher:300113:2"}));
        QCOMPARE(c->lecturesIds(), (QList<int>{300111, 300112, 300113}));
    }

    // The page's opening: the header, then the contents; the flag comes down only after the contents.
    void headerThenContents()
    {
        auto *c = tree();
        // Lowered by hand, so that the raised flag seen at the first notice must come from open().
        c->setIsLoading(false);
        DetailsCourseState page;
        page.setArguments({{"id", 3001}});
        // The app-wide course id is written as soon as the page gets its arguments, before open()
        // asks for anything.
        QCOMPARE(constans().teacherCourseId(), 3001);
        // A signal spy would count the notices but not keep the flag's value at each one. The
        // lambda reads it while updated() is being handled, which is what a listener on the page
        // would see.
        QList<bool> loadingAtNotice;
        connect(c, &CourseTeacherController::updated, this, [&] { loadingAtNotice << c->isLoading(); });
        PEXA_AWAIT(page.open());
        QCOMPARE(paths(), (QStringList{"teacher/course/details", "teacher/sub_courses"}));
        QCOMPARE(f.queriesOf("teacher/course/details"), QStringList{"course_id=3001"});
        QVERIFY(!loadingAtNotice.isEmpty());
        QCOMPARE(loadingAtNotice.first(), true); // the header's notice: contents still to come
        QCOMPARE(loadingAtNotice.last(), false);
        QVERIFY(!c->isLoading());
        QVERIFY(page.headerHeld());
        QVERIFY(!page.failed());
        QCOMPARE(page.title(), c->currentCourseHeader().name.translated());
        // The expected crumb follows the language of the loaded name: a name with "Grade" in it
        // calls for the English label, any other for the Arabic one, so the check holds in both
        // languages.
        QCOMPARE(page.crumbLabels().last(), c->currentCourseHeader().name.translated().contains("Grade")
                                                ? QStringLiteral("Grade 12")
                                                : QString::fromUtf8("الصف الثاني عشر"));
        QCOMPARE(page.subscribersText(), QStringLiteral("48"));
        // This count is not the length of subCoursesIds(), which holds two ids below.
        QCOMPARE(page.termsText(), QStringLiteral("4"));
        QVERIFY(page.hasServices());
        // The hidden term stays among the terms, so there are two; the entry that is neither shows
        // up in no list.
        QCOMPARE(c->subCoursesIds(), (QList<int>{30011, 30013}));
        QCOMPARE(c->servicesIds(), (QList<int>{30012}));
    }

    // A header that fails lowers the flag, asks for no contents and leaves "Try again", which works.
    void headerFailureOffersRetry_data()
    {
        QTest::addColumn<QJsonObject>("failure");
        // The failures come at three levels: no reply at all, an error status whose body is no
        // envelope, and a proper envelope with success false. The page must end in the same state
        // after each.
        QTest::newRow("dropped") << QJsonObject{{"drop", true}};
        QTest::newRow("server error") << QJsonObject{{"status", 500}, {"body", "oops"}};
        QTest::newRow("refused") << QJsonObject{{"body", QJsonObject{{"success", false}, {"message", "No"}}}};
    }
    void headerFailureOffersRetry()
    {
        QFETCH(QJsonObject, failure);
        // The failure has to last over repeated attempts; if it covered one request only, a second
        // attempt could load the header and the page would not fail.
        QVERIFY(f.failAlways("teacher/course/details", failure));
        auto *c = tree();
        DetailsCourseState page;
        page.setArguments({{"id", 3001}});
        PEXA_AWAIT(page.open());
        QVERIFY(page.failed());
        QVERIFY(!c->isLoading());
        QVERIFY(!page.headerHeld());
        QVERIFY(f.requestsTo("teacher/sub_courses").isEmpty());

        // With the scripted failure gone, the same page is opened again without new arguments, so
        // it must still know its course. No contents were asked before, so the single request
        // counted below belongs to this second open().
        QVERIFY(f.server.reset());
        PEXA_AWAIT(page.open());
        QVERIFY(!page.failed());
        QVERIFY(page.headerHeld());
        QCOMPARE(f.requestsTo("teacher/sub_courses").size(), 1);
    }

    // A failed contents load keeps the ids and the cards it had, in step.
    void failedContentsKeepIdsAndCards()
    {
        auto *c = tree();
        PEXA_AWAIT(c->CourseDetails(3001));
        const QList<int> terms = c->subCoursesIds();
        // Without this check, comparing two empty lists after the failure would pass and prove
        // nothing.
        QVERIFY(!terms.isEmpty());
        QVERIFY(f.failAlways("teacher/sub_courses", QJsonObject{{"status", 500}, {"body", "oops"}}));
        // Used in place of PEXA_AWAIT where the outcome itself is under test: the result is false
        // when the task failed, so the check below expects a failure. Course 3002 is asked for
        // while the contents of 3001 are held.
        auto failed = pexa::test::awaitTask(c->CourseDetails(3002));
        QVERIFY(!failed);
        QVERIFY(!c->isLoading());
        QCOMPARE(c->subCoursesIds(), terms);
        QCOMPARE(cardIds(c->contentsSubCourses()), c->subCoursesIds());
        QCOMPARE(cardIds(c->contentsServices()), c->servicesIds());
    }

    // A quiet lecture reload never raises the flag; without its element lists it
    // fails and keeps the lecture shown.
    void quietLectureReload_data()
    {
        QTest::addColumn<bool>("showLoader");
        QTest::addColumn<bool>("withLists");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("lecture"); // held after the reload
        // The two rows with missing lists get the same reply but end differently: the quiet call
        // fails and still holds 300111, while the call with the loader accepts the reply and holds
        // 300199.
        QTest::newRow("quiet") << false << true << false << false << 300111;
        QTest::newRow("quiet, lists missing") << false << false << false << true << 300111;
        QTest::newRow("with the loader, lists missing") << true << false << true << false << 300199;
    }
    void quietLectureReload()
    {
        QFETCH(bool, showLoader);
        QFETCH(bool, withLists);
        QFETCH(bool, raised);
        QFETCH(bool, fails);
        QFETCH(int, lecture);
        auto *c = tree();
        PEXA_AWAIT(c->lectureDetails(300111));
        QVERIFY(c->lectureDetailsTeacher().videos);
        // Scripted only after the first load, so that a complete lecture is already held. The
        // reply's id, 300199, differs from the one asked for, so the id held at the end tells
        // whether the reply was taken.
        if (!withLists)
            QVERIFY(f.script("teacher/class/details",
                             QJsonObject{{"success", true},
                                         {"data", QJsonObject{{"lectures", QJsonObject{{"id", 300199}}},
                                                              {"videos", QJsonArray{}}}}}));
        c->setIsLoading(false);
        // Attached after the flag was lowered, so any change it counts was made by the reload.
        QSignalSpy loading(c, &CourseTeacherController::isLoadingChanged);
        auto load = pexa::test::awaitTask(c->lectureDetails(300111, showLoader));
        QCOMPARE(!load, fails);
        QCOMPARE(loading.count() > 0, raised);
        // The flag must be down after a failed reload as well as after a good one.
        QVERIFY(!c->isLoading());
        QCOMPARE(c->currentLecture().id, lecture);
        QCOMPARE(c->lectureDetailsTeacher().lectures->id, lecture);
    }

    // Another teacher's tree is empty: no courses, no class courses, a course of the demo teacher not found.
    void otherTeacherHasAnEmptyTree()
    {
        f.signIn(QStringLiteral("teacher-token-202"), 2);
        auto *home = ControllerRegistry::instance().ensure<HomeTeacherController>();
        PEXA_AWAIT(home->getCourses(0));
        QCOMPARE(home->allCourses().count(), 0);
        QCOMPARE(home->totalCourses(), 0);
        PEXA_AWAIT(home->getActiveCourses(0));
        QCOMPARE(home->allActiveCourses().count(), 0);
        // Course 3001 belongs to teacher 201, so for this account the lookup must fail rather than
        // give an empty course.
        QVERIFY(!pexa::test::awaitTask(tree()->currentCourseDetails(3001)));
        ActiveClassController classes;
        PEXA_AWAIT(classes.getActiveClassLists());
        QCOMPARE(classes.activeClassLists().courses.size(), 0);
        // The rooms do not depend on the teacher: both accounts get three, while the courses go
        // from five to none.
        QCOMPARE(classes.activeClassLists().rooms.size(), 3);
        // Neither the empty lists nor the failed lookup may raise this app-wide flag.
        QVERIFY(!constans().after403Res());
    }

    void activeClassLists()
    {
        ActiveClassController c;
        // A new controller counts as loading before any request is made.
        QVERIFY(c.isLoading());
        PEXA_AWAIT(c.getActiveClassLists());
        QVERIFY(!c.isLoading());
        QCOMPARE(c.activeClassLists().courses.size(), 5);
        QCOMPARE(c.activeClassLists().rooms.size(), 3);
        // The description keeps its markup as sent, and a room without one holds no value rather
        // than an empty text.
        QVERIFY(c.activeClassLists().rooms.at(0).description->contains("<b>"));
        QVERIFY(!c.activeClassLists().rooms.at(1).description);
        // Loading the lists chooses nothing: both ids stay 0.
        QCOMPARE(c.courseId(), 0);
        QCOMPARE(c.roomID(), 0);
    }

    // A card's tap: the app-wide values, the page and its arguments, the tree's loading flag.
    void cardTaps_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<bool>("onTeacherHome");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("loading");
        // The course, sub-course and lecture ids after the tap (the course page takes its own id).
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("fromHome"); // the flag after the tap; it starts the other way
        const QVariantMap course{{"id", 3001}};
        QTest::newRow("course on the home")
            << int(TeacherCardRules::CourseCard) << course << true << QString(routes::detailsCourse)
            << QVariantMap{{"id", 3001}} << true << QList<int>{0, 0, 0} << true;
        QTest::newRow("course in a list")
            << int(TeacherCardRules::CourseCard) << course << false << QString(routes::detailsCourse)
            << QVariantMap{{"id", 3001}} << true << QList<int>{0, 0, 0} << false;
        // The page gets its arguments as a list under one key, with the class id first. The tree's
        // loading flag stays down, since this tap opens no page of the tree.
        QTest::newRow("active class") << int(TeacherCardRules::ActiveClassCard) << QVariantMap{{"id", 402}} << false
                                      << QString(routes::activeClassDetails)
                                      << QVariantMap{{"arguments", QVariantList{402, true}}} << false
                                      << QList<int>{0, 0, 0} << false;
        // A tap stores the ids of the levels above the card: the term passes on course 3001 but
        // leaves its own id, 30011, to the page's arguments. The lecture below stores all three
        // ids, its own included, and does not raise the loading flag.
        QTest::newRow("term") << int(TeacherCardRules::SubCourseCard) << QVariantMap{{"id", 30011}, {"course_id", 3001}}
                              << false << QString(routes::detailsSubCourse) << QVariantMap{{"id", 30011}} << true
                              << QList<int>{3001, 0, 0} << true;
        QTest::newRow("lecture") << int(TeacherCardRules::LectureCard)
                                 << QVariantMap{{"id", 300111}, {"course_id", 3001}, {"sub_course_id", 30011}} << false
                                 << QString(routes::detailsLecture) << QVariantMap{{"id", 300111}} << false
                                 << QList<int>{3001, 30011, 300111} << true;
    }
    void cardTaps()
    {
        QFETCH(int, card);
        QFETCH(QVariantMap, record);
        QFETCH(bool, onTeacherHome);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, loading);
        QFETCH(QList<int>, ids);
        QFETCH(bool, fromHome);
        auto &router = Router::instance();
        QVERIFY(router.offAllNamed(routes::homePageTeacher));
        auto *c = ControllerRegistry::instance().put(new CourseTeacherController);
        // Starting from false, a raised flag after the tap can only have been set by the tap
        // itself.
        c->setIsLoading(false);
        const bool setsFlag = card == TeacherCardRules::CourseCard || card == TeacherCardRules::ActiveClassCard;
        // Course and class cards must write the flag, so it starts at the opposite value: "course
        // in a list" expects false and starts at true. Term and lecture cards must leave it alone,
        // so it starts at the expected value and has to survive the tap.
        constans().setTeacherTreeFromHome(setsFlag ? !fromHome : fromHome);
        bool opened = false;
        switch (card) {
        case TeacherCardRules::CourseCard: opened = TeacherCardRules::openCourse(record, onTeacherHome); break;
        case TeacherCardRules::ActiveClassCard:
            opened = TeacherCardRules::openActiveClass(record, onTeacherHome, true);
            break;
        case TeacherCardRules::SubCourseCard: opened = TeacherCardRules::openSubCourse(record); break;
        // Every kind without a case of its own lands here, so a new kind of card needs its own
        // case or it will be opened as a lecture.
        default: opened = TeacherCardRules::openLecture(record); break;
        }
        QVERIFY(opened);
        QCOMPARE(router.current(), route);
        // The whole map is compared, so an extra argument fails the row just as a missing one
        // does.
        QCOMPARE(router.arguments(), arguments);
        QCOMPARE(c->isLoading(), loading);
        QCOMPARE(
            (QList<int>{constans().teacherCourseId(), constans().teacherSubCourseId(), constans().teacherLectureId()}),
            ids);
        QCOMPARE(constans().teacherTreeFromHome(), fromHome);
    }

    // The home page registers the tree's controller; a second one keeps the first.
    void homePageRegistersTheTree()
    {
        auto &registry = ControllerRegistry::instance();
        // A controller already in the registry would let the checks below pass without the page
        // registering anything.
        QVERIFY(!registry.isRegistered<CourseTeacherController>());
        HomePageTeacherState first;
        auto *c = registry.findOrNull<CourseTeacherController>();
        QVERIFY(c);
        // Made while the first page still lives, so the same pointer below means that the
        // controller was kept, not made again.
        HomePageTeacherState second;
        QCOMPARE(registry.findOrNull<CourseTeacherController>(), c);
    }
};

QTEST_MAIN(TestCourseTeacher)
#include "tst_courseteacher.moc"
