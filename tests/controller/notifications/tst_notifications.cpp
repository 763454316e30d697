#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "student/course/CourseController.h"
#include "student/notifications/LocalNotificationService.h"
#include "student/notifications/NoificationController.h"

#include <QtTest>

// The notification history's controller and the router of notification
// messages, against the stand-in.
class TestNotifications : public QObject
{
    Q_OBJECT
    StandInFixture f;

    // Goes through the same binding call first, because find() needs the controller to be
    // registered.
    NoificationController *controller()
    {
        NotificationControllerStuBinding::dependencies();
        return ControllerRegistry::instance().find<NoificationController>();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init() { QVERIFY(f.init()); }
    void cleanup() { f.cleanup(); }

    void openingClearsTheBadgeFirst_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("loaded") << 0;
        QTest::newRow("server error") << 500;
    }
    void openingClearsTheBadgeFirst()
    {
        QFETCH(int, status);
        f.signIn();
        if (status)
            QVERIFY(f.server.script(QJsonObject{{"path", "user/notifications"}, {"status", status}, {"times", -1}}));
        // Any count but 0 would do; it makes the clearing visible.
        constans().setNotificationCount(5);
        NoificationController *c = controller();
        // The flag is up from the start, before open() has asked for anything, so a page has no
        // moment at which it looks loaded and empty.
        QVERIFY(c->loading());
        c->open();
        // Read straight after open() with no event loop in between: the badge is cleared before
        // the reply, and so also when the server then fails.
        QCOMPARE(constans().notificationCount(), 0);
        QTRY_VERIFY(!c->loading());
        QCOMPARE(constans().notificationCount(), 0);
        // After an error the list is absent, not empty, so the two cases stay apart.
        QCOMPARE(c->notifications().newList.has_value(), status == 0);
        if (status == 0) {
            QCOMPARE(c->notifications().newList->size(), 2);
            QCOMPARE(c->notifications().recent->size(), 1);
            // An entry without a picture has no image value at all.
            QVERIFY(!c->notifications().newList->at(1).image);
        }
    }

    void newWithoutRecentLeavesRecentAbsent()
    {
        // The reply carries "new" but no "recent"; the missing list must come out as absent and
        // not as an empty one.
        QVERIFY(f.script("user/notifications",
                         QJsonObject{{"success", true},
                                     {"message", ""},
                                     {"data", QJsonObject{{"new", QJsonArray{QJsonObject{{"message", "Hi"}}}}}}}));
        NoificationController *c = controller();
        c->open();
        QTRY_VERIFY(!c->loading());
        QCOMPARE(c->notifications().newList->size(), 1);
        QVERIFY(!c->notifications().recent.has_value());
        // A refusal keeps what was loaded.
        QVERIFY(f.script("user/notifications", QJsonObject{{"success", false}, {"message", "No"}}));
        c->open();
        QTRY_VERIFY(!c->loading());
        // Still the one entry "Hi": the refused reload did not wipe it.
        QCOMPARE(c->notifications().newList->size(), 1);
    }

