#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/services/NetworkService.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/tree/DetailsCoursePage.h"
#include "teacher/course/tree/DetailsSubCoursePage.h"
#include "teacher/course/tree/TeacherTreeRules.h"
#include "teacher/home/HomeTeacherController.h"

#include <QtTest>

// The changes of the teacher's course tree against the stand-in's demo teacher
// (201): orders after a drop, visibility, deletions, the current courses and the
// subscriber lists. Course 3001 has the terms 30011 and 30013 and the service
// 30012; term 30011 the lectures 300111 (notes 2), 300112 (hidden) and 300113;
// the current courses are 3001, 3003 and 3002.
class TestSubCourseChanges : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // Asked of the registry at each use instead of being kept in a member, since cleanup() clears
    // the registry and a kept pointer would outlive that.
    CourseTeacherController *tree() { return ControllerRegistry::instance().ensure<CourseTeacherController>(); }
    HomeTeacherController *home() { return ControllerRegistry::instance().ensure<HomeTeacherController>(); }

    // Flattens the cards of all groups into their ids, in display order. Blank items are left out,
    // so the result can be compared directly with the controller's id list, which has no entry for
    // them.
    static QList<int> cardIds(const DragDropGroups *groups)
    {
        QList<int> out;
        for (const auto &g : groups->groups())
            for (const auto &i : g.items)
                if (!i.isBlank())
                    out << i.record.value("id").toInt();
        return out;
    }
    // isBlank() adds 1 or 0 per item, so this is the number of placeholders that cardIds() skips.
    static int blanks(const DragDropGroups *groups)
    {
        int n = 0;
        for (const auto &g : groups->groups())
            for (const auto &i : g.items)
                n += i.isBlank();
        return n;
    }
    // The order bodies sent, as the stand-in read them.
    QStringList orderBodies()
    {
        // The recorded bodies are percent-encoded; decoding them lets a test compare readable text
        // such as order_array[0]=5 with what body() builds.
        QStringList out;
        for (const auto &r : f.requestsTo("teacher/courses/show_order"))
            out << QUrl::fromPercentEncoding(r.toObject().value("body").toString().toUtf8());
        return out;
    }
    // Builds the expected order body. The word "SubCourse" with the ids 30013, 30011 gives
    // type=SubCourse&order_array[0]=30013&order_array[1]=30011: the position is the index and the
    // id is the value, so the ids must come in display order.
    static QString body(const QString &word, const QList<int> &ids)
    {
        QString out = "type=" + word;
        for (int i = 0; i < ids.size(); ++i)
            out += QStringLiteral("&order_array[%1]=%2").arg(i).arg(ids.at(i));
        return out;
    }
    // The list `kind` loaded from the stand-in: "terms", "services", "lectures" or "current".
    void load(const QString &kind)
    {
        // Terms and services come from the same load, CourseDetails(3001), so both kinds take the
        // last branch. Any other word lands there too, which means a misspelt kind quietly loads
        // the terms. groups(), ids() and drop() fall back in the same way, so a new kind has to be
        // added to all four.
        auto *c = tree();
        if (kind == "lectures")
            PEXA_AWAIT(c->SubCourseDetails(30011));
        else if (kind == "current")
            PEXA_AWAIT(c->getCurrentCourses());
        else
            PEXA_AWAIT(c->CourseDetails(3001));
    }
    DragDropGroups *groups(const QString &kind)
    {
        auto *c = tree();
        return kind == "lectures"   ? c->contentsLectures()
               : kind == "current"  ? c->contentsCurrentCourses()
               : kind == "services" ? c->contentsServices()
                                    : c->contentsSubCourses();
    }
    QList<int> ids(const QString &kind)
    {
        auto *c = tree();
        return kind == "lectures"   ? c->lecturesIds()
               : kind == "current"  ? c->currentCoursesIds()
               : kind == "services" ? c->servicesIds()
                                    : c->subCoursesIds();
    }
    void drop(const QString &kind, int from, int to)
    {
        // The arguments are the item and group a card leaves, then the item and group it lands in.
        // Both groups are 0 here because the tests move cards within the first group. `to` is the
        // card's index after the move: 0 to 2 in a list of three puts the first card last.
        auto *c = tree();
        if (kind == "lectures")
            c->onItemReorderLecture(from, 0, to, 0);
        else if (kind == "current")
            c->onItemReorderCurrentCourses(from, 0, to, 0);
        else if (kind == "services")
            c->onItemReorderServices(from, 0, to, 0);
        else
            c->onItemReorder(from, 0, to, 0);
    }
    // The element lists of lecture 300111 with one element of each kind (ids 901 to 904), all shown.
    void loadLectureElements()
    {
        // `active` is set to true on each element so that heldActive() has a definite value to
        // compare before and after a change.
        const auto element = [](int id) {
            return QJsonArray{QJsonObject{{"id", id}, {"active", true}, {"mark", 0}, {"has_next", false}}};
        };
        // The lecture's own ids matter as well as its elements: the deletion rows for a video and
        // a note expect reloads for class 300111 and sub-course 30011, the same ids as given here.
        QVERIFY(f.script(
            "teacher/class/details",
            QJsonObject{
                {"success", true},
                {"data",
                 QJsonObject{{"lectures",
                              QJsonObject{{"id", 300111}, {"course_id", 3001}, {"sub_course_id", 30011}, {"notes", 0}}},
                             {"videos", element(901)},
                             {"notes", element(902)},
                             {"others", element(903)},
                             {"quizzes", element(904)}}}}));
        PEXA_AWAIT(tree()->lectureDetails(300111));
    }
    // `active` of the item `id` the word names, as the controller holds it (null: not held).
    QVariant heldActive(const QString &word, int id)
    {
        // The null result has two causes: no item with this id, or an item whose `active` is not
        // set. The tests therefore check that the value is valid before a change, and take an
        // invalid value after a deletion as "gone".
        auto *c = tree();
        // Generic over the list type, because each word leads to a list of a different record
        // type; the records need just an `id` and an optional `active`.
        const auto find = [id](const auto &list) -> QVariant {
            for (const auto &e : list)
                if (e.id == id)
                    return e.active ? QVariant(*e.active) : QVariant();
            return {};
        };
        // Courses are held by the home controller, the other words by the tree controller.
        if (word == ItemTypeWords::course)
            return find(home()->allCourses().records());
        // Before a load the list may be unset; value_or() turns that into an empty list, so the
        // answer is null instead of a read of an empty optional.
        if (word == ItemTypeWords::subCourse)
            return find(c->subCourserDetails().subCourses.value_or(QList<CourseTeacherController::SubCourses>()));
        if (word == ItemTypeWords::classCourse)
            return find(c->subCourseDetailsModel().lectures.value_or(QList<CourseTeacherController::Lectures>()));
        // The element lists are dereferenced without a check, so a lecture's details must have
        // been loaded first, as loadLectureElements() does. A word matching none of the tests
        // below is looked up among the quizzes.
        const auto &l = c->lectureDetailsTeacher();
        if (word == ItemTypeWords::video)
            return find(*l.videos);
        if (word == ItemTypeWords::note)
            return find(*l.notes);
        if (word == ItemTypeWords::otherFile)
            return find(*l.others);
        return find(*l.quizzes);
    }
    void loadFor(const QString &word)
    {
        // Loads the list in which heldActive() will look for the same word. The two must agree: a
        // word loaded into one list and searched in another would read as not held.
        if (word == ItemTypeWords::course) {
            PEXA_AWAIT(home()->getCourses(0));
        } else if (word == ItemTypeWords::subCourse) {
            load("terms");
        } else if (word == ItemTypeWords::classCourse) {
            load("lectures");
        } else {
            loadLectureElements();
        }
    }
    // Stands for the sheet from which the user starts an action. With one dialog open, a later
    // count of 0 shows that the action closed it and 1 that it was left alone.
    static int openSheet() { return Overlay::instance().openDialog(QStringLiteral("WindowsDialog"), {}); }

