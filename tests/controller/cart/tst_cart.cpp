/*
 * Drives the student controllers against the fixture's server and checks both ends: the request
 * bodies that were recorded and the state left in the controllers. Most tests fill the home,
 * favourites, teacher and course page models, add or remove an item through HomeController, then
 * read the in-cart marks back. The cart count, the chosen add-ons and the university live in the
 * shared constans() object, and dialogs and bars in the Overlay singleton, so a test must set what
 * it depends on before it acts. The last tests leave the cart and cover favourites, following a
 * teacher, and the subscriptions page.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/services/ApiException.h"
#include "models/UserModels.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QtTest>

namespace {
// Both languages are filled with different text, so a mix-up of the two would show. An empty
// English name still gives a non-empty Arabic one.
QJsonObject name(const QString &en) { return {{"ar", en + " ع"}, {"en", en}}; }

// The list fields are sent as empty arrays rather than left out, so that the model reader finds
// every key it may insist on.
QJsonObject course(int id, int inCart = 0)
{
    return {{"id", id},
            {"name", name(QStringLiteral("Course %1").arg(id))},
            {"in_cart", inCart},
            {"notes", QJsonArray()},
            {"add_ons", QJsonArray()},
            {"media", QJsonArray()}};
}

QJsonObject package(int id, int inCart = 0)
{
    return {{"id", id},
            {"name", name("Bundle")},
            {"description", name("")},
            {"images", QJsonArray()},
            {"second_category_name", name("")},
            {"in_cart", inCart}};
}

// Goes through the same JSON reader as a server reply, with the object wrapped in the "data"
// envelope. An object that cannot be read gives a default T without any message, so a broken
// helper object shows up later as an empty list and a mark of -1.
template <class T>
T read(const QJsonObject &o)
{
    auto r = models::readData<T>(QJsonDocument(QJsonObject{{"data", o}}).toJson());
    return r.ok() ? *r.value : T{};
}

// Course ids shown in the home, the favourites and a teacher's page.
void showEverywhere(HomeController *home, const QList<int> &courses, const QJsonArray &packages = {})
{
    QJsonArray list;
    // Course 7 is the one course that starts in the cart; the others start at 0. Tests that need a
    // mark set on the client but unknown to the server's cart use that number.
    for (int id : courses)
        list.append(course(id, id == 7 ? 1 : 0));
    home->setHomeData(read<models::home::Home>({{"status", "Active"},
                                                {"stories", QJsonArray()},
                                                {"courses", list},
                                                {"packages", packages},
                                                {"teachers", QJsonArray()},
                                                {"slides", QJsonArray()},
                                                {"coupons", QJsonArray()},
                                                {"my_subscriptions", QJsonArray()}}));
    // The favourites reader needs all four lists. Dropping one here would leave the favourites
    // empty, and the marks read from them would be -1.
    home->setFavorite(read<models::category::Favorite>(
        {{"courses", list}, {"teachers", QJsonArray()}, {"lectures", QJsonArray()}, {"sub_courses", QJsonArray()}}));
    home->setTeachersDetails(read<models::notification::TeachersDetails>(
        {{"id", 7}, {"courses", list}, {"second_category", QJsonArray()}, {"media", QJsonArray()}}));
}

// Returns the mark of the first course with this id, or -1 when the list has none, so a course
// that is absent is not mistaken for one that is out of the cart. A null mark counts as 0.
int mark(const QList<models::home::Course> &list, int id)
{
    for (const auto &c : list)
        if (c.id.value_or(0) == id)
            return int(c.inCart.value_or(0));
    return -1;
}

// The id decides what is sent for the add-on. Id 0 becomes an Attendance and -1 a
// GoldenAttendance, both under the course's id, while a positive id such as 57 becomes a SubCourse
// under its own id.
models::home::AddOn addOn(qint64 id, qint64 courseId)
{
    models::home::AddOn a;
    a.id = id;
    a.courseId = courseId;
    return a;
}

// Counts the bar on screen together with those still waiting, because bars raised in quick
// succession are queued and only one is visible at a time.
int barsShown() { return (Overlay::instance().barVisible() ? 1 : 0) + Overlay::instance().queuedBars(); }

// The course page's state: course 31 with sub-course 57 (lecture 71) and
// service 58 (lecture 72, and in the cart), and course 31 in the see-all list.
void showCoursePage(CourseController *course)
{
    namespace cd = models::course_details;
    cd::SubCourseLecture l71;
    l71.id = 71;
    l71.inCart = 0;
    cd::SubCourseLecture l72;
    l72.id = 72;
    l72.inCart = 0;
    cd::SubCourse sub;
    sub.id = 57;
    sub.inCart = 0;
    sub.classes = {l71};
    cd::SubCourse service;
    service.id = 58;
    // The service is the only entry that starts marked. An action that wrongly clears or keeps its
    // neighbours' marks is then visible in the third figure of courseState().
    service.inCart = 1;
    service.classes = {l72};
    cd::CourseDetails d;
    d.id = 31;
    d.inCart = 0;
    d.subCourses = {sub};
    d.services = {service};
    course->setCourseDetails(d);
    models::home::AllCourses all;
    // The leading :: is needed because the parameter named course hides the helper function of the
    // same name.
    all.courses = {read<models::home::Course>(::course(31))};
    course->setAllCourses(all);
}

// "course sub service lecture71 lecture72 see-all" as in-cart marks.
QString courseState(const CourseController *course)
{
    // Reads fixed positions without checking sizes, so showCoursePage() must have run on this
    // controller first. A null mark prints as -1, which keeps it apart from 0.
    const auto &d = course->courseDetails();
    const auto v = [](std::optional<qint64> x) { return QString::number(x.value_or(-1)); };
    return QStringList{v(d.inCart),
                       v(d.subCourses[0].inCart),
                       v(d.services[0].inCart),
                       v(d.subCourses[0].classes[0].inCart),
                       v(d.services[0].classes[0].inCart),
                       v(course->allCourses().courses[0].inCart)}
        .join(' ');
}
} // namespace

// Each test, and each data row, runs between init() and cleanup(), so a row cannot rely on what an
// earlier one left in the controller.
class CartTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Set in init() and cleared in cleanup(), so it can be used only inside a test body.
    HomeController *home = nullptr;

    QCoro::Task<bool> add(qint64 id, int type, HomeController::CartOptions o = {})
    {
        return home->addToCartNew(id, type, home, QStringLiteral("Item"), o);
    }
    QCoro::Task<bool> remove(qint64 id, int type, HomeController::CartOptions o = {})
    {
        return home->removeFromCart(id, type, o);
    }
    // The fixture records a request body as text, so each one is parsed again here. The order is
    // the order of the requests, which chosenAddOnsFollowTheCourse() relies on. A body that is not
    // a JSON object comes out as an empty object.
    QJsonArray bodies(const QString &path)
    {
        QJsonArray out;
        for (const QJsonValue &r : f.requestsTo(path))
            out.append(QJsonDocument::fromJson(r.toObject().value("body").toString().toUtf8()).object());
        return out;
    }
    // Digs out the properties given to the content of the topmost dialog. A missing key gives an
    // empty map, but last() needs at least one open dialog, so check dialogCount() before calling
    // this.
    QVariantMap topChild() const
    {
        return Overlay::instance()
            .dialogs()
            .last()
            .toMap()
            .value("properties")
            .toMap()
            .value("childProperties")
            .toMap();
    }

private Q_SLOTS:
    // The server is started once for the whole class. If this check fails, Qt Test runs none of
    // the tests.
    void initTestCase() { QVERIFY(f.startServer()); }
    // The fixture is prepared before the controller is made, so the controller is built on the
    // fresh state and not on what the previous test left.
    void init()
    {
        QVERIFY(f.init());
        home = ControllerRegistry::instance().put(new HomeController);
    }
    void cleanup()
    {
        home = nullptr;
        // The attempt timeout is static and outlives the controller. Without this reset the 200 ms
        // set by aFollowThatTimedOutIsNotSentAgain() would carry over into later tests.
        NetworkService::setAttemptTimeout({});
        f.cleanup();
    }

    void everyCodeHasItsWord_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("word");
        // The position in the list is the type code: words[0] is Package and words[9] is
        // GoldenAttendance. Codes 3, 7 and 8 share ClassCourse, which is also the word for a code
        // outside the list, such as 42.
        const QStringList words = {"Package",    "Course",        "SubCourse",   "ClassCourse", "Notes",
                                   "Attendance", "SubAttendance", "ClassCourse", "ClassCourse", "GoldenAttendance"};
        for (int code = 0; code < words.size(); ++code)
            QTest::addRow("%d", code) << code << words[code];
        QTest::newRow("unknown") << 42 << "ClassCourse";
    }
    void everyCodeHasItsWord()
    {
        QFETCH(int, code);
        QFETCH(QString, word);
        f.signIn();
        QVERIFY(PEXA_AWAIT(add(31, code)));
        const QJsonObject sent = f.lastBody("cart/add");
        // The whole object is compared, so an extra field fails the test as much as a missing one.
        // The user is signed in, hence no second_category_id. A removal carries just the type and
        // the id.
        QCOMPARE(sent, (QJsonObject{{"type", word}, {"version", "2"}, {"id", 31}, {"ignore_semester_diff", 0}}));
        QVERIFY(PEXA_AWAIT(remove(31, code)));
        QCOMPARE(f.lastBody("cart/remove"), (QJsonObject{{"type", word}, {"id", 31}}));
        QCOMPARE(constans().cartCount(), 0);
    }

    // The same university is set for both adds, and the sign-in is the only difference between
    // them. A visitor's add must carry the id 102, and a signed-in student's add must leave the
    // field out altogether.
    void aVisitorNamesTheUniversity()
    {
        constans().unvData = {Name{}, 102};
        QVERIFY(PEXA_AWAIT(add(31, 1)));
        QCOMPARE(f.lastBody("cart/add").value("second_category_id").toInteger(), 102);
        f.signIn();
        QVERIFY(PEXA_AWAIT(add(32, 1)));
        QVERIFY(!f.lastBody("cart/add").contains("second_category_id"));
    }

    void chosenAddOnsFollowTheCourse()
    {
        f.signIn();
        constans().setAddonsListAddToCart({addOn(0, 31), addOn(-1, 31), addOn(57, 31)});
        QVERIFY(PEXA_AWAIT(add(31, 1)));
        // The wait is needed because add() can return before the add-ons have been sent. Four
        // requests are expected: the course and its three add-ons.
        QTRY_COMPARE(f.requestsTo("cart/add").size(), 4);
        QTRY_COMPARE(constans().cartCount(), 4);
        QStringList sent;
        for (const QJsonValue &b : bodies("cart/add"))
            sent << b["type"].toString() + ":" + QString::number(b["id"].toInteger());
        // The order is part of the check: the course goes first, then the add-ons in the order
        // they were chosen. Ids 0 and -1 are replaced by the course id 31, while 57 is sent as it
        // stands.
        QCOMPARE(sent, (QStringList{"Course:31", "Attendance:31", "GoldenAttendance:31", "SubCourse:57"}));
    }

    void afterThePickerOnlyTheCourseAndGoldenAttendanceSpeak()
    {
        f.signIn();
        Overlay::instance().openDialog(QStringLiteral("WindowsDialog")); // the add-ons picker
        // The picker is imitated by hand, so both the dialog and the flag have to be set. The add
        // must undo both of them.
        constans().setAddonsPickerOpen(true);
        constans().setAddonsListAddToCart({addOn(0, 31), addOn(-1, 31), addOn(57, 31)});
        QVERIFY(PEXA_AWAIT(add(31, 1)));
        // Waits for all four adds before counting bars, since a bar raised by a late add-on would
        // otherwise be missed.
        QTRY_COMPARE(constans().cartCount(), 4);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QVERIFY(!constans().addonsPickerOpen());
        QCOMPARE(barsShown(), 2); // the course's and the golden attendance's
        QCOMPARE(Overlay::instance().barProperties().value("itemType").toInt(), 1);
    }

    // The server accepts course 31 and then refuses 41, which belongs to a different university.
    // The refusal must open the alert and leave the mark of 41 and the count of 1 as they were.
    // Confirming empties the cart, adds 41 and reloads the home.
    void anotherUniversityAsksFirst()
    {
        f.signIn();
        showEverywhere(home, {31, 41});
        QVERIFY(PEXA_AWAIT(add(31, 1, {.fromhome = true})));
        QVERIFY(!PEXA_AWAIT(add(41, 1, {.fromhome = true})));
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        const QVariantMap alert = topChild();
        QCOMPARE(alert.value("itemId").toInt(), 41);
        QCOMPARE(alert.value("itemType").toInt(), 1);
        QCOMPARE(mark(home->homeData().courses, 41), 0);
        QCOMPARE(constans().cartCount(), 1);

        const int homeLoads = f.requestsTo("home").size();
        // The options travel through the dialog as a map and come back here, so whatever the retry
        // needs must survive that round trip.
        home->confirmOtherUniversity(41, 1, "Item", alert.value("options").toMap());
        QTRY_COMPARE(constans().cartCount(), 1); // emptied, then this one
        QTRY_COMPARE(f.requestsTo("home").size(), homeLoads + 1);
        // This is the field that tells a confirmed add from an ordinary one, which sends 0.
        QCOMPARE(f.lastBody("cart/add").value("ignore_semester_diff").toInt(), 1);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(mark(home->favorite().courses, 41), 1);
        QCOMPARE(mark(home->teachersDetails().courses, 41), 1);
    }

    // Wherever the add starts, every list that shows the course shows it in the cart.
    void marksFollowEverywhere_data()
    {
        // The origin is the key of a CartOptions flag, so a row picks the flag by its spelling.
        QTest::addColumn<QString>("origin");
        QTest::newRow("home") << "fromhome";
        QTest::newRow("favourites") << "fromFav";
        QTest::newRow("teacher page") << "fromTeach";
        QTest::newRow("course page") << "fromdet";
        QTest::newRow("see-all") << "fromseeAll";
    }
    void marksFollowEverywhere()
    {
        QFETCH(QString, origin);
        f.signIn();
        showEverywhere(home, {31, 32});
        // The course page sets two flags, fromdet and fromCourse; for the other origins fromCourse
        // is present but false.
        const auto options =
            HomeController::CartOptions::fromMap({{origin, true}, {"fromCourse", origin == "fromdet"}});
        QVERIFY(PEXA_AWAIT(add(31, 1, options)));
        QCOMPARE(mark(home->homeData().courses, 31), 1);
        QCOMPARE(mark(home->favorite().courses, 31), 1);
        QCOMPARE(mark(home->teachersDetails().courses, 31), 1);
        // Course 32 is in the same lists and must stay at 0, which shows that the mark is set by
        // id and not across the whole list.
        QCOMPARE(mark(home->homeData().courses, 32), 0);
        QCOMPARE(mark(home->favorite().courses, 32), 0);
        // Nothing in this test body registers a CourseController, yet one must exist after the
        // add, whichever page it started from.
        QVERIFY(ControllerRegistry::instance().isRegistered<CourseController>());

        QVERIFY(PEXA_AWAIT(remove(31, 1, options)));
        QCOMPARE(mark(home->homeData().courses, 31), 0);
        QCOMPARE(mark(home->favorite().courses, 31), 0);
        QCOMPARE(mark(home->teachersDetails().courses, 31), 0);
    }

    // The course page's rows: what an add and then a removal of the same item
    // leave in the course state.
    void coursePageMarks_data()
    {
        // The expected strings follow the order of courseState(): course, sub-course, service,
        // lecture 71, lecture 72, see-all. In the first row the service drops from 1 to 0 when the
        // whole course is added from its page; added from the see-all list, the service keeps its
        // 1 until the removal.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("afterAdd");
        QTest::addColumn<QString>("afterRemove");
        // The page and the see-all card show the same course: both follow either way.
        QTest::newRow("course on its page")
            << qint64(31) << 1 << QVariantMap{{"fromdet", true}, {"fromCourse", true}} << "1 0 0 0 0 1"
            << "0 0 0 0 0 0";
        QTest::newRow("course from the see-all list")
            << qint64(31) << 1 << QVariantMap{{"fromseeAll", true}} << "1 0 1 0 0 1"
            << "0 0 0 0 0 0";
        QTest::newRow("sub-course") << qint64(57) << 2 << QVariantMap{{"sub", 31}} << "0 1 1 0 0 0"
                                    << "0 0 1 0 0 0";
        // In both lecture rows subCourseId is 0, although the sub-course's id is 57 and the
        // service's is 58. isService is what separates the two blocks: without it lecture 71 is
        // marked, with it lecture 72. The mark of the enclosing entry does not move.
        QTest::newRow("lecture of a sub-course") << qint64(71) << 3 << QVariantMap{{"subCourseId", 0}} << "0 0 1 1 0 0"
                                                 << "0 0 1 0 0 0";
        QTest::newRow("lecture of a service")
            << qint64(72) << 3 << QVariantMap{{"subCourseId", 0}, {"isService", true}} << "0 0 1 0 1 0"
            << "0 0 1 0 0 0";
    }
    void coursePageMarks()
    {
        QFETCH(qint64, id);
        QFETCH(int, code);
        QFETCH(QVariantMap, options);
        QFETCH(QString, afterAdd);
        QFETCH(QString, afterRemove);
        f.signIn();
        // The controller has to be registered and filled before the add, since the add changes the
        // marks of the registered one.
        auto *course = ControllerRegistry::instance().put(new CourseController);
        showCoursePage(course);
        QVERIFY(PEXA_AWAIT(add(id, code, HomeController::CartOptions::fromMap(options))));
        QCOMPARE(courseState(course), afterAdd);
        QVERIFY(PEXA_AWAIT(remove(id, code, HomeController::CartOptions::fromMap(options))));
        QCOMPARE(courseState(course), afterRemove);
    }

    void aLectureRemovedOnTheCoursePageLeavesEveryBlock()
    {
        f.signIn();
        auto *course = ControllerRegistry::instance().put(new CourseController);
        showCoursePage(course);
        // The removal names no subCourseId, unlike the add below, and must still clear lecture 72.
        // The service itself keeps its 1, so the final state is "0 0 1 0 0 0". Designated
        // initialisers must follow the declaration order of CartOptions.
        const HomeController::CartOptions options{.fromCourse = true, .isService = true};
        QVERIFY(PEXA_AWAIT(add(72, 3, {.isService = true, .subCourseId = 0})));
        QCOMPARE(courseState(course), "0 0 1 0 1 0");
        QVERIFY(PEXA_AWAIT(remove(72, 3, options)));
        QCOMPARE(courseState(course), "0 0 1 0 0 0");
    }

    // Adding a package can push out courses that it contains. Courses 3 and 4 are put in the cart
    // first, then the reply to adding package 12 lists them as removed, and their marks must drop
    // to 0.
    void aPackageReplyMovesItsCourses()
    {
        f.signIn();
        showEverywhere(home, {3, 4, 5}, {package(12)});
        for (int id : {3, 4})
            QVERIFY(PEXA_AWAIT(add(id, 1)));
        QVERIFY(
            f.script("cart/add", QJsonObject{{"success", true},
                                             {"message", ""},
                                             {"data", QJsonObject{{"cart_count", 1},
                                                                  {"add_package_id", 12},
                                                                  {"remove_package_id", QJsonValue::Null},
                                                                  {"add_package_courses_ids", QJsonArray()},
                                                                  {"remove_package_courses_ids", QJsonArray{3, 4}}}}}));
        QVERIFY(PEXA_AWAIT(add(12, 0)));
        QCOMPARE(home->homeData().packages.first().inCart.value_or(0), 1);
        QCOMPARE(mark(home->homeData().courses, 3), 0);
        QCOMPARE(mark(home->homeData().courses, 4), 0);
        // The figure comes from the reply. Counting locally would give 2 + 1 = 3.
        QCOMPARE(constans().cartCount(), 1);
    }

    void aRefusedRemovalOnlySetsTheBadge()
    {
        f.signIn();
        showEverywhere(home, {7});
        // A deliberately wrong badge. Course 7 is marked on the client but is not in the server's
        // cart, so the removal is refused. The badge must still go from 9 to the server's 0, while
        // the mark stays at 1.
        constans().setCartCount(9);
        QVERIFY(!PEXA_AWAIT(remove(7, 1, {.fromCourse = true})));
        QCOMPARE(mark(home->homeData().courses, 7), 1);
        QCOMPARE(constans().cartCount(), 0);
    }

    // Here 7 is the id of a lecture, type 3, and also of a course that starts in the cart. Ids are
    // unique only within a type, so removing the lecture must not clear the course's mark.
    void removingALectureLeavesTheCourseOfItsNumber()
    {
        f.signIn();
        showEverywhere(home, {7});
        QVERIFY(PEXA_AWAIT(add(7, 3, {.fromFav = true})));
        QVERIFY(PEXA_AWAIT(remove(7, 3, {.fromFav = true})));
        QCOMPARE(mark(home->homeData().courses, 7), 1);
    }

    void aFollowThatTimedOutIsNotSentAgain()
    {
        f.signIn();
        home->loadFavorites();
        QTRY_VERIFY(home->isFavoritesLoaded());
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(200));
        // The reply takes 1500 ms against an attempt limit of 200 ms, so the attempt is bound to
        // expire. The delay applies once, so a repeated request would be answered at once and be
        // seen in the count below.
        QVERIFY(f.server.script(QJsonObject{{"path", "teachers/follow/7"}, {"delay_ms", 1500}, {"times", 1}}));
        // Created after the favourites have loaded, so that the load's own signals do not end the
        // wait early.
        QSignalSpy done(home, &HomeController::changed);
        home->toggleFollow(7, true);
        QTRY_VERIFY_WITH_TIMEOUT(done.size() > 0, 10000);
        QCOMPARE(f.requestsTo("teachers/follow/7").size(), 1);
        QCOMPARE(home->favorite().teachers.size(), 1); // nothing came back: nothing changed
        QVERIFY(!Overlay::instance().loading());
    }

    void favouritesLoadAndLoseEntries()
    {
        f.signIn();
        home->loadFavorites();
        // Checked straight after the call, before the event loop can deliver the reply.
        QVERIFY(!home->isFavoritesLoaded()); // the placeholder until this load ends
        QTRY_VERIFY(home->isFavoritesLoaded());
        QCOMPARE(home->favorite().courses.size(), 2);
        QCOMPARE(home->favorite().teachers.size(), 1);

        home->toggleFollow(7, true);
        QTRY_VERIFY(home->favorite().teachers.isEmpty());

        home->loadFavorites(); // a second opening shows the placeholder again
        QVERIFY(!home->isFavoritesLoaded());
        QTRY_VERIFY(home->isFavoritesLoaded());
        // The list is still empty after a fresh load, so the unfollow reached the server and was
        // not just a local edit.
        QVERIFY(home->favorite().teachers.isEmpty());

        home->toggleFavorite(31, "course");
        QTRY_COMPARE(home->favorite().courses.size(), 1);
    }

    // All four lists are required: a reply without `sub_courses` is unreadable and
    // replaces nothing the page already holds.
    void favouritesWithoutSubCoursesAreUnreadable()
    {
        f.signIn();
        PEXA_AWAIT(home->getFavorites());
        QCOMPARE(home->favorite().courses.size(), 2);
        // The lists in this reply are empty. If it were accepted the two courses held would become
        // none, so the counts below tell a rejected reply from an accepted one. The request count
        // of 2 proves that the second load did go out.
        QVERIFY(f.script("favorites", QJsonObject{{"success", true},
                                                  {"message", ""},
                                                  {"data", QJsonObject{{"courses", QJsonArray()},
                                                                       {"teachers", QJsonArray()},
                                                                       {"lectures", QJsonArray()}}}}));
        PEXA_AWAIT(home->getFavorites(true));
        QCOMPARE(f.requestsTo("favorites").size(), 2);
        QCOMPARE(home->favorite().courses.size(), 2);
        QCOMPARE(home->favorite().teachers.size(), 1);
    }

    // The service is offered when the type is Course or SubCourse and all three flags are false.
    // Each refusing row breaks one of those conditions. A service has the type SubCourse too, so
    // its own flag is what rules it out.
    void addServicesOnlyForAnOpenCourseOrSubCourse_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("billing");
        QTest::addColumn<bool>("offered");
        QTest::newRow("course") << "Course" << false << false << false << true;
        QTest::newRow("sub-course") << "SubCourse" << false << false << false << true;
        QTest::newRow("service") << "SubCourse" << false << true << false << false;
        QTest::newRow("lecture") << "ClassCourse" << false << false << false << false;
        QTest::newRow("locked or blocked course") << "Course" << true << false << false << false;
        QTest::newRow("billing variant") << "Course" << false << false << true << false;
    }
    void addServicesOnlyForAnOpenCourseOrSubCourse()
    {
        QFETCH(QString, type);
        QFETCH(bool, locked);
        QFETCH(bool, service);
        QFETCH(bool, billing);
        QFETCH(bool, offered);
        QCOMPARE(SubscriptionsController::showsAddServices(type, locked, service, billing), offered);
    }

    void sheetValuesPerTab()
    {
        // Not locked but blocked: isLocked must come out true, since either state locks the sheet.
        // The first argument is the tab: 1 gives a sub-course, 2 a service and 3 a lecture, whose
        // values have no isLocked key at all.
        const QVariantMap entry{{"id", 57}, {"course_id", 31}, {"is_locked", 0}, {"is_blocked", 1}};
        const QVariantMap sub = SubscriptionsController::sheetValues(1, entry);
        QCOMPARE(sub.value("type").toString(), "SubCourse");
        QCOMPARE(sub.value("courseIdForSubCourse").toInt(), 31);
        QCOMPARE(sub.value("isLocked").toBool(), true);
        const QVariantMap lecture = SubscriptionsController::sheetValues(3, entry);
        QCOMPARE(lecture.value("type").toString(), "ClassCourse");
        QVERIFY(!lecture.contains("isLocked"));
        QCOMPARE(SubscriptionsController::sheetValues(2, entry).value("isSer").toBool(), true);
    }

    void subscriptionsLoadAndAFailedLoadEndsTheWait()
    {
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        QSignalSpy changed(subs, &SubscriptionsController::changed);
        subs->load();
        // One load gives one signal. The second load must bring the count to 2 even though its
        // reply is not JSON; without that signal a page would wait for ever.
        QTRY_COMPARE(changed.size(), 1);
        QVERIFY(!subs->isLoading());
        const auto &record = subs->subscriptions();
        // The four lists are optional and are dereferenced below, so their presence is checked
        // first.
        QVERIFY(record.courses && record.subCourses && record.services && record.lectures);
        QCOMPARE(record.courses->size(), 2);
        QCOMPARE(record.subCourses->size(), 1);
        QCOMPARE(record.services->size(), 1);
        QVERIFY(record.lectures->isEmpty());

        QVERIFY(f.server.script(QJsonObject{{"path", "my_subscriptions"}, {"raw", "not json"}, {"times", 1}}));
        subs->load();
        QTRY_COMPARE(changed.size(), 2);
        QVERIFY(!subs->isLoading());
        QCOMPARE(subs->subscriptions().courses->size(), 2); // the previous record stays
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CartTest)
#include "tst_cart.moc"
