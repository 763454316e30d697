/*
 * Runs the home, subscriptions, cart and course controllers against a scripted local server and
 * checks what they send and what they leave on the client. A typical test signs in, fills the
 * lists by hand or loads them, runs one operation, then compares list contents, recorded requests,
 * open dialogs and the current route. Controllers are shared through ControllerRegistry, so a test
 * has to register the ones an operation needs before it starts, unless the operation registers
 * them itself. List contents are turned into short texts so that one comparison covers several
 * lists. Many operations start a home reload in the background; tests check the lists before it
 * lands and then wait for it to end.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "student/cart/CartController.h"
#include "student/cart/PaymentDialogs.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QtTest>

namespace {
// Both languages are filled; the Arabic text is the English one with a letter added, so the two
// always differ.
QJsonObject name(const QString &en) { return {{"ar", en + " ع"}, {"en", en}}; }

// A course record with its lists present but empty. Only the id and the favourite mark vary:
// course(31) is unmarked, course(32, 1) is marked.
QJsonObject course(int id, int favourite = 0)
{
    return {{"id", id},
            {"name", name(QStringLiteral("Course %1").arg(id))},
            {"in_cart", 0},
            {"is_favorite", favourite},
            {"notes", QJsonArray()},
            {"add_ons", QJsonArray()},
            {"media", QJsonArray()}};
}

QJsonObject item(int id) { return {{"id", id}, {"name", name("Item")}}; }

// Builds a model by serialising the object under "data" and parsing it with models::readData, so
// the test data takes the JSON route too. A record that does not parse ends the whole run through
// qFatal; QVERIFY returns without a value and so does not suit a function that must return a T.
template <class T>
T read(const QJsonObject &o)
{
    auto r = models::readData<T>(QJsonDocument(QJsonObject{{"data", o}}).toJson());
    if (!r.ok())
        qFatal("record refused: %s", qPrintable(r.error));
    return *r.value;
}

// The reply shape used for scripted answers. Data defaults to JSON null, which is what the refused
// replies carry.
QJsonObject envelope(bool success, const QJsonValue &data = QJsonValue::Null, const QString &message = "")
{
    return {{"success", success}, {"message", message}, {"data", data}};
}

// "ids:favourites" of a list, in order.
template <class List>
QString marks(const List &list)
{
    QStringList out;
    // A missing id prints as 0 and a missing mark as -1, so an unset mark shows up as "31:-1" and
    // cannot pass for the unmarked "31:0".
    for (const auto &e : list)
        out << QStringLiteral("%1:%2").arg(e.id.value_or(0)).arg(e.isFavorite.value_or(-1));
    return out.join(' ');
}

// The ids alone, separated by spaces and in list order. An empty list gives an empty text, which
// is how the tests express "nothing left".
template <class List>
QString ids(const List &list)
{
    QStringList out;
    for (const auto &e : list)
        out << QString::number(e.id.value_or(0));
    return out.join(' ');
}

// A missing level in the nested maps yields an empty value, so a dialog of another shape fails the
// caller's comparison instead of crashing the test.
QString childSource(const QVariant &dialog)
{
    return dialog.toMap().value("properties").toMap().value("childSource").toString();
}
QVariantMap childProperties(const QVariant &dialog)
{
    return dialog.toMap().value("properties").toMap().value("childProperties").toMap();
}
} // namespace

// The catalogue's operations against the stand-in: favourites and their
// sync, following, the locked-course sheet and partial refunds.
class CatalogueTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Set by init() for each test and cleared in cleanup() before the fixture is taken down. The
    // tests do not delete it.
    HomeController *home = nullptr;

    // Courses 31 and 32 everywhere, with favourites lists of every kind and a
    // teacher profile (teacher 201); teacher 7 followed.
    void showEverywhere()
    {
        // 31 starts unmarked and 32 marked, so either direction of a change can be seen. The same
        // list feeds home, favourites, profile and catalogue.
        const QJsonArray list{course(31), course(32, 1)};
        home->setHomeData(read<models::home::Home>(
            {{"status", "Active"},
             {"stories", QJsonArray()},
             {"courses", list},
             {"packages", QJsonArray()},
             {"teachers", QJsonArray{QJsonObject{{"id", 7}, {"is_following", 1}, {"second_category_name", name("E")}},
                                     QJsonObject{{"id", 8}, {"is_following", 1}, {"second_category_name", name("E")}}}},
             {"slides", QJsonArray()},
             {"coupons", QJsonArray()},
             {"my_subscriptions", QJsonArray()}}));
        // Id 31 sits in the courses, lectures and sub-courses at once. An operation that ignored
        // its kind would remove it from the wrong list and change state().
        home->setFavorite(read<models::category::Favorite>(
            {{"courses", list},
             {"teachers", QJsonArray{QJsonObject{{"id", 7}, {"second_category_name", name("Engineering")}}}},
             {"lectures", QJsonArray{item(31), item(71)}},
             {"sub_courses", QJsonArray{item(31), item(57)}}}));
        // The profile's id matters: the reload after a favourite change is expected at
        // "teachers/201".
        home->setTeachersDetails(read<models::notification::TeachersDetails>(
            {{"id", 201}, {"courses", list}, {"second_category", QJsonArray()}, {"media", QJsonArray()}}));
        models::home::AllCourses all;
        all.courses = {read<models::home::Course>(course(31)), read<models::home::Course>(course(32, 1))};
        // Registers the CourseController that catalogue() looks up, so state() may only be called
        // after this.
        ControllerRegistry::instance().put(new CourseController)->setAllCourses(all);
    }
    // Looked up on each call, not stored. The tests use it only after showEverywhere() or
    // openCourse().
    CourseController *catalogue() { return ControllerRegistry::instance().find<CourseController>(); }
    // Home marks, favourites lists, profile marks, catalogue marks.
    QString state()
    {
        // Right after showEverywhere() this reads "31:0 32:1 | 31 32 | 31 57 | 31 71 | 31:0 32:1 |
        // 31:0 32:1", the starting point for the expected texts of the favourites rows.
        return QStringList{marks(home->homeData().courses),        ids(home->favorite().courses),
                           ids(home->favorite().subCourses),       ids(home->favorite().lectures),
                           marks(home->teachersDetails().courses), marks(catalogue()->allCourses().courses)}
            .join(" | ");
    }
    // Uses favorites(), which can be awaited and returns its result, whereas toggleFavorite()
    // reports through the favoriteFinished signal. A value of 1 marks, 0 unmarks.
    QCoro::Task<bool> favourite(int id, const QString &kind, int value)
    {
        return home->favorites(QString::number(id), kind, value);
    }

private Q_SLOTS:
    // The server starts once for the whole run; init() and cleanup() renew the rest around each
    // test.
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        // If the fixture fails, init() returns before a controller is made, and Qt Test then skips
        // the test function.
        QVERIFY(f.init());
        home = ControllerRegistry::instance().put(new HomeController);
    }
    void cleanup()
    {
        home = nullptr;
        // The attempt timeout is static and outlives a test. Resetting it here, not at the end of
        // the tests that shorten it, also covers a test that stopped at a failed check.
        NetworkService::setAttemptTimeout({});
        f.cleanup();
    }

    // ---- Favourites ----

    void favouritesSync_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("after");
        // Marking 31 sets its mark to 1 on home, profile and catalogue alike. The favourites
        // course list goes from "31 32" to "32", while the sub-course and lecture lists keep their
        // own 31.
        QTest::newRow("course marked") << 31 << "course" << 1
                                       << "31:1 32:1 | 32 | 31 57 | 31 71 | 31:1 32:1 | 31:1 32:1";
        // The reverse case: 32 drops to 0 in the three marked lists and leaves the favourites, so
        // "31 32" becomes "31".
        QTest::newRow("course unmarked") << 32 << "course" << 0
                                         << "31:0 32:0 | 31 | 31 57 | 31 71 | 31:0 32:0 | 31:0 32:0";
        // The other kinds touch only their own list: no course mark changes.
        QTest::newRow("sub-course") << 31 << "sub_course" << 0
                                    << "31:0 32:1 | 31 32 | 57 | 31 71 | 31:0 32:1 | 31:0 32:1";
        QTest::newRow("lecture") << 71 << "lecture" << 0 << "31:0 32:1 | 31 32 | 31 57 | 31 | 31:0 32:1 | 31:0 32:1";
    }
    void favouritesSync()
    {
        QFETCH(int, id);
        QFETCH(QString, kind);
        QFETCH(int, value);
        QFETCH(QString, after);
        f.signIn();
        showEverywhere();
        // Counted before the change, since later checks look for exactly one more home request
        // than this.
        const int homeLoads = f.requestsTo("home").size();
        QVERIFY(PEXA_AWAIT(favourite(id, kind, value)));
        // Compared straight after the await, before a QTRY check runs the event loop again: the
        // reloads replace the home and profile lists with the server's own.
        QCOMPARE(state(), after);
        // The body: "type" then "id", both texts.
        QCOMPARE(f.requestsTo("favorites").last().toObject().value("body").toString(),
                 QStringLiteral(R"({"type":"%1","id":"%2"})").arg(kind).arg(id));
        // A quiet home reload and the profile reload; the catalogue's list changes in place, unreloaded.
        QTRY_COMPARE(f.requestsTo("home").size(), homeLoads + 1);
        QTRY_COMPARE(f.requestsTo("teachers/201").size(), 1);
        QCOMPARE(f.requestsTo("courses").size(), 0);
        // This is what makes the reload quiet: it is under way or done, yet neither the page's
        // loading state nor the overlay's is on.
        QVERIFY(!home->isLoading());
        QVERIFY(!Overlay::instance().loading());
        // The reloads end before the controllers go.
        QTRY_VERIFY(!home->isReloadingHome());
        // 301 and 302 come from the server's profile of teacher 201. Seeing them in place of 31
        // and 32 shows that the reloaded profile has been applied.
        QTRY_COMPARE(ids(home->teachersDetails().courses), "301 302");
    }

    void aRefusedOrLostFavouriteChangesNothing_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::newRow("refused") << false;
        QTest::newRow("no reply") << true;
    }
    void aRefusedOrLostFavouriteChangesNothing()
    {
        QFETCH(bool, lost);
        f.signIn();
        showEverywhere();
        const QString before = state();
        if (lost) {
            // Each attempt gives up after 200 ms while the reply takes 1500 ms. The delay is
            // scripted for ten requests so that repeated attempts time out as well, and the 15 s
            // wait below leaves room for them.
            NetworkService::setAttemptTimeout(std::chrono::milliseconds(200));
            QVERIFY(f.server.script(QJsonObject{{"path", "favorites"}, {"delay_ms", 1500}, {"times", 10}}));
        } else {
            QVERIFY(f.script("favorites", envelope(false, QJsonValue::Null, "Not now")));
        }
        QSignalSpy finished(home, &HomeController::favoriteFinished);
        // Read when the operation ends: the home reload it starts replaces the home list later.
        QString atEnd;
        // Sender and receiver share a thread, so the lambda runs inside the emit and captures the
        // lists at that very moment.
        connect(home, &HomeController::favoriteFinished, this, [&] { atEnd = state(); });
        home->toggleFavorite(31, "course", 1);
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 15000);
        QCOMPARE(finished.first().at(2).toBool(), false); // the heart does not play
        QCOMPARE(atEnd, before);
        QVERIFY(!Overlay::instance().loading());
        QTRY_VERIFY(!home->isReloadingHome());
    }

    // ---- Follow ----

    void followFollowsTheReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("fromFav");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("teachersLeft");
        // The marks of teachers 7 and 8 on home, in that order. Both start at 1, so "0 1" means
        // that 7 alone was unfollowed.
        QTest::addColumn<QString>("homeFollowing");
        // An accepted reply to a press on the profile leaves both lists as they were. Only an
        // accepted press from the favourites removes 7 from the teachers and clears its home mark.
        QTest::newRow("profile: accepted") << "ok" << false << true << "7"
                                           << "1 1";
        QTest::newRow("profile: refused") << "refused" << false << false << "7"
                                          << "1 1";
        QTest::newRow("favourites: accepted") << "ok" << true << true << ""
                                              << "0 1";
        QTest::newRow("favourites: refused") << "refused" << true << false << "7"
                                             << "1 1";
        QTest::newRow("favourites: no reply") << "lost" << true << false << "7"
                                              << "1 1";
    }
    void followFollowsTheReply()
    {
        QFETCH(QString, reply);
        QFETCH(bool, fromFav);
        QFETCH(bool, accepted);
        QFETCH(QString, teachersLeft);
        QFETCH(QString, homeFollowing);
        f.signIn();
        showEverywhere();
        if (reply == "refused")
            QVERIFY(f.script("teachers/follow/7", envelope(false, QJsonValue::Null, "Not now")));
        if (reply == "lost") {
            NetworkService::setAttemptTimeout(std::chrono::milliseconds(200));
            // Only one request is delayed. If the controller tried again, the second attempt could
            // be answered normally and the request count below would be 2.
            QVERIFY(f.server.script(QJsonObject{{"path", "teachers/follow/7"}, {"delay_ms", 1500}, {"times", 1}}));
        }
        const int homeLoads = f.requestsTo("home").size();
        QSignalSpy finished(home, &HomeController::followFinished);
        QString left;
        QStringList following;
        // Both lists are read during the signal, because an accepted press from the favourites
        // also reloads home, which would overwrite the marks.
        connect(home, &HomeController::followFinished, this, [&] {
            left = ids(home->favorite().teachers);
            for (const auto &t : home->homeData().teachers)
                following << QString::number(t.isFollowing.value_or(-1));
        });
        home->toggleFollow(7, fromFav);
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 15000);
        QCOMPARE(finished.first().at(0).toLongLong(), 7);
        QCOMPARE(finished.first().at(1).toBool(), accepted);
        QCOMPARE(f.requestsTo("teachers/follow/7").size(), 1); // one request a press, never retried
        QCOMPARE(left, teachersLeft);
        QCOMPARE(following.join(' '), homeFollowing);
        // Home is reloaded only when the list on home was changed, that is for an accepted press
        // from the favourites. In the other rows the count must not have moved.
        if (accepted && fromFav)
            QTRY_COMPARE(f.requestsTo("home").size(), homeLoads + 1);
        else
            QCOMPARE(f.requestsTo("home").size(), homeLoads);
        QVERIFY(!Overlay::instance().loading());
        QTRY_VERIFY(!home->isReloadingHome());
    }

    // ---- Locked courses ----

    void lockedCoursesOpenTheSheetAndPayTheRest()
    {
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        QVERIFY(PEXA_AWAIT(subs->getLockedCourse(305)));
        QCOMPARE(f.requestsTo("courses/locked_courses").size(), 1);
        QCOMPARE(f.requestsTo("courses/locked_courses").first().toObject().value("query").toString(), "course_id=305");
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QVERIFY(childSource(Overlay::instance().dialogs().last()).endsWith("CouseLockedBottomSheet"));
        const auto &locked = subs->lockedCourses();
        // The reply brings two courses for the one asked about: 305 itself and 306, which belongs
        // to the same order.
        QCOMPARE(locked.courses->size(), 2);
        QCOMPARE(locked.courses->at(0).id.value_or(0), 305);
        QCOMPARE(locked.courses->at(1).id.value_or(0), 306);

        // Works from the order that getLockedCourse() has just stored, so it has to come after it.
        // It sends no id of its own; 731 and the amount come from that reply.
        subs->completeLockedPayment();
        QCOMPARE(Router::instance().current(), QString(routes::confirmation));
        const QVariantMap args = Router::instance().arguments();
        QCOMPARE(args.value("fromLocked").toBool(), true);
        QCOMPARE(args.value("orderId").toInt(), 731);
        // The type is checked as well as the text, because QVariant would turn a number 12 into
        // "12" and hide the difference.
        QCOMPARE(args.value("amount").typeId(), int(QMetaType::QString));
        QCOMPARE(args.value("amount").toString(), "12");
        QCOMPARE(Overlay::instance().dialogCount(), 1); // the sheet stays under the checkout page
    }

    void aRefusedOrEmptyLockedReplyOpensNothing_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << envelope(false, QJsonValue::Null, "This course is not locked")
                                 << "This course is not locked";
        // A successful reply is not enough: without an order id there is nothing to pay, so the
        // controller shows its own message instead of the sheet.
        QTest::newRow("accepted without an order")
            << envelope(true, QJsonObject{{"courses", QJsonArray()}}) << "تعذر عرض الكورسات المقفلة";
        // Here the order id is present but "courses" is a text instead of a list, so the record
        // cannot be read. The user sees the same message as for a missing order.
        QTest::newRow("accepted, unreadable")
            << envelope(true, QJsonObject{{"courses", "x"}, {"order_id", 731}}) << "تعذر عرض الكورسات المقفلة";
    }
    void aRefusedOrEmptyLockedReplyOpensNothing()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        QVERIFY(f.script("courses/locked_courses", reply));
        // The awaited result is false in all three rows, including the two where the server
        // answered with success.
        QVERIFY(!PEXA_AWAIT(subs->getLockedCourse(305)));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QVERIFY(f.shown().contains(message));
        QVERIFY(!Overlay::instance().loading());
    }

    // The course card's open action of a locked course: the sheet, not the course page.
    void aLockedCardOpensTheSheet()
    {
        f.signIn();
        home->openCourse({{"id", 305}, {"is_locked", 1}}, true, false, false);
        // The test registered no SubscriptionsController, so openCourse() must have put one in
        // place to fetch the locked order.
        QVERIFY(ControllerRegistry::instance().isRegistered<SubscriptionsController>());
        // openCourse() returns before the locked order has arrived, hence the wait for the dialog.
        QTRY_COMPARE(Overlay::instance().dialogCount(), 1);
        QVERIFY(Router::instance().current() != QString(routes::courseDetails));

        // The flags false, true, true come out below as fromHome off and fromFav and fromSeeAll
        // on.
        home->openCourse({{"id", 301}, {"is_locked", 0}}, false, true, true);
        QCOMPARE(Router::instance().current(), QString(routes::courseDetails));
        QCOMPARE(constans().currentCourseId(), 301);
        QVERIFY(constans().fromFav());
        QVERIFY(!constans().fromHome());
        QCOMPARE(Router::instance().arguments().value("fromSeeAll").toBool(), true);
        // Checked right after the call, while the course is still being fetched. The controller
        // found here was also registered by openCourse().
        QVERIFY(catalogue()->isLoading());
    }

    // ---- Partial refunds ----

    void theQuoteOpensTheConfirmation()
    {
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        Overlay::instance().openDialog("WindowsDialog"); // the subscription sheet
        // The third argument goes out as check_only: 1 asks for a quote and refunds nothing, 0
        // carries out the refund.
        PEXA_AWAIT(subs->refundOrder("SubCourse", 58, 1, true));
        QCOMPARE(f.lastBody("order/partial_refund"),
                 (QJsonObject{{"type", "SubCourse"}, {"id", 58}, {"check_only", 1}}));
        // Still one dialog: the subscription sheet was closed and the confirmation took its place.
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QVERIFY(childSource(Overlay::instance().dialogs().last()).endsWith("WithdrawSureBottomSheet"));
        const QVariantMap p = childProperties(Overlay::instance().dialogs().last());
        QCOMPARE(p.value("wholeOrder").toBool(), false);
        QCOMPARE(p.value("orderId").toInt(), 58);
        // Compared as text, so the three decimals of the amount must survive on the way to the
        // dialog.
        QCOMPARE(p.value("refundedAmount").toString(), "6.250");
        QCOMPARE(p.value("status").toString(), "2");
        QCOMPARE(p.value("isSer").toBool(), true);
        QCOMPARE(p.value("type").toString(), "SubCourse");
    }

    void aRefusedQuoteKeepsTheSheet()
    {
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        Overlay::instance().openDialog("WindowsDialog");
        PEXA_AWAIT(subs->refundOrder("Course", 999, 1, false));
        // A refused quote closes nothing and opens nothing; the sheet opened above is the one
        // still there.
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QVERIFY(!childSource(Overlay::instance().dialogs().last()).contains("Withdraw"));
        QVERIFY(f.shown().contains("لا يمكن استرداد هذا العنصر")); // the stand-in answers in Arabic
        QVERIFY(!Overlay::instance().loading());
    }

    void theRefundDropsTheItem_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("isSer");
        QTest::addColumn<QString>("left"); // courses | sub-courses | services
        // The loaded lists are courses 31 and 41, sub-course 57 and service 58. Sub-courses and
        // services are both sent as "SubCourse"; isSer alone decides which list loses the row.
        QTest::newRow("sub-course") << "SubCourse" << 57 << false << "31 41 | | 58";
        QTest::newRow("service") << "SubCourse" << 58 << true << "31 41 | 57 |";
        // With isSer set, 57 is looked for among the services, where only 58 exists, so nothing is
        // removed.
        QTest::newRow("service id on the sub-course list stays") << "SubCourse" << 57 << true << "31 41 | 57 | 58";
        // Refunding 41 also takes 31, which leaves the first part of the text empty.
        QTest::newRow("course of a package takes its courses") << "Course" << 41 << false << " | 57 | 58";
    }
    void theRefundDropsTheItem()
    {
        QFETCH(QString, type);
        QFETCH(int, id);
        QFETCH(bool, isSer);
        QFETCH(QString, left);
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        // The lists are optional fields that are dereferenced below, so they must be loaded before
        // the refund.
        PEXA_AWAIT(subs->getMySubscriptions());
        const int homeLoads = f.requestsTo("home").size();
        PEXA_AWAIT(subs->refundOrder(type, id, 0, isSer));
        const auto &s = subs->subscriptions();
        // An empty list leaves two spaces between the bars. simplified() on both sides folds "31
        // 41 |  | 58" into "31 41 | | 58" and trims a leading space.
        QCOMPARE(QStringList({ids(*s.courses), ids(*s.subCourses), ids(*s.services)}).join(" | ").simplified(),
                 left.simplified());
        QTRY_COMPARE(f.requestsTo("home").size(), homeLoads + 1);
        QTRY_VERIFY(!home->isReloadingHome());
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        QVERIFY(childSource(Overlay::instance().dialogs().last()).endsWith("WithdrawPopUp"));
        QCOMPARE(childProperties(Overlay::instance().dialogs().last()).value("message").toString(),
                 "تم الاسترداد بنجاح");
    }

    void aRefundReloadsTheHomeAndThreePackageCoursesGo()
    {
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        PEXA_AWAIT(subs->getMySubscriptions());
        // 31 and 41 are in the course list and 77 is not, so an unknown id in the reply must be
        // passed over without harm.
        QVERIFY(f.script("order/partial_refund",
                         envelope(true, QJsonObject{{"package_courses_ids", QJsonArray{31, 41, 77}}}, "Done")));
        const int homeLoads = f.requestsTo("home").size();
        // The rows go one by one; the lists are not rebuilt.
        QSignalSpy removed(subs->courseList(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(subs->courseList(), &QAbstractItemModel::modelReset);
        // Read before the refund, because the list is empty afterwards.
        const int courses = subs->courseList()->count();
        PEXA_AWAIT(subs->refundOrder("SubCourse", 57, 0, false));
        // One signal per course: a removal of several rows at once would emit fewer.
        QCOMPARE(removed.size(), courses);
        QCOMPARE(resets.size(), 0);
        QVERIFY(subs->subscriptions().courses->isEmpty());
        // The refunded item, 57, goes too, although the reply names only courses.
        QVERIFY(subs->subscriptions().subCourses->isEmpty());
        QTRY_COMPARE(f.requestsTo("home").size(), homeLoads + 1);
        QTRY_VERIFY(!home->isReloadingHome());
    }

    void aRefusedRefundShowsItsMessageAndKeepsTheLists()
    {
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        PEXA_AWAIT(subs->getMySubscriptions());
        PEXA_AWAIT(subs->refundOrder("Course", 999, 0, false));
        QCOMPARE(subs->subscriptions().courses->size(), 2);
        // A refused refund puts the server's message in a dialog, unlike a refused quote, whose
        // message is found in f.shown().
        QCOMPARE(childProperties(Overlay::instance().dialogs().last()).value("message").toString(),
                 "لا يمكن استرداد هذا العنصر");
    }

    // The refund sheet belongs to the cart; its "Yes" for one item reaches the subscriptions.
    void theSheetsYesRefundsTheOneItem()
    {
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        PEXA_AWAIT(subs->getMySubscriptions());
        // Nothing is returned to await and no controller is passed in, so the test waits for the
        // request to reach the server instead.
        PaymentDialogs::refundItem("SubCourse", 57, false);
        QTRY_COMPARE(f.requestsTo("order/partial_refund").size(), 1);
        QCOMPARE(f.lastBody("order/partial_refund"),
                 (QJsonObject{{"type", "SubCourse"}, {"id", 57}, {"check_only", 0}}));
        // A separate wait, since the request is recorded before its reply has been handled and the
        // list pruned.
        QTRY_VERIFY(subs->subscriptions().subCourses->isEmpty());
    }

    // A whole order refunded from the cart takes its package's courses off the subscriptions and reloads the home.
    void aWholeOrderRefundPrunesTheSubscriptions()
    {
        f.signIn();
        auto *subs = ControllerRegistry::instance().put(new SubscriptionsController);
        PEXA_AWAIT(subs->getMySubscriptions());
        auto *cart = ControllerRegistry::instance().put(new CartController);
        // The reply names 41 alone, so 31 must stay: only the ids listed in the reply are pruned.
        QVERIFY(f.script("order/refund", envelope(true, QJsonObject{{"package_courses_ids", QJsonArray{41}}}, "Done")));
        const int homeLoads = f.requestsTo("home").size();
        PEXA_AWAIT(cart->refundOrder(701, 0));
        QCOMPARE(ids(*subs->subscriptions().courses), QString("31"));
        QTRY_COMPARE(f.requestsTo("home").size(), homeLoads + 1);
        QTRY_VERIFY(!home->isReloadingHome());
    }

    // ---- Attendance add-ons ----

    void attendancesOfACourse()
    {
        // Both add-ons belong to course 31 and differ only in id, 7 and -1. Of the two, only the
        // one with -1 ends up offered.
        auto addOn = [](int id) { return QJsonObject{{"id", id}, {"course_id", 31}}; };
        QJsonObject c = course(31);
        c.insert("add_ons", QJsonArray{addOn(7), addOn(-1)});
        // A choice is made first so that its reset to -1, meaning nothing chosen, can be seen.
        home->setSelectedAttendance(0);
        home->addAttendances(read<models::home::Course>(c));
        QCOMPARE(home->attendances().size(), 1);
        // The fallback is 99 and not -1, so a missing id cannot pass for the expected one.
        QCOMPARE(home->attendances().first().id.value_or(99), -1);
        QCOMPARE(home->selectedAttendance(), -1);

        // No add-ons: the offered list stays, the choice is cleared.
        home->setSelectedAttendance(0);
        home->addAttendances(read<models::home::Course>(course(32)));
        QCOMPARE(home->attendances().size(), 1);
        QCOMPARE(home->selectedAttendance(), -1);
    }
};

// The .moc file has to be included below because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