private Q_SLOTS:
    // The server is started once for the whole run, while init() and cleanup() prepare and clear
    // the state around each test and each data row.
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        // The order matters: the fixture is set up first, then the teacher signs in, and the home
        // controller is created last so that it starts with that session. Creating it here also
        // means it exists before a test's own first call to tree().
        QVERIFY(f.init());
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        home();
    }
    void cleanup()
    {
        // The controllers go before the fixture they were talking to, the reverse of the order in
        // init().
        ControllerRegistry::instance().clear();
        f.cleanup();
    }

    // ---- orders ----

    // A drop moves the card and its id together, sends the whole list in its new
    // order under the list's word, and a taken order reloads the first page of courses.
    void dropSendsTheOrder_data()
    {
        // Each `order` is the loaded list with one card moved. For the lectures 300111, 300112,
        // 300113, moving index 2 to 0 gives 300113, 300111, 300112; for the current courses 3001,
        // 3003, 3002, moving 0 to 2 gives 3003, 3002, 3001.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("taken"); // the stand-in holds the list and takes the order
        QTest::newRow("terms") << "terms" << 0 << 1 << "SubCourse" << QList<int>{30013, 30011} << true;
        QTest::newRow("lectures") << "lectures" << 2 << 0 << "ClassCourse" << QList<int>{300113, 300111, 300112}
                                  << true;
        QTest::newRow("current courses") << "current" << 0 << 2 << "Course" << QList<int>{3003, 3002, 3001} << true;
        // Index 9 lies beyond a list of three, and the card is expected to land at the end, not to
        // be dropped or refused.
        QTest::newRow("past the last card")
            << "lectures" << 0 << 9 << "ClassCourse" << QList<int>{300112, 300113, 300111} << true;
        // Services share the word "SubCourse" with terms; what sets this order apart is the ids in
        // it. The services 5 and 8 swap places, and the term 6 standing between them in the reply
        // must not appear.
        QTest::newRow("services: their ids only") << "services" << 0 << 1 << "SubCourse" << QList<int>{8, 5} << false;
    }
    void dropSendsTheOrder()
    {
        QFETCH(QString, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, word);
        QFETCH(QList<int>, order);
        QFETCH(bool, taken);
        if (kind == "services") {
            // Two services among terms: the order names the services only.
            const auto e = [](int id, bool online) {
                // `is_online` decides the list: true makes a term, false a service. Of 5, 6 and 8,
                // then, the services are 5 and 8.
                return QJsonObject{{"id", id}, {"name", QJsonObject{{"en", "E"}, {"ar", "ع"}}}, {"is_online", online}};
            };
            QVERIFY(f.script(
                "teacher/sub_courses",
                QJsonObject{{"success", true},
                            {"data", QJsonObject{{"sub_courses", QJsonArray{e(5, false), e(6, true), e(8, false)}}}}}));
            QVERIFY(f.script("teacher/courses/show_order", QJsonObject{{"success", true}, {"message", ""}}));
        }
        load(kind);
        // Counted after the load and before the drop, so that the one extra request expected below
        // can come from the drop alone.
        const int coursePages = int(f.requestsTo("teacher/courses").size());
        drop(kind, from, to);
        // Compared without waiting: ids and cards have to move as soon as the card is dropped,
        // before the server has answered.
        QCOMPARE(ids(kind), order);
        QCOMPARE(cardIds(groups(kind)), order);
        // Comparing the whole list of bodies also proves that exactly one order was sent, not just
        // that the right one was among them.
        QTRY_COMPARE(orderBodies(), QStringList{body(word, order)});
        QTRY_COMPARE(f.requestsTo("teacher/courses").size(), coursePages + 1);
        QCOMPARE(f.queriesOf("teacher/courses").last(), QStringLiteral("limit=25&offset=0"));
        // The lecture list holds no placeholder, the other three hold one. It has to survive the
        // move without being counted as a card or sent as an id.
        QCOMPARE(blanks(groups(kind)), kind == "lectures" ? 0 : 1);
        if (!taken)
            return;
        // The stand-in keeps it: a reload shows the same order.
        load(kind);
        QCOMPARE(ids(kind), order);
    }

    // A group move, a drop in place and a card that is not there send nothing and move nothing.
    void movesThatSendNothing()
    {
        // The lectures are the one list loaded here; the group moves of the other lists further
        // down run on lists that were never filled and still must send nothing.
        load("lectures");
        auto *c = tree();
        const QList<int> before = c->lecturesIds();
        c->onListReorderLecture(0, 0);
        c->onListReorderLecture(0, 1);
        // Item 1 dropped on its own place. Next come item 3, although three lectures have the
        // indexes 0 to 2, and then a move inside group 1, while the cards are in group 0.
        c->onItemReorderLecture(1, 0, 1, 0);
        c->onItemReorderLecture(3, 0, 0, 0);
        c->onItemReorderLecture(0, 1, 1, 1);
        c->onListReorder(0, 0);
        c->onListServices(0, 0);
        c->onListReorderCurrentCourses(0, 0);
        QCOMPARE(c->lecturesIds(), before);
        QCOMPARE(cardIds(c->contentsLectures()), before);
        // The absence of a request cannot be waited for, so a short pause gives one sent by
        // mistake the time to reach the server before the check.
        QTest::qWait(50);
        QVERIFY(f.requestsTo("teacher/courses/show_order").isEmpty());
    }

    // A refused or failed order reads the list again from the server, which has the old order.
    void refusedOrderReloadsTheList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reload");
        QTest::addColumn<QJsonObject>("failure");
        // An empty list means that the test does not look at the messages for this row, not that
        // none may appear.
        QTest::addColumn<QStringList>("messages");
        // A refusal is an ordinary reply with `success` false and a message of its own, unlike the
        // two other rows, where the server answers with an error status or not at all.
        const QJsonObject refused{{"body", QJsonObject{{"success", false}, {"message", "Not now"}}}};
        QTest::newRow("terms refused") << "terms"
                                       << "teacher/sub_courses" << refused << QStringList{"Not now"};
        QTest::newRow("lectures, server error")
            << "lectures"
            << "teacher/classes" << QJsonObject{{"status", 500}, {"body", "oops"}} << QStringList{};
        QTest::newRow("current courses, dropped")
            << "current"
            << "teacher/current_courses" << QJsonObject{{"drop", true}} << QStringList{};
    }
    void refusedOrderReloadsTheList()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reload);
        QFETCH(QJsonObject, failure);
        QFETCH(QStringList, messages);
        // The page's header names the list to read again.
        if (kind == "lectures")
            PEXA_AWAIT(tree()->currentSubCourseDetails(30011));
        if (kind == "terms")
            PEXA_AWAIT(tree()->currentCourseDetails(3001));
        load(kind);
        const QList<int> before = ids(kind);
        // Taken after the header and the list were loaded, so that neither of those requests
        // counts as the reload.
        const int loads = int(f.requestsTo(reload).size());
        // The failure holds for each attempt, so a repeated request cannot succeed and hide the
        // reload this test is about.
        QVERIFY(f.failAlways("teacher/courses/show_order", failure));
        drop(kind, 0, 1);
        // The drop has to show at once even though it will be refused. Without this check, the
        // comparison with `before` at the end would also pass if the card had never moved.
        QVERIFY(ids(kind) != before);
        QTRY_COMPARE(f.requestsTo(reload).size(), loads + 1);
        // The server records a request when it arrives, which is earlier than the moment the reply
        // fills the list. Waiting for the loading flag to clear keeps the next comparisons from
        // reading the dropped order.
        QTRY_VERIFY(!tree()->isLoading());
        QCOMPARE(ids(kind), before);
        QCOMPARE(cardIds(groups(kind)), before);
        if (!messages.isEmpty())
            QCOMPARE(f.shown(), messages);
        // The network stack may send a dropped POST again on a fresh connection, never this code.
        if (!failure.value("drop").toBool())
            QCOMPARE(f.requestsTo("teacher/courses/show_order").size(), 1);
    }

    // Three quick drops: one order on its way at a time, and the last order is the last sent.
    void quickDropsSendOneOrderAtATime()
    {
        load("lectures");
        QVERIFY(f.server.script(QJsonObject{
            {"path", "teacher/courses/show_order"}, {"own_reply", true}, {"delay_ms", 600}, {"times", -1}}));
        // Traced with the last three digits: 111, 112, 113 becomes 112, 111, 113, then 111, 113,
        // 112, and finally 113, 111, 112. The middle order is outdated before the first reply
        // arrives and is never sent.
        drop("lectures", 0, 1);
        drop("lectures", 0, 2);
        drop("lectures", 1, 0);
        const QList<int> last = tree()->lecturesIds();
        // Well below the 600 ms delay, so the first order is still unanswered and a second request
        // at this point would mean two on their way together.
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("teacher/courses/show_order").size(), 1);
        QTRY_COMPARE(orderBodies().size(), 2);
        // Longer than the delay, so the second order's reply has time to arrive. A third order
        // released by that reply would show up in the count.
        QTest::qWait(800);
        QCOMPARE(orderBodies().size(), 2);
        QCOMPARE(orderBodies().last(), body("ClassCourse", last));
        load("lectures");
        QCOMPARE(tree()->lecturesIds(), last);
    }

    // ---- visibility ----

    // Taken: the item flips here as on the server, the sheet closes, the visibility flag
    // flips, nothing is shown. Refused: its message once, nothing flips, the sheet stays.
    void visibility_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("refused");
        QTest::newRow("course") << "Course" << 3001 << false;
        QTest::newRow("term") << "SubCourse" << 30013 << false;
        QTest::newRow("lecture") << "ClassCourse" << 300112 << false;
        QTest::newRow("video") << "Video" << 901 << false;
        QTest::newRow("note") << "Note" << 902 << false;
        QTest::newRow("other file") << "OtherFile" << 903 << false;
        QTest::newRow("quiz") << "Quizz" << 904 << false;
        QTest::newRow("lecture refused") << "ClassCourse" << 300112 << true;
        QTest::newRow("course refused") << "Course" << 3001 << true;
    }
    void visibility()
    {
        QFETCH(QString, word);
        QFETCH(int, id);
        QFETCH(bool, refused);
        loadFor(word);
        auto *c = tree();
        const QVariant before = heldActive(word, id);
        // An invalid value reads as false, so without this check an item that was never loaded
        // would yield an expected value of true and a confusing failure later.
        QVERIFY(before.isValid());
        // The flag is flipped by each taken change, not set to a fixed value, so it can only be
        // judged against what it was before.
        const bool view = c->visibleView();
        const bool element =
            word != ItemTypeWords::course && word != ItemTypeWords::subCourse && word != ItemTypeWords::classCourse;
        if (refused)
            QVERIFY(f.script("teacher/change_status", QJsonObject{{"success", false}, {"message", "Not allowed"}}));
        else if (element) // the stand-in's lecture has no elements
            QVERIFY(f.script("teacher/change_status", QJsonObject{{"success", true}, {"message", "Done"}}));
        openSheet();
        PEXA_AWAIT(c->changeStatus(id, word));
        QCOMPARE(f.queriesOf("teacher/change_status"), QStringList{QStringLiteral("type=%1&id=%2").arg(word).arg(id)});
        QVERIFY(!c->isLoading());
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(heldActive(word, id), refused ? before : QVariant(!before.toBool()));
        QCOMPARE(c->visibleView(), refused ? view : !view);
        QCOMPARE(Overlay::instance().dialogCount(), refused ? 1 : 0);
        QCOMPARE(f.shown(), refused ? QStringList{"Not allowed"} : QStringList{});
        // Terms and lectures are held twice, as a record in the loaded list and as a copy inside
        // the card. Both have to flip, or the page would go on showing the old state until the
        // next load.
        if (word == ItemTypeWords::subCourse || word == ItemTypeWords::classCourse) {
            // The card shows it in place.
            DragDropGroups *g = word == ItemTypeWords::subCourse ? c->contentsSubCourses() : c->contentsLectures();
            for (const auto &item : g->groups().first().items)
                if (item.record.value("id").toInt() == id)
                    QCOMPARE(item.record.value("active").toBool(), heldActive(word, id).toBool());
        }
        // The lecture's elements are left out because their change was answered by a script, so
        // the server has no new state that a reload could show.
        if (!refused && !element) {
            // The server has it too.
            if (word == ItemTypeWords::course)
                PEXA_AWAIT(home()->getCourses(0));
            else
                loadFor(word);
            QCOMPARE(heldActive(word, id), QVariant(!before.toBool()));
        }
    }

    // The server took the change and the reply was lost: one request, nothing flipped back.
    void lostVisibilityReplyIsNotRepeated()
    {
        load("lectures");
        auto *c = tree();
        // The stand-in applies it at once; its reply comes after the attempt gave up.
        QVERIFY(
            f.server.script(QJsonObject{{"path", "teacher/change_status"}, {"own_reply", true}, {"delay_ms", 1500}}));
        // The attempt gives up after 300 ms, long before the reply at 1500 ms, so from the
        // client's side the outcome is unknown.
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(300));
        // The timeout is static and would carry over to later tests. The guard puts it back even
        // when a failing check leaves the function early.
        const auto restore = qScopeGuard([] { NetworkService::setAttemptTimeout(std::chrono::milliseconds(0)); });
        openSheet();
        // Awaited through the function, not the macro, because a failed task is the expected
        // outcome here and is checked on the next line.
        const auto done = pexa::test::awaitTask(c->changeStatus(300111, QStringLiteral("ClassCourse")));
        QVERIFY(!done);
        // With no reply the controller does not guess: the lecture stays shown here although the
        // server has already hidden it.
        QCOMPARE(heldActive("ClassCourse", 300111), QVariant(true));
        // The request carries a type and an id but no wanted state, so the server flips whatever
        // it has. Sending it twice would undo the first change.
        QCOMPARE(f.requestsTo("teacher/change_status").size(), 1);
        QVERIFY(!Overlay::instance().loading());
        QVERIFY(!c->isLoading());
        // The reload brings the two sides together again: false means that the server applied the
        // change exactly once.
        load("lectures");
        QCOMPARE(heldActive("ClassCourse", 300111), QVariant(false));
    }

    // A word without visibility is never sent.
    void unknownWordSendsNothing()
    {
        PEXA_AWAIT(tree()->changeStatus(1, QStringLiteral("QuizzAnswer")));
        // If this word went into the query as it stands, it would add a second id to the request,
        // so a word has to match a known one as a whole.
        PEXA_AWAIT(tree()->changeStatus(1, QStringLiteral("Course&id=2")));
        PEXA_AWAIT(tree()->deleteItem(false, 1, QStringLiteral("ActiveCourse")));
        QVERIFY(f.requestsTo("teacher/change_status").isEmpty());
        QVERIFY(f.requestsTo("teacher/delete_item").isEmpty());
        QVERIFY(!Overlay::instance().loading());
    }

    // ---- deletion ----

    // A taken deletion removes the item here, starts the reloads its word asks for,
    // takes its back steps and leaves the server's message in green on screen.
    void deletion_data()
    {
        // One sheet is open when the deletion starts, so `sheetsLeft` 0 means the deletion took
        // one back step and 1 that it took none. The reloads are written as path?query, and their
        // order does not matter because both sides are sorted before they are compared.
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("inCurrent");
        QTest::addColumn<QStringList>("reloads"); // path?query of the loads it starts
        QTest::addColumn<int>("sheetsLeft");      // of one sheet open
        QTest::newRow("current course") << "Course" << 3003 << true << QStringList{} << 1;
        QTest::newRow("course of the list") << "Course" << 3001 << false << QStringList{} << 1;
        QTest::newRow("term") << "SubCourse" << 30013 << false << QStringList{} << 1;
        // Deleting a lecture changes what the course page and the sub-course page show, so both
        // lists are read again: the sub-courses of 3001 and the classes of 30011.
        QTest::newRow("lecture") << "ClassCourse" << 300112 << false
                                 << QStringList{"teacher/sub_courses?course_id=3001",
                                                "teacher/classes?sub_course_id=30011"}
                                 << 0;
        QTest::newRow("video") << "Video" << 901 << false
                               << QStringList{"teacher/class/details?class_id=300111",
                                              "teacher/classes?sub_course_id=30011"}
                               << 0;
        QTest::newRow("note") << "Note" << 902 << false
                              << QStringList{"teacher/class/details?class_id=300111",
                                             "teacher/classes?sub_course_id=30011"}
                              << 0;
        QTest::newRow("other file") << "OtherFile" << 903 << false << QStringList{} << 0;
        QTest::newRow("quiz") << "Quizz" << 904 << false << QStringList{} << 1;
    }
    void deletion()
    {
        QFETCH(QString, word);
        QFETCH(int, id);
        QFETCH(bool, inCurrent);
        QFETCH(QStringList, reloads);
        QFETCH(int, sheetsLeft);
        auto *c = tree();
        if (inCurrent)
            load("current");
        else
            loadFor(word);
        // heldActive() looks for courses in the home list, which the current-courses row does not
        // load; that row is therefore let through here and checked by its ids further down.
        QVERIFY(heldActive(word, id).isValid() || inCurrent);
        const int total = home()->totalCourses();
        const bool element =
            word != ItemTypeWords::course && word != ItemTypeWords::subCourse && word != ItemTypeWords::classCourse;
        if (element)
            QVERIFY(f.script("teacher/delete_item", QJsonObject{{"success", true}, {"message", "Deleted"}}));
        // The number of requests recorded so far; asked() starts reading at this index and so sees
        // only what the deletion caused.
        const int before = int(f.server.requests().size());
        openSheet();
        PEXA_AWAIT(c->deleteItem(inCurrent, id, word));
        QCOMPARE(f.queriesOf("teacher/delete_item"), QStringList{QStringLiteral("type=%1&id=%2").arg(word).arg(id)});
        QVERIFY(!Overlay::instance().loading());
        // Deletions differ in their back steps by word, so the expected number comes from the data
        // row and not from a common rule.
        QCOMPARE(Overlay::instance().dialogCount(), sheetsLeft);
        // The green message is on screen, not dismissed by a back step.
        QCOMPARE(f.shown().size(), 1);
        QVERIFY(Overlay::instance().barVisible());
        QCOMPARE(Overlay::instance().barText(), f.shown().first());
        QVERIFY(!Overlay::instance().barIsError());
        // The proof of removal depends on where the item was held: ids and cards for a current
        // course, the total for a course of the home list, and heldActive() for the rest. The
        // placeholder after the current courses must remain.
        if (inCurrent) {
            QVERIFY(!c->currentCoursesIds().contains(id));
            QCOMPARE(cardIds(c->contentsCurrentCourses()), c->currentCoursesIds());
            QCOMPARE(blanks(c->contentsCurrentCourses()), 1);
        } else if (word == ItemTypeWords::course) {
            QCOMPARE(home()->totalCourses(), total - 1);
        } else {
            QVERIFY(!heldActive(word, id).isValid());
        }
        if (word == ItemTypeWords::subCourse) {
            QCOMPARE(c->subCoursesIds(), QList<int>{30011});
            QCOMPARE(cardIds(c->contentsSubCourses()), QList<int>{30011});
        }
        // The ids and the cards are separate lists and are compared one after the other; a
        // deletion that reached just one of them would make the next drop send a wrong order.
        if (word == ItemTypeWords::classCourse) {
            QCOMPARE(c->lecturesIds(), (QList<int>{300111, 300113}));
            QCOMPARE(cardIds(c->contentsLectures()), c->lecturesIds());
        }
        // Lists the requests made since the deletion began, without the deletion itself, as
        // path?query. It reads the server's record anew on each call, which lets QTRY_COMPARE
        // repeat it until the reloads have arrived.
        const auto asked = [&] {
            QStringList out;
            const QJsonArray all = f.server.requests();
            for (qsizetype i = before; i < all.size(); ++i) {
                const QJsonObject r = all.at(i).toObject();
                if (r.value("path").toString() != "teacher/delete_item")
                    out << r.value("path").toString() + "?" + r.value("query").toString();
            }
            out.sort();
            return out;
        };
        reloads.sort();
        QTRY_COMPARE(asked(), reloads);
        // For rows without reloads the comparison above passes at once. The pause and the second
        // comparison are what catch a request that was not expected, here or in the other rows.
        QTest::qWait(50);
        QCOMPARE(asked(), reloads);
    }

    // A refused deletion: its message once, nothing removed, nothing closed.
    void refusedDeletion_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("id");
        QTest::newRow("lecture") << "ClassCourse" << 300112;
        QTest::newRow("term") << "SubCourse" << 30013;
    }
    void refusedDeletion()
    {
        QFETCH(QString, word);
        QFETCH(int, id);
        loadFor(word);
        QVERIFY(f.script("teacher/delete_item", QJsonObject{{"success", false}, {"message", "Has subscribers"}}));
        openSheet();
        PEXA_AWAIT(tree()->deleteItem(false, id, word));
        QCOMPARE(f.shown(), QStringList{"Has subscribers"});
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // The sheet and the item both stay, so the user can read the reason and is still where the
        // deletion was started.
        QVERIFY(heldActive(word, id).isValid());
        QVERIFY(!Overlay::instance().loading());
    }

    // After a term is deleted the course page counts one term less, and the next
    // drop sends the ids that are left.
    void deletedTermLeavesTheOthers()
    {
        // All are online, which makes 5, 6 and 7 terms and leaves the services empty.
        const auto e = [](int id) {
            return QJsonObject{{"id", id}, {"name", QJsonObject{{"en", "E"}, {"ar", "ع"}}}, {"is_online", true}};
        };
        QVERIFY(f.script(
            "teacher/sub_courses",
            QJsonObject{{"success", true}, {"data", QJsonObject{{"sub_courses", QJsonArray{e(5), e(6), e(7)}}}}}));
        QVERIFY(f.script("teacher/delete_item", QJsonObject{{"success", true}, {"message", "Deleted"}}));
        // The page state is created before the load, so its count has to follow the controller: 3
        // after the load and 2 after the deletion.
        DetailsCourseState page;
        page.setArguments({{"id", 3001}});
        PEXA_AWAIT(tree()->CourseDetails(3001));
        QCOMPARE(page.termsText(), "3");
        PEXA_AWAIT(tree()->deleteItem(false, 6, QStringLiteral("SubCourse")));
        QCOMPARE(page.termsText(), "2");
        // The terms left are 5 and 7. Moving the first one to index 1 gives 7, 5, and the deleted
        // 6 must not be in the body.
        tree()->onItemReorder(0, 0, 1, 0);
        QTRY_COMPARE(orderBodies(), QStringList{body("SubCourse", {7, 5})});
    }

    // A hidden lecture and a deleted one after a drag: the cards keep the dropped order, in step with the ids.
    void changesAfterADragKeepItsOrder()
    {
        load("lectures");
        auto *c = tree();
        c->onItemReorderLecture(2, 0, 0, 0); // 300113, 300111, 300112
        // Waits until the server has the order, so that the visibility change that follows cannot
        // overtake it.
        QTRY_COMPARE(orderBodies().size(), 1);
        PEXA_AWAIT(c->changeStatus(300111, QStringLiteral("ClassCourse")));
        // Rebuilding the cards from the records in the order they were first loaded would put
        // 300111 in front again; the change has to leave the dragged order alone.
        QCOMPARE(cardIds(c->contentsLectures()), (QList<int>{300113, 300111, 300112}));
        PEXA_AWAIT(c->deleteItem(false, 300111, QStringLiteral("ClassCourse")));
        QCOMPARE(c->lecturesIds(), (QList<int>{300113, 300112}));
        QCOMPARE(cardIds(c->contentsLectures()), c->lecturesIds());
    }

    // An active class: deleted, its message stays, the classes reloaded; a failing
    // reload leaves no overlay.
    void deleteActiveCourse_data()
    {
        QTest::addColumn<bool>("reloadFails");
        QTest::newRow("reload works") << false;
        QTest::newRow("reload fails") << true;
    }
    void deleteActiveCourse()
    {
        QFETCH(bool, reloadFails);
        PEXA_AWAIT(home()->getActiveCourses(0));
        QCOMPARE(home()->allActiveCourses().count(), 3);
        // Set after the first load, so the three classes are there and the failure meets just the
        // reload that follows the deletion.
        if (reloadFails)
            QVERIFY(f.failAlways("teacher/active_classes", QJsonObject{{"status", 500}, {"body", "oops"}}));
        openSheet();
        const auto done = pexa::test::awaitTask(tree()->deleteActiveCourse(402));
        // The task's result follows the reload: with a failing one it reports failure although the
        // class was deleted. The checks below therefore hold for both rows.
        QCOMPARE(bool(done), !reloadFails);
        QCOMPARE(f.queriesOf("teacher/active_classes/delete"), QStringList{"active_class_id=402"});
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // The sheet closed before the green message (the reload's connectivity check here clears the bar).
        QCOMPARE(f.shown().first(), en() ? "The class was deleted" : QString::fromUtf8("تم حذف الحصة"));
        // The first recorded message is looked at, not the bar, whose content may have changed by
        // now.
        QVERIFY(!f.messages->first().at(1).toBool());
        QCOMPARE(f.queriesOf("teacher/active_classes").last(), "limit=25&offset=0");
        // A failed reload brings no new list, so the count of 2 is expected only when the reload
        // worked.
        if (!reloadFails)
            QCOMPARE(home()->allActiveCourses().count(), 2);
    }

    // ---- current courses and subscribers ----

    void currentCourses_data()
    {
        // The object is a whole script entry without its path, which the test adds. An empty one
        // means that nothing is scripted.
        QTest::addColumn<QJsonObject>("reply"); // scripted; empty: the stand-in's
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("three") << QJsonObject{} << QList<int>{3001, 3003, 3002};
        QTest::newRow("none") << QJsonObject{{"body", QJsonObject{{"success", true}, {"data", QJsonArray{}}}}}
                              << QList<int>{};
        QTest::newRow("dropped") << QJsonObject{{"drop", true}, {"times", -1}} << QList<int>{};
        // A number where a list belongs has to end like an empty list: no ids, no cards, and the
        // placeholder still there.
        QTest::newRow("data no list") << QJsonObject{{"body", QJsonObject{{"success", true}, {"data", 7}}}}
                                      << QList<int>{};
    }
    void currentCourses()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QList<int>, ids);
        auto *c = tree();
        // The list is filled first on purpose. The rows that expect no ids then prove that old
        // cards are removed, which a fresh, empty controller could not show.
        load("current"); // the cards of an earlier load
        QCOMPARE(c->currentCourses().count(), 3);
        if (!reply.isEmpty()) {
            reply.insert("path", "teacher/current_courses");
            QVERIFY(f.server.script(reply));
        }
        // The result is ignored because some rows may fail while others succeed; what counts is
        // the state left behind, with the loading flag cleared in either case.
        pexa::test::awaitTask(c->getCurrentCourses());
        QVERIFY(!c->isLoading());
        QCOMPARE(c->currentCoursesIds(), ids);
        QCOMPARE(c->currentCourses().count(), ids.size());
        QCOMPARE(cardIds(c->contentsCurrentCourses()), ids);
        // The cards, then the blank item.
        QCOMPARE(blanks(c->contentsCurrentCourses()), 1);
        // The position matters as well as the number: the placeholder comes after the cards, and
        // with no courses it is the single item of the group.
        QVERIFY(c->contentsCurrentCourses()->groups().first().items.last().isBlank());
        for (const auto &item : c->contentsCurrentCourses()->groups().first().items)
            QVERIFY(item.isBlank() || item.kind == CourseTeacherController::kCourseCard);
    }

    // Each subscriber list asks for its item; a load empties the held record of its
    // kind first, so a failed one leaves nothing of the item opened before.
    void subscriberLists()
    {
        // The three kinds are held in separate records, so all of them are loaded before one is
        // made to fail.
        auto *c = tree();
        PEXA_AWAIT(c->subscribersCourseDetails(3001));
        PEXA_AWAIT(c->subscribersSubCourseDetails(30011));
        PEXA_AWAIT(c->subscribersLectureDetails(300111));
        QCOMPARE(f.queriesOf("teacher/courses/subscribers"), QStringList{"course_id=3001"});
        QCOMPARE(f.queriesOf("teacher/courses/sub_course_subscribers"), QStringList{"sub_course_id=30011"});
        QCOMPARE(f.queriesOf("teacher/courses/class_subscribers"), QStringList{"class_id=300111"});
        QCOMPARE(c->subscribersCourse().id, 3001);
        QCOMPARE(c->subscribersSubCourse().id, 30011);
        QCOMPARE(c->subscribersLecture().id, 300111);
        QCOMPARE(c->subscribersLecture().subscribers->size(), 3);
        QVERIFY(c->subscribersLecture().subscribers->at(2).withdrawnAt);
        QVERIFY(!c->isLoading());

        // Lecture 300112 is asked for while the record of 300111 is still held. If the record were
        // not emptied first, the page of the new lecture would show the subscribers of the old
        // one.
        QVERIFY(f.failAlways("teacher/courses/class_subscribers", QJsonObject{{"drop", true}}));
        QVERIFY(!pexa::test::awaitTask(c->subscribersLectureDetails(300112)));
        QVERIFY(!c->subscribersLecture().id);
        QVERIFY(!c->subscribersLecture().subscribers);
        QVERIFY(!c->isLoading());
        // The other kinds keep theirs.
        QCOMPARE(c->subscribersCourse().id, 3001);
        QCOMPARE(c->subscribersSubCourse().id, 30011);
    }

    // ---- the sub-course page's state ----

    // "02:30:00" reads 02, a blank, "Hr", a blank, 30 and "Min"; the course page's form stays as it was.
    void durations_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("term");
        // Translated when the rows are built, so the expected text matches whichever language the
        // run uses.
        const QString hr = translate("Hr");
        const QString min = translate("Min");
        // The parts are kept as text, so 02 keeps its zero. A part before the first colon is the
        // hours, the next one the minutes, and the seconds are left out. No blank stands between
        // the minutes and their word.
        QTest::newRow("hours and minutes") << "02:30:00"
                                           << "02 " + hr + " 30" + min;
        QTest::newRow("no seconds") << "1:05"
                                    << "1 " + hr + " 05" + min;
        // Without a colon the whole text counts as hours, and the minutes are left out instead of
        // being shown as 0.
        QTest::newRow("no colon") << "3"
                                  << "3 " + hr;
        QTest::newRow("missing") << ""
                                 << "";
    }
    void durations()
    {
        QFETCH(QString, duration);
        QFETCH(QString, term);
        QCOMPARE(TeacherTreeRules::termDurationText(duration), term);
    }

    // The page's opening: its crumbs and their targets, the figures, and "New lecture" for the
    // sub-course entered last when the page has no id.
    void subCoursePageState_data()
    {
        // In the first row the remembered sub-course differs from the one in the arguments, which
        // shows that the page's own id wins; in the second the remembered one is all there is.
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<int>("held"); // `teacherSubCourseId` before
        QTest::addColumn<int>("shown");
        QTest::newRow("with its id") << QVariantMap{{"id", 30011}} << 30013 << 30011;
        QTest::newRow("without an id") << QVariantMap{} << 30011 << 30011;
    }
    void subCoursePageState()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(int, held);
        QFETCH(int, shown);
        // Sets a known starting route, since the page's actions below move the router and the test
        // reads the current route afterwards.
        QVERIFY(Router::instance().offAllNamed(routes::homePageTeacher));
        // Both values are shared between pages, so each row sets them before the page state exists
        // instead of relying on what an earlier test left.
        constans().setTeacherSubCourseId(held);
        constans().setTeacherTreeFromHome(false);
        DetailsSubCourseState page;
        page.setArguments(arguments);
        QCOMPARE(page.subCourseId(), shown);
        // Not loaded yet: nothing to tap.
        QVERIFY(!page.openSubscribers());
        PEXA_AWAIT(page.open());
        // One request each for the details and the classes, both for the id the page settled on,
        // so the fallback id is used for loading and not merely shown.
        QCOMPARE(f.queriesOf("teacher/sub_course/details"), QStringList{QStringLiteral("sub_course_id=%1").arg(shown)});
        QCOMPARE(f.queriesOf("teacher/classes"), QStringList{QStringLiteral("sub_course_id=%1").arg(shown)});
        QVERIFY(!page.failed());
        QCOMPARE(page.title(), en() ? "First Term" : QString::fromUtf8("الفصل الأول"));
        QCOMPARE(page.crumbLabels(),
                 (QStringList{translate("My Courses"), en() ? "Grade 12" : QString::fromUtf8("الصف الثاني عشر"),
                              page.title()}));
        // The targets run parallel to the labels: the entry at an index is the route for the label
        // at the same index, the last one being this page itself.
        QCOMPARE(page.crumbTargets(), (QVariantList{QString(routes::seeAllTeacher), QString(routes::detailsCourse),
                                                    QString(routes::detailsSubCourse)}));
        QCOMPARE(page.subscribersText(), "30");
        QCOMPARE(page.lecturesText(), "3");
        QVERIFY(page.newLecture());
        QCOMPARE(Router::instance().current(), QString(routes::newLectureCourse));
        // The arguments handed to the form are what a new lecture is attached to, so the id is
        // compared with the one shown, not with the one passed in.
        const QVariantMap form = Router::instance().arguments();
        QCOMPARE(form.value("subCourseId").toInt(), shown);
        QCOMPARE(form.value("isNew").toBool(), true);
        QCOMPARE(form.value("subCourseName").toString(), page.title());
        QVERIFY(form.value("courseName").toString().contains(en() ? "Algebra" : QString::fromUtf8("الجبر")));
        // The same call returned false before the load; it needs the loaded record, which it
        // passes on together with the word for its type.
        QVERIFY(page.openSubscribers());
        QCOMPARE(Router::instance().current(), QString(routes::subscribers));
        QCOMPARE(Router::instance().arguments().value("word").toString(), "SubCourse");
        QCOMPARE(Router::instance().arguments().value("record").toMap().value("id").toInt(), shown);
    }

    // An empty lecture list reads 0 lectures and holds no card; no sub-course at all asks nothing.
    void emptyAndMissingSubCourse()
    {
        // The reply is a success with an empty list, a case to be told apart from a failed load:
        // the page shows the figure 0.
        QVERIFY(f.script("teacher/classes",
                         QJsonObject{{"success", true},
                                     {"data", QJsonObject{{"duration", "0:00:00"}, {"lectures", QJsonArray{}}}}}));
        DetailsSubCourseState page;
        page.setArguments({{"id", 30011}});
        PEXA_AWAIT(page.open());
        QCOMPARE(page.lecturesText(), "0");
        QCOMPARE(cardIds(tree()->contentsLectures()), QList<int>{});

        // The value 0 stands for no remembered sub-course, and the arguments carry no id either,
        // so the page has nothing to load.
        constans().setTeacherSubCourseId(0);
        DetailsSubCourseState none;
        none.setArguments({});
        none.start();
        QVERIFY(!none.newLecture());
        QTest::qWait(50);
        // The single request belongs to the first page of this test; a count of 2 would mean that
        // the page without a sub-course asked as well.
        QCOMPARE(f.requestsTo("teacher/sub_course/details").size(), 1);
    }

private:
    // The demo records carry names in two languages, so the expected texts are picked by the
    // language in use at the time of the check.
    static bool en() { return LanguageStore::instance().lang() == QLatin1String("en"); }
};

QTEST_MAIN(TestSubCourseChanges)
#include "tst_subcoursechanges.moc"
