/*
 * Checks the navigation crumbs above a lecture's conversation list and the times in a teacher's
 * inbox. Three flags say how the list was reached; origin reduces them to one value, and
 * crumbTargets turns that into five targets, in the same order as the five texts from crumbLabels.
 * The course text in the middle is shortened by the bracket rule that courseCrumb tests alone. The
 * time zone is set before the first test because the inbox rows expect Kuwait time.
 */
#include "TestEnvironment.h"

#include "chat/ChatTeacherRules.h"
#include "core/router/RouteNames.h"
#include "models/ChatModels.h"

#include <QtTest>
#include <ctime>

// The teacher chat lists' rules: where the crumbs of a lecture's conversation
// list lead, how the course crumb is cut, the crumb texts and the inbox times.
class TestChatTeacherRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

    // A target has one of two shapes: a map with a "page" entry, optionally with arguments, or a
    // bare route name. Both helpers convert to QString, because a variant holding a string view
    // would be of another type than the expected one. Inside page the parameter hides the function
    // route.
    static QVariant page(QLatin1StringView route) { return QVariantMap{{"page", QString(route)}}; }
    static QVariant route(QLatin1StringView name) { return QString(name); }

private Q_SLOTS:
    void initTestCase()
    {
        // The inbox rows that end in Z are expected three hours later than written, so the zone
        // must be set before they run.
        qputenv("TZ", "Asia/Kuwait");
        tzset();
    }
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void crumbTargets_data()
    {
        QTest::addColumn<bool>("fromAllChats");
        QTest::addColumn<bool>("fromNotification");
        QTest::addColumn<bool>("treeFromHome");
        QTest::addColumn<QVariantList>("targets");
        const QVariant inbox = page(routes::allChats);
        // From the inbox the first four crumbs all lead back to it. The fifth target is empty in
        // every row, as that crumb stands for the chat itself.
        const QVariantList inboxAll{inbox, inbox, inbox, inbox, QString()};
        QTest::newRow("from the inbox") << true << false << false << inboxAll;
        // All three flags are set, which fixes the order of precedence: the inbox comes first.
        QTest::newRow("the inbox wins over a notification and the home") << true << true << true << inboxAll;
        // The home flag is set as well and changes nothing, so a notification ranks above it. All
        // four targets are maps here, but without arguments.
        QTest::newRow("a notification: pages without ids")
            << false << true << true
            << QVariantList{page(routes::seeAllTeacher), page(routes::detailsCourse), page(routes::detailsSubCourse),
                            page(routes::detailsLecture), QString()};
        // Only the first crumb differs between a tree opened from the home and one that was not:
        // it becomes a map with the title and filter for the course list. The other targets are
        // the same bare routes in both rows.
        const QVariant myCourses =
            QVariantMap{{"page", QString(routes::seeAllTeacher)},
                        {"arguments", QVariantMap{{"title", "My Courses"}, {"isCourseActive", false}}}};
        QTest::newRow("the tree opened from the home: the course list, routes after it")
            << false << false << true
            << QVariantList{myCourses, route(routes::detailsCourse), route(routes::detailsSubCourse),
                            route(routes::detailsLecture), QString()};
        QTest::newRow("the tree: back through the open pages")
            << false << false << false
            << QVariantList{route(routes::seeAllTeacher), route(routes::detailsCourse), route(routes::detailsSubCourse),
                            route(routes::detailsLecture), QString()};
    }
    void crumbTargets()
    {
        QFETCH(bool, fromAllChats);
        QFETCH(bool, fromNotification);
        QFETCH(bool, treeFromHome);
        QFETCH(QVariantList, targets);
        using namespace chat::teacher;
        // Comparing the lists checks shape as well as content, since a map and a bare string with
        // the same route are not equal. The using directive lets origin be called unqualified; its
        // bool arguments give the compiler no namespace to search.
        QCOMPARE(chat::teacher::crumbTargets(origin(fromAllChats, fromNotification, treeFromHome)), targets);
    }

    void courseCrumb_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("crumb");
        // The first closing bracket ends the text, leaving "Physics (Grade 10", and the last
        // opening bracket in what remains starts it, leaving "Grade 10". The later "(A)" is gone
        // before the opening bracket is searched; searching the whole name would find that one
        // instead.
        QTest::newRow("before the first close, after the last open") << "Physics (Grade 10) (A)"
                                                                     << "Grade 10";
        // Without brackets neither cut applies and the name stays whole.
        QTest::newRow("no brackets") << "Maths"
                                     << "Maths";
        QTest::newRow("one pair") << "Algebra (A)"
                                  << "A";
        QTest::newRow("Arabic") << "الفيزياء (الصف العاشر)"
                                << "الصف العاشر";
        // The two cuts are independent: with only a closing bracket, the text before it is kept.
        QTest::newRow("a close without an open") << "Maths) extra"
                                                 << "Maths";
        QTest::newRow("empty") << ""
                               << "";
    }
    void courseCrumb()
    {
        QFETCH(QString, name);
        QFETCH(QString, crumb);
        QCOMPARE(chat::teacher::courseCrumb(name), crumb);
    }

    void crumbLabels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("withLecture");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("en") << "en" << true << QStringList{"My Courses", "Grade 10", "Mechanics", "Kinematics", "Chat"};
        QTest::newRow("ar") << "ar" << true
                            << QStringList{"كورساتي", "الصف العاشر", "الميكانيكا", "الحركة", "المحادثة"};
        // Without lecture data the three middle texts are empty but keep their places, so the list
        // still has five entries that line up with the targets. The first and last do not depend
        // on the lecture.
        QTest::newRow("no lecture yet") << "en" << false << QStringList{"My Courses", "", "", "", "Chat"};
    }
    void crumbLabels()
    {
        QFETCH(QString, language);
        QFETCH(bool, withLecture);
        QFETCH(QStringList, labels);
        models::chat::AllChat allChat;
        if (withLecture) {
            auto &l = allChat.lecture.lecture;
            l.id = 901;
            // Name takes the Arabic text first and the English second. The course name carries
            // brackets on purpose: the expected label is "Grade 10", so crumbLabels must shorten
            // it, while the other two names are shown as they are.
            l.courseName = Name{QString("فيزياء (الصف العاشر)"), QString("Physics (Grade 10)")};
            l.subCourseName = Name{QString("الميكانيكا"), QString("Mechanics")};
            l.name = Name{QString("الحركة"), QString("Kinematics")};
        }
        QCOMPARE(chat::teacher::crumbLabels(allChat, language), labels);
    }

    void inboxTime_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        // 06:07 UTC becomes 09:07, and the hour keeps its leading zero, unlike timeText in the
        // chat itself.
        QTest::newRow("UTC to Kuwait, two-digit hour") << "2026-03-05T06:07:00.000000Z"
                                                       << "en"
                                                       << "09:07 AM";
        QTest::newRow("afternoon") << "2026-03-05T11:30:00.000000Z"
                                   << "en"
                                   << "02:30 PM";
        // Without a zone mark the time is local already, so 23:05 is shown as 11:05 PM with no
        // shift.
        QTest::newRow("local without a zone") << "2026-03-05T23:05:00.000"
                                              << "en"
                                              << "11:05 PM";
        // A missing time and an unreadable one are treated differently: the first shows as
        // midnight, the second, in the row "broken", as an empty text. Merging the two cases would
        // break one of these rows.
        QTest::newRow("missing: midnight") << ""
                                           << "en"
                                           << "12:00 AM";
        QTest::newRow("missing, Arabic") << ""
                                         << "ar"
                                         << "12:00 ص";
        QTest::newRow("broken") << "yesterday"
                                << "en"
                                << "";
    }
    void inboxTime()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QCOMPARE(chat::teacher::inboxTime(createdAt, language), shown);
    }
};

// Unlike the guiless variant, this macro picks the application class by the Qt modules the test is
// linked with, so it may create a GUI application.
QTEST_MAIN(TestChatTeacherRules)
#include "tst_chatteacherrules.moc"
