#include "Await.h"
#include "StandInFixture.h"

#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "student/course/CourseController.h"
#include "student/course/blocks/CourseBlock.h"
#include "student/course/blocks/CourseDialogs.h"
#include "student/course/blocks/LectureRow.h"
#include "student/home/HomeController.h"

#include <QtTest>

// The cart, heart and card taps of the course blocks and lecture rows against
// the stand-in's course 301 (every kind of row) and 302 (bought).
class CourseBlocksTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Both pointers are set by init() and nulled by cleanup(), so they are usable only while a
    // test runs.
    HomeController *home = nullptr;
    CourseController *course = nullptr;

    // QVERIFY returns from this helper only: a failed fetch marks the test as failed, but the
    // caller's next lines still run.
    void load(int id) { QVERIFY(PEXA_AWAIT(course->getCourseDetails(id))); }
    // "path Type:id" of every cart request so far, in order.
    QStringList cartRequests()
    {
        // The tests compare this list exactly, so it relies on the server's log holding nothing
        // from an earlier test. A refused request is listed like an accepted one.
        QStringList out;
        for (const auto &r : f.server.requests()) {
            const QJsonObject o = r.toObject();
            const QString path = o.value("path").toString();
            if (!path.startsWith(QLatin1String("cart/")))
                continue;
            // The log keeps the body as text, so it is parsed here a second time. A post to
            // cart/add with type SubCourse and id 3102 becomes "cart/add SubCourse:3102"; a body
            // without an id would end in ":0".
            const QJsonObject b = QJsonDocument::fromJson(o.value("body").toString().toUtf8()).object();
            out << path + " " + b["type"].toString() + ":" + QString::number(b["id"].toInteger());
        }
        return out;
    }
    QString topChildSource() const
    {
        // The last entry counts as the topmost dialog. With no dialog open the result is an empty
        // string, so a comparison fails cleanly instead of reading past the list.
        const QVariantList d = Overlay::instance().dialogs();
        return d.isEmpty() ? QString() : d.last().toMap().value("properties").toMap().value("childSource").toString();
    }
    std::unique_ptr<CourseBlock> block(const char *kind, int position = -1)
    {
        // Position -1 is kept for kinds that stand for no single row, such as the notes header and
        // the attendance card. The caller owns the block, and a spy declared after it is destroyed
        // before it.
        auto b = std::make_unique<CourseBlock>();
        b->setKind(QLatin1String(kind));
        b->setPosition(position);
        return b;
    }
    // An unset mark reads as 0, the same as "not in the cart". The position must exist in the
    // loaded course, because at() does not tolerate an index out of range.
    qint64 subInCart(int position) { return course->courseDetails().subCourses.at(position).inCart.value_or(0); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        // Runs before each test. New controllers keep the cart marks of one test out of the next,
        // and signing in here means a test for a visitor has to undo it.
        QVERIFY(f.init());
        home = ControllerRegistry::instance().put(new HomeController);
        course = ControllerRegistry::instance().put(new CourseController);
        Router::instance().setHome(QUrl("qrc:/test/home.qml")); // pages pushed here can go back
        f.signIn();
    }
    void cleanup()
    {
        home = nullptr;
        course = nullptr;
        // The WhatsApp group test installs an opener that captures a local list by reference.
        // Clearing it here keeps the launcher from calling into a list that no longer exists.
        UrlLauncher::instance().setOpener({});
        f.cleanup();
    }

    // ---- sub-course rows ----

    void subCourseAddMarksOnlyAnAcceptedAdd()
    {
        load(301);
        auto b = block("subCourse", 1); // 3102, without attendance
        QSignalSpy refresh(b.get(), &CourseBlock::refresh);
        // Refused: the row stays unmarked and the page still rebuilds.
        QVERIFY(f.script("cart/add", QJsonObject{{"success", false}, {"message", "No"}, {"data", QJsonValue::Null}}));
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(subInCart(1), 0);
        QCOMPARE(refresh.size(), 1);
        // Accepted.
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(subInCart(1), 1);
        QCOMPARE(b->view().value("cartIcon").toString(), QString("assets/images/subcourse_cart_fill.svg"));
        // Removed again.
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(subInCart(1), 0);
        QCOMPARE(cartRequests(),
                 QStringList({"cart/add SubCourse:3102", "cart/add SubCourse:3102", "cart/remove SubCourse:3102"}));
        // One refresh per tap: the refused add, the accepted add and the removal.
        QCOMPARE(refresh.size(), 3);
    }

    void aRefusedRemovalKeepsTheMark()
    {
        load(301);
        auto b = block("subCourse", 1);
        // The row has to be marked first, as the tap sends a removal only for something already in
        // the cart.
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(subInCart(1), 1);
        QVERIFY(f.script("cart/remove",
                         QJsonObject{{"success", false}, {"message", "No"}, {"data", QJsonObject{{"cart_count", 1}}}}));
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(subInCart(1), 1);
    }

    void attendanceOpensTheSheetAndSendsNothing()
    {
        load(301);
        auto b = block("subCourse", 0); // 3101 offers attendance: the sheet, not an add
        QSignalSpy refresh(b.get(), &CourseBlock::refresh);
        // The tap finishes once the sheet is up; it does not wait for the sheet to be closed, so
        // the dialog can be inspected right after.
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(topChildSource(), CourseBlock::attendanceSheetSource());
        QCOMPARE(refresh.size(), 1);
        QVERIFY(cartRequests().isEmpty());
    }

    void lockedSubCourseOnlyRebuilds()
    {
        load(301);
        auto b = block("subCourse", 4); // 3105, locked
        QSignalSpy refresh(b.get(), &CourseBlock::refresh);
        PEXA_AWAIT(b->cartTap());
        // A locked sub-course still emits refresh, unlike a locked service or a blocked
        // "subServices" row, whose tests expect none.
        QCOMPARE(refresh.size(), 1);
        QVERIFY(cartRequests().isEmpty());
        QCOMPARE(Overlay::instance().dialogCount(), 0);
    }

    // ---- services ----

    void serviceTaps()
    {
        load(301);
        auto b = block("service", 2); // 3202, discounted
        QSignalSpy refresh(b.get(), &CourseBlock::refresh);
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(course->courseDetails().services.at(2).inCart, 1);
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(course->courseDetails().services.at(2).inCart, 0);
        // A service travels under the type SubCourse with its own id, so the request alone does
        // not tell it from a sub-course.
        QCOMPARE(cartRequests(), QStringList({"cart/add SubCourse:3202", "cart/remove SubCourse:3202"}));
        QCOMPARE(refresh.size(), 2);
        // The lectures of the open service reach its list, though its map leaves them out.
        QCOMPARE(b->lectureList()->count(), 0);
        // Opening the block is what fills its list: it holds 0 lectures while closed and 2
        // afterwards.
        b->setOpen(true);
        QCOMPARE(b->lectureList()->count(), 2);
        QVERIFY(!course->courseDetailsMap().value("services").toList().at(2).toMap().contains("classes"));
    }

    void aLockedServiceDoesNothing()
    {
        load(301);
        // auto makes a copy, so the edit reaches the controller only through setCourseDetails().
        auto details = course->courseDetails();
        details.services[2].isLocked = 1;
        course->setCourseDetails(details);
        auto b = block("service", 2);
        QSignalSpy refresh(b.get(), &CourseBlock::refresh);
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(refresh.size(), 0);
        QVERIFY(cartRequests().isEmpty());
    }

    // ---- the attendance of a bought sub-course ----

    void subCourseServicesRemoveThenAdd()
    {
        load(302);
        // This kind works on sub-course 3401's attendance, so its requests carry the type
        // SubAttendance with the sub-course's id.
        auto b = block("subServices", 0); // 3401
        QSignalSpy refresh(b.get(), &CourseBlock::refresh);
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(b->inCartFlag(), 1);
        QCOMPARE(Overlay::instance().barProperties().value("name").toString(), translate("Attendance"));
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(b->inCartFlag(), 0);
        // The third tap shows that a removal leaves the row ready to add again: the flag goes 1,
        // 0, 1.
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(b->inCartFlag(), 1);
        QCOMPARE(cartRequests(), QStringList({"cart/add SubAttendance:3401", "cart/remove SubAttendance:3401",
                                              "cart/add SubAttendance:3401"}));
        QCOMPARE(refresh.size(), 3);
    }

    void subCourseServicesRefusedAddLeavesItUnmarked()
    {
        load(302);
        auto b = block("subServices", 0);
        QSignalSpy refresh(b.get(), &CourseBlock::refresh);
        QVERIFY(f.script("cart/add", QJsonObject{{"success", false}, {"message", "No"}, {"data", QJsonValue::Null}}));
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(b->inCartFlag(), 0);
        QCOMPARE(b->view().value("cartIcon").toString(), QString("assets/images/cart.svg"));
        QCOMPARE(refresh.size(), 1);
    }

    void subCourseServicesLockedDoesNothing()
    {
        load(302);
        auto details = course->courseDetails();
        // The flag that stops this kind is the sub-course's isBlocked, whereas the service test
        // sets isLocked.
        details.subCourses[0].isBlocked = 1;
        course->setCourseDetails(details);
        auto b = block("subServices", 0);
        QSignalSpy refresh(b.get(), &CourseBlock::refresh);
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(refresh.size(), 0);
        QVERIFY(cartRequests().isEmpty());
    }

    // ---- the sub-course page's attendance card ----

    void attendanceCardFollowsTheResult()
    {
        // The card reads subCourseDetails(), which has its own fetch, so load() is not used and no
        // position is needed.
        PEXA_AWAIT(course->getSubCourseDetails(3101));
        auto b = block("attendanceCard");
        QCOMPARE(b->view().value("price").toString(), QString("12.5 KD"));
        QVERIFY(f.script("cart/add", QJsonObject{{"success", false}, {"message", "No"}, {"data", QJsonValue::Null}}));
        PEXA_AWAIT(b->cartTap());
        // After a refused add the mark may still be unset, hence value_or(0). After the removal
        // below the field itself must equal 0, which an empty optional would not.
        QCOMPARE(course->subCourseDetails().subCourse.inCartAttendance.value_or(0), 0);
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(course->subCourseDetails().subCourse.inCartAttendance, 1);
        QCOMPARE(b->view().value("cartIcon").toString(), QString("assets/images/cartfill.svg"));
        PEXA_AWAIT(b->cartTap());
        QCOMPARE(course->subCourseDetails().subCourse.inCartAttendance, 0);
        QCOMPARE(cartRequests(), QStringList({"cart/add SubAttendance:3101", "cart/add SubAttendance:3101",
                                              "cart/remove SubAttendance:3101"}));
    }

    // ---- paper notes ----

    void notesGoInAndTheHeaderFills()
    {
        load(301);
        auto header = block("notes");
        QCOMPARE(course->noteRows()->count(), 3);
        PEXA_AWAIT(header->noteCartTap(0));
        // One of the two notes that can still be bought is in, so the header must not fill yet.
        QCOMPARE(header->view().value("allInCart").toBool(), false);
        PEXA_AWAIT(header->noteCartTap(1));
        // The third is bought: all the others are in, the header's icon fills.
        QCOMPARE(header->view().value("allInCart").toBool(), true);
        QCOMPARE(header->view().value("cartIcon").toString(), QString("assets/images/subcourse_cart_fill.svg"));
        QCOMPARE(course->noteRows()->get(1).value("cartIcon").toString(), QString("assets/images/cartfill.svg"));
    }

    void allNotesInAndOut()
    {
        load(301);
        auto header = block("notes");
        // Position -1 means the whole set: one request of type Notes with the course's id 301, not
        // one request per note. The second tap finds the set in the cart and removes it.
        PEXA_AWAIT(header->noteCartTap(-1));
        QCOMPARE(header->view().value("allInCart").toBool(), true);
        PEXA_AWAIT(header->noteCartTap(-1));
        QCOMPARE(header->view().value("allInCart").toBool(), false);
        QCOMPARE(cartRequests(), QStringList({"cart/add Notes:301", "cart/remove Notes:301"}));
    }

    // ---- attendance options ----

    void upgradeRunsTheCallbackWhenTheCheckoutCloses()
    {
        load(302);
        QCOMPARE(course->attendances().size(), 2);
        auto b = block("attendanceOption", 1);
        QCOMPARE(b->view().value("type").toString(), QString("GoldenAttendance"));
        QSignalSpy upgraded(b.get(), &CourseBlock::upgraded);
        // tapUpgrade() is not awaited, so the route is polled. The signal must stay silent while
        // the confirmation page is current and arrive only after going back.
        b->tapUpgrade();
        QTRY_COMPARE(Router::instance().current(), QString("/Confirmation"));
        QCOMPARE(Router::instance().arguments().value("type").toString(), QString("GoldenAttendance"));
        QCOMPARE(upgraded.size(), 0);
        Router::instance().back();
        QTRY_COMPARE(upgraded.size(), 1);
    }

    // ---- lecture rows ----

    void lectureCartFollowsTheResult()
    {
        load(301);
        auto b = block("subCourse", 0);
        b->setOpen(true);
        RecordListModel *lectures = b->lectureList();
        // The spies are created after setOpen(), so the list's first filling is not counted and
        // the reset count can be required to stay 0.
        QSignalSpy reset(lectures, &QAbstractItemModel::modelReset);
        QSignalSpy rowChanged(lectures, &QAbstractItemModel::dataChanged);
        LectureRow row;
        // Matches the position of the block whose list is used, so that the mark can also reach
        // lecture 0 of sub-course 0 in the controller's state.
        row.setProperty("parentPosition", 0);
        // Each tap takes the record as the list holds it then, as the row's card does.
        const auto tap = [&] {
            row.setLecture(lectures->get(0));
            return row.cartTap();
        };
        QSignalSpy changed(&row, &LectureRow::changed);
        QVERIFY(f.script("cart/add", QJsonObject{{"success", false}, {"message", "No"}, {"data", QJsonValue::Null}}));
        PEXA_AWAIT(tap());
        QCOMPARE(lectures->get(0).value("inCart").toBool(), false);
        PEXA_AWAIT(tap());
        QCOMPARE(lectures->get(0).value("inCart").toBool(), true);
        // The course state's record is marked too.
        QCOMPARE(course->courseDetails().subCourses.at(0).classes.at(0).inCart, 1);
        PEXA_AWAIT(tap());
        QCOMPARE(lectures->get(0).value("inCart").toBool(), false);
        // The signal follows the refused tap as well as the two accepted ones.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(cartRequests(), QStringList({"cart/add ClassCourse:31011", "cart/add ClassCourse:31011",
                                              "cart/remove ClassCourse:31011"}));
        // The marks changed the lecture's row in place, never the list.
        QCOMPARE(reset.size(), 0);
        // Two taps were accepted, the add and the removal, so at least two row updates are due.
        // The lower bound allows a tap to announce its change in more than one step.
        QVERIFY(rowChanged.size() >= 2);
        for (const auto &args : rowChanged)
            QCOMPARE(args.at(0).toModelIndex().row(), 0);
    }

    void aFavouriteOpensItsCourseOnTheLecture()
    {
        LectureRow row;
        row.setLecture({{"id", 31011}, {"course_id", 301}, {"sub_course_id", 3101}});
        row.setProperty("favoritesLayout", true);
        row.setProperty("markOrigin", true);
        row.setProperty("lectureCourseId", 301);
        row.setProperty("lectureSubCourseId", 3101);
        // These start values are the opposite of what openCourse() must leave behind: tab 2
        // becomes 0, fromHome turns false and isLoading turns true. Without them the checks could
        // pass on values that were already there.
        constans().setLectureTabIndex(2);
        constans().setFromHome(true);
        course->setIsLoading(false);
        row.openCourse();
        QCOMPARE(Router::instance().current(), QString("/CourseDetails"));
        const QVariantMap a = Router::instance().arguments();
        QCOMPARE(a.value("id").toInt(), 301);
        QCOMPARE(a.value("subCourseId").toInt(), 3101);
        QCOMPARE(a.value("lectureId").toInt(), 31011);
        QCOMPARE(constans().lectureTabIndex(), 0);
        QVERIFY(constans().fromFav());
        QVERIFY(!constans().fromHome());
        QVERIFY(course->isLoading());
    }

    void aVisitorsHeartGoesToSignIn()
    {
        // init() has signed in, so the token is replaced before the tap to reach the visitor's
        // path.
        constans().setToken("");
        LectureRow row;
        row.setLecture({{"id", 31011}});
        QSignalSpy toggled(&row, &LectureRow::heartToggled);
        PEXA_AWAIT(row.heartTap());
        QCOMPARE(Router::instance().current(), QString("/Login"));
        QVERIFY(f.requestsTo("favorites").isEmpty());
        // heartToggled stays silent because nothing was toggled: the tap led to the sign-in page
        // and sent no request.
        QCOMPARE(toggled.size(), 0);
    }

    void aStudentsHeartTogglesTheFavourite()
    {
        LectureRow row;
        row.setLecture({{"id", 31011}});
        QSignalSpy toggled(&row, &LectureRow::heartToggled);
        PEXA_AWAIT(row.heartTap());
        QCOMPARE(f.requestsTo("favorites").size(), 1);
        QCOMPARE(f.lastBody("favorites").value("type").toString(), QString("lecture"));
        QCOMPARE(toggled.size(), 1);
    }

    // ---- dialogs ----

    void whatsappOkRunsTheCallbackAndStaysOpen()
    {
        int confirmed = 0;
        // The callback holds a reference to the local counter, so it must not run after this test
        // ends. The returned id addresses this dialog in the calls below.
        const int id = CourseDialogs::instance().showWhatsappAlert([&confirmed] { ++confirmed; });
        Overlay::instance().act(id, QStringLiteral("confirm"));
        Overlay::instance().act(id, QStringLiteral("confirm"));
        QCOMPARE(confirmed, 2);
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // Confirming twice counted to 2 and left the dialog up; the tap outside is what removes
        // it.
        Overlay::instance().tapOutside(id);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
    }

    void whatsappGroupOpensOnlyForABoughtCourse()
    {
        QList<QUrl> opened;
        // Stands in for really opening an address: it records the URL and reports success, so the
        // list shows exactly what the launcher let through.
        UrlLauncher::instance().setOpener([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        load(301);
        QVERIFY(!CourseDialogs::instance().openWhatsappGroup());
        QCOMPARE(f.shown().last(), translate("sorry you cannot join group before you pay this course"));
        QVERIFY(opened.isEmpty());
        load(302);
        QVERIFY(CourseDialogs::instance().openWhatsappGroup());
        QCOMPARE(opened, QList<QUrl>{QUrl("https://example.com/group/physics")});
        // A group address the launcher does not hand out is only logged.
        auto details = course->courseDetails();
        details.whatsappLink = QStringLiteral("file:///etc/hosts");
        course->setCourseDetails(details);
        // Must come before the call that logs. Qt Test also fails the test if the announced
        // message never appears, so this line checks the warning as well as hiding it.
        QTest::ignoreMessage(QtWarningMsg, "Could not launch file:///etc/hosts");
        QVERIFY(!CourseDialogs::instance().openWhatsappGroup());
        // Still only the group address from the bought course; the file address never reached the
        // opener.
        QCOMPARE(opened.size(), 1);
    }

    void subscribeDialogCarriesItsIds()
    {
        CourseDialogs::instance().showSubscribeDialog(31011, 301);
        // The ids sit one level deeper than the image and body, in the nested bodyProperties map.
        const QVariantMap p = Overlay::instance().dialogs().last().toMap().value("properties").toMap();
        QCOMPARE(p.value("image").toString(), QString("assets/images/ic_subscribe.svg"));
        QCOMPARE(p.value("body").toString(), CourseDialogs::subscribeBody());
        QCOMPARE(p.value("bodyProperties").toMap().value("lectureId").toInt(), 31011);
    }
};

// Supplies main() and runs the private slots as tests. Because the Q_OBJECT class is declared in a
// .cpp file, its generated .moc file has to be included after the class.
QTEST_MAIN(CourseBlocksTest)
#include "tst_courseblocks.moc"