    void longMessagesOpenTheSheet_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opens");
        QTest::newRow("six words") << "one two three four five six" << false;
        QTest::newRow("seven words") << "one two three four five six seven" << true;
        // Each blank separates, so the double one adds an empty part: five words, the empty part
        // and "six" make seven. Six parts stay in the row, seven open the sheet.
        QTest::newRow("two blanks count twice") << "one two three four five  six" << true;
        QTest::newRow("empty") << "" << false;
    }
    void longMessagesOpenTheSheet()
    {
        QFETCH(QString, message);
        QFETCH(bool, opens);
        QCOMPARE(NoificationController::opensSheet(message), opens);
    }

    void dateLine_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        // 15:45 becomes 3:45 PM. The day keeps two digits, the hour has no leading zero, and the
        // blank stands before the comma, not after it.
        QTest::newRow("english") << "2024-03-05 15:45:00"
                                 << "en"
                                 << "05 Mar 2024 ,3:45 PM";
        QTest::newRow("iso with T") << "2024-03-05T09:05:00"
                                    << "en"
                                    << "05 Mar 2024 ,9:05 AM";
        // Text that is no date is shown as it came, so the line is never blank for it.
        QTest::newRow("unreadable") << "yesterday"
                                    << "en"
                                    << "yesterday";
        // Arabic month and day period, Western digits as everywhere else.
        QTest::newRow("arabic") << "2024-03-05 15:45:00"
                                << "ar" << QString::fromUtf8("05 مارس 2024 ,3:45 م");
    }
    void dateLine()
    {
        QFETCH(QString, date);
        QFETCH(QString, language);
        QFETCH(QString, line);
        // The language is passed in, so no language has to be set in the shared store for this.
        QCOMPARE(NoificationController::dateLine(date, language), line);
    }

    void routerTable_data()
    {
        // Every row names all three ids, so a route that also set a neighbour's id would fail.
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<int>("role"); // stored "role_id"
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QList<int>>("ids"); // current course, sub-course, lecture
        const QList<int> none{0, 0, 0};
        // Ids arrive as text and are stored as numbers: "40" becomes the current course 40, and
        // the other two stay 0.
        QTest::newRow("course") << QVariantMap{{"type", "course"}, {"id", "40"}} << 3 << "/CourseDetails"
                                << QVariantMap{} << QList<int>{40, 0, 0};
        QTest::newRow("subcourse") << QVariantMap{{"type", "subcourse"}, {"id", "57"}} << 3 << "/SubCourseDetails"
                                   << QVariantMap{{"fromNotification", true}} << QList<int>{0, 57, 0};
        QTest::newRow("class") << QVariantMap{{"type", "class"}, {"id", "71"}} << 3 << "/LectureDetails"
                               << QVariantMap{} << QList<int>{0, 0, 71};
        QTest::newRow("coins") << QVariantMap{{"type", "coins"}} << 3 << "/TotalCoins" << QVariantMap{{"value", 1}}
                               << none;
        // Without a type the history opens, and the stored role decides the argument: 2 gives
        // fromHomeTeacher true, 3 gives false.
        QTest::newRow("no type, teacher") << QVariantMap{{"id", "1"}} << 2 << "/NotificationsHistory"
                                          << QVariantMap{{"fromHomeTeacher", true}} << none;
        // A type that is present but null counts as no type.
        QTest::newRow("no type, student") << QVariantMap{{"type", QVariant::fromValue(nullptr)}} << 3
                                          << "/NotificationsHistory" << QVariantMap{{"fromHomeTeacher", false}} << none;
        QTest::newRow("friendcoupon") << QVariantMap{{"type", "friendcoupon"}, {"id", "5"}} << 3 << "/CouponDetails"
                                      << QVariantMap{{"id", 5}} << none;
        QTest::newRow("coupon") << QVariantMap{{"type", "coupon"}} << 3 << "/Coupon" << QVariantMap{} << none;
        QTest::newRow("upcoming") << QVariantMap{{"type", "upcoming"}} << 3 << "/Billing" << QVariantMap{{"value", 2}}
                                  << none;
        QTest::newRow("debts") << QVariantMap{{"type", "debts"}} << 3 << "/Billing" << QVariantMap{{"value", 1}}
                               << none;
        QTest::newRow("balance") << QVariantMap{{"type", "balance"}} << 3 << "/TotalBalance" << QVariantMap{} << none;
        // An empty "studentid" marks the student's own chat, and no studentId is passed on. The
        // teacher's row below has "7" and passes it as a number. With the key missing altogether
        // the message leads nowhere.
        QTest::newRow("chat, student") << QVariantMap{{"type", "chat"}, {"id", "12"}, {"studentid", ""}} << 3
                                       << "/ChatMessages"
                                       << QVariantMap{{"lectureId", 12},
                                                      {"isTeacher", false},
                                                      {"fromNotification", true}}
                                       << none;
        QTest::newRow("chat, teacher")
            << QVariantMap{{"type", "chat"}, {"id", "12"}, {"studentid", "7"}} << 2 << "/ChatMessages"
            << QVariantMap{{"lectureId", 12}, {"studentId", 7}, {"isTeacher", true}, {"fromNotification", true}}
            << none;
        QTest::newRow("chat without student")
            << QVariantMap{{"type", "chat"}, {"id", "12"}} << 3 << "" << QVariantMap{} << none;
        QTest::newRow("paylink") << QVariantMap{{"type", "paylink"}} << 2 << "/BillingTeacher"
                                 << QVariantMap{{"value", 2}} << none;
        QTest::newRow("unknown type") << QVariantMap{{"type", "party"}, {"id", "3"}} << 3 << "" << QVariantMap{}
                                      << none;
        // "x" does not read as a number, so neither the route nor the course id changes.
        QTest::newRow("id not a number") << QVariantMap{{"type", "course"}, {"id", "x"}} << 3 << "" << QVariantMap{}
                                         << none;
    }
    void routerTable()
    {
        QFETCH(QVariantMap, data);
        QFETCH(int, role);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        QFETCH(QList<int>, ids);
        // Role and message have to be stored before routePending(), which takes both from there
        // and has no parameters.
        f.storage().saveToDisk("role_id", role);
        constans().setPendingMessage(data);
        LocalNotificationService::routePending();
        QCOMPARE(Router::instance().current(), route);
        // When nothing was opened there are no arguments of this message to compare.
        if (!route.isEmpty())
            QCOMPARE(Router::instance().arguments(), arguments);
        QCOMPARE(
            (QList<int>{constans().currentCourseId(), constans().currentSubCourseId(), constans().currentLectureId()}),
            ids);
        // The message is used up even when it led nowhere, as with the unknown type.
        QVERIFY(constans().pendingMessage().isEmpty());
        // The course page needs its controller, so routing there has to register it as well.
        if (route == "/CourseDetails")
            QVERIFY(ControllerRegistry::instance().isRegistered<CourseController>());
        // On the way to the history the stored role is also taken over into the shared state.
        if (!data.contains("type") || data.value("type").isNull())
            QCOMPARE(constans().roleId(), role);

        // Nothing is left to route at the next start.
        const int depth = Router::instance().depth();
        // The message is already used up, so this second call must not push another page.
        LocalNotificationService::routePending();
        QCOMPARE(Router::instance().depth(), depth);
    }
};

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
