#include "FakeScreenAwake.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "account/SignInController.h"
#include "core/controllers/AppController.h"
#include "core/controllers/MainController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/services/AuthService.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "student/media/ScreenAwake.h"
#include "student/stories/StoryFileCache.h"
#include "student/stories/StoryPages.h"
#include "teacher/home/HomeTeacherController.h"

#include <QQuickItem>
#include <QtTest>

// The teacher home in the root view over the stand-in's demo teacher (201):
// five story groups, three active classes, the first five of 30 courses and the
// figures of 2023; and the teacher's story pages it opens.
class TestHomePageTeacher : public TeacherHomeTest
{
    Q_OBJECT
    FakeAwake awake;

    void openHome()
    {
        QVERIFY(toHome());
        QVERIFY(reached("homePageTeacher"));
    }
    // Waits in two stages. The controller must exist before its flags are read, and a recorded
    // request shows that loading has begun, so flags that are still down beforehand don't pass for
    // a finished load. The request record is cumulative: after a refresh the first stage passes at
    // once and only the flags hold the test back.
    void loaded()
    {
        QTRY_VERIFY(home() && f.requestsTo("teacher/home").size() > 0);
        QTRY_VERIFY(!home()->isLoading() && !home()->isLoadingChart() && !home()->isLoadingStories());
        m_page.settle();
    }
    // A home reply of the demo teacher's with `change` applied to its data.
    QJsonObject homeWith(const std::function<void(QJsonObject &)> &change)
    {
        // A complete reply with empty lists and twelve chart values. Because `change` runs before
        // the data is wrapped, a test can fill a list, replace it or remove its key altogether.
        QJsonObject data{{"notification_count", 1},
                         {"stories", QJsonArray()},
                         {"chart", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                         {"courses", QJsonArray()},
                         {"active_classes", QJsonArray()}};
        change(data);
        return QJsonObject{{"success", true}, {"message", ""}, {"data", data}};
    }
    // What shows while the home loads, by name.
    QStringList placeholdersShown() const
    {
        QStringList out;
        for (const char *name :
             {"teacherStoriesLoading", "classesHeadingLoader", "coursesHeadingLoader", "homeChartLoader"})
            if (shown(item(QLatin1String(name))))
                out << QLatin1String(name);
        // The row count is appended even when it is zero, so a fully loaded home yields exactly
        // {"rows 0"} and not an empty list. The names before it keep the order of the loop, which
        // the expected lists must follow.
        out << QStringLiteral("rows %1").arg(shownItemsNamed(page(), "rowLoading").size());
        return out;
    }
    QQuickItem *slot(int i) const { return m_page.item(QStringLiteral("storyGroupSlot%1").arg(i)); }
    // Goes from the slot to its "item" property and from there to that item's "group" property. A
    // step that isn't there yet gives null instead of a crash, so a test can poll this with
    // QTRY_VERIFY until the group appears.
    StoryGroupState *group(int i) const
    {
        QQuickItem *s = slot(i);
        QQuickItem *g = s ? s->property("item").value<QQuickItem *>() : nullptr;
        return g ? g->property("group").value<StoryGroupState *>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        // Drops the story files held from an earlier test, as the cache is a single instance
        // shared by the whole run.
        StoryFileCache::instance().forget();
        // The fixture object lives through all the tests, so the counts are reset here; otherwise
        // the exact checks for one inhibit and one release would include those of earlier tests.
        awake = FakeAwake{};
        ScreenAwakeBackend::setInstance(&awake);
        putDrawer();
        QVERIFY(showApp());
    }
    void cleanup()
    {
        // The app closes while the fake is still installed, so a release made during closing still
        // reaches it. Only then is the pointer to this fixture's member withdrawn.
        closeApp();
        ScreenAwakeBackend::setInstance(nullptr);
        f.cleanup();
    }

    // The README's demo teacher signs in through the sign-in page and lands here, loaded.
    void theDemoTeacherSignsInToTheHome()
    {
        // This test goes through the sign-in page instead of calling signInTeacher(), so it
        // registers the service and controllers itself before routing there.
        locator().registerLazySingleton<AuthService>([] { return new AuthService; });
        ControllerRegistry::instance().put(new AppController);
        ControllerRegistry::instance().put(new MainController);
        constans().setDeviceNumber("DEV-000002");
        SignInBinding::dependencies();
        QVERIFY(Router::instance().offAllNamed(routes::login));
        QTRY_VERIFY(page() && page()->objectName() == QLatin1String("loginPage"));
        auto *signIn = ControllerRegistry::instance().find<SignInController>();
        signIn->setPhoneController(QStringLiteral("55500002"));
        signIn->setPasswordController(QStringLiteral("pexa123"));
        m_page.click(item("loginButton"));
        QVERIFY(reached("homePageTeacher"));
        // A depth of one means the login page was replaced, not left underneath the home.
        QCOMPARE(Router::instance().depth(), 1);
        loaded();
        QCOMPARE(f.queriesOf("teacher/home"), QStringList{"year=2023"});
        // Polled on its own because loaded() waits for the home request and its flags, not for the
        // profile request.
        QTRY_COMPARE(f.requestsTo("user/my_profile_short").size(), 1);
        QCOMPARE(shownItemsNamed(item("teacherStoriesRow"), "storyRing").size(), 5);
        QCOMPARE(home()->latestActiveClassesModel()->rowCount(), 3);
        QCOMPARE(home()->latestCoursesModel()->rowCount(), 5);
        QVERIFY(!shownItemsNamed(item("classesRow"), "courseTeacherCard").isEmpty());
        QVERIFY(!shownItemsNamed(item("coursesRow"), "courseTeacherCard").isEmpty());
        QVERIFY(shown(item("chartDivider")));
        QVERIFY(shown(item("homeChart")));
        QCOMPARE(item("bellBadge")->property("count").toInt(), 3);
        QVERIFY(!shown(item("cart")));
        QCOMPARE(placeholdersShown(), QStringList{"rows 0"});
        m_page.verifyNamedControls();
        m_page.shot("teacher-home");
    }

    // A slow home: every placeholder until it arrives.
    void aDelayedHomeShowsEveryPlaceholder()
    {
        signInTeacher();
        // Scripted before the home opens, so the first home request meets the three-second delay.
        QVERIFY(f.server.script(QJsonObject{{"path", "teacher/home"}, {"own_reply", true}, {"delay_ms", 3000}}));
        openHome();
        // Waits for the request only, since loaded() would not return until the placeholders had
        // gone.
        QTRY_COMPARE(f.requestsTo("teacher/home").size(), 1);
        m_page.settle();
        QCOMPARE(placeholdersShown(), (QStringList{"teacherStoriesLoading", "classesHeadingLoader",
                                                   "coursesHeadingLoader", "homeChartLoader", "rows 2"}));
        QVERIFY(shown(item("classesHeadingLoader")->findChild<QQuickItem *>("loaderPlus")));
        QVERIFY(!shown(item("coursesHeadingLoader")->findChild<QQuickItem *>("loaderPlus")));
        QVERIFY(!shown(item("classesHeading")));
        m_page.verifyNamedControls();
        m_page.shot("teacher-home-loading");
        // The wait is longer than the usual five seconds of QTRY_VERIFY, leaving ample room after
        // the three-second delay.
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isLoading(), 10000);
        loaded();
        QCOMPARE(placeholdersShown(), QStringList{"rows 0"});
    }

    // A pull again: the placeholders while it runs, the bubbles kept; the profile asked again.
    void aRefreshShowsThePlaceholdersButKeepsTheBubbles()
    {
        signInTeacher();
        openHome();
        loaded();
        // The opening's own profile request must be counted first; only then does a count of 2
        // further down prove that the refresh asked again.
        QTRY_COMPARE(f.requestsTo("user/my_profile_short").size(), 1);
        QVERIFY(f.server.script(QJsonObject{{"path", "teacher/home"}, {"own_reply", true}, {"delay_ms", 3000}}));
        // Calls "refresh" by name through the meta-object system; invokeMethod returns false if
        // there is no such method, which fails the test here.
        QVERIFY(QMetaObject::invokeMethod(page()->property("pageState").value<QObject *>(), "refresh"));
        QTRY_VERIFY(home()->isLoading());
        m_page.settle();
        // The same list as on a first load but without "teacherStoriesLoading".
        QCOMPARE(placeholdersShown(),
                 (QStringList{"classesHeadingLoader", "coursesHeadingLoader", "homeChartLoader", "rows 2"}));
        QCOMPARE(shownItemsNamed(item("teacherStoriesRow"), "storyRing").size(), 5);
        QTRY_COMPARE(f.requestsTo("user/my_profile_short").size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isLoading(), 10000);
        QCOMPARE(f.requestsTo("teacher/home").size(), 2);
    }

    // What the class and course sections show for an empty and for a missing list.
    void sectionsForEmptyAndMissingLists_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("missing");
        QTest::newRow("no classes") << "active_classes" << false;
        QTest::newRow("classes missing") << "active_classes" << true;
        QTest::newRow("no courses") << "courses" << false;
        QTest::newRow("courses missing") << "courses" << true;
    }
    void sectionsForEmptyAndMissingLists()
    {
        QFETCH(QString, key);
        QFETCH(bool, missing);
        signInTeacher();
        const bool classes = key == QLatin1String("active_classes");
        // The other list holds one card, so only this one is empty or missing.
        const QJsonObject course{{"id", 3001}, {"name", QJsonObject{{"en", "Algebra"}, {"ar", "الجبر"}}}};
        const QJsonObject activeClass{{"id", 501}, {"name", "Class A"}, {"course_name", "Algebra"}};
        // homeWith() already supplies both lists empty, so the empty case needs no change to
        // `key`; the missing case removes it. For "classes missing" the reply has one course and
        // no "active_classes" key at all.
        QVERIFY(f.script("teacher/home", homeWith([&](QJsonObject &d) {
                             if (classes)
                                 d.insert("courses", QJsonArray{course});
                             else
                                 d.insert("active_classes", QJsonArray{activeClass});
                             if (missing)
                                 d.remove(key);
                         })));
        openHome();
        loaded();
        const QString heading = classes ? "classesHeading" : "coursesHeading";
        const QString none = classes ? "classesNoActivities" : "coursesNoActivities";
        const QString row = classes ? "classesRow" : "coursesRow";
        // An empty list keeps its heading, with the link to add an entry, and no "No Activities"
        // text; a missing list swaps the two. For "no courses" the heading is shown and the text
        // is not.
        QCOMPARE(shown(item(heading)), !missing);
        QCOMPARE(shown(item(none)), missing);
        QVERIFY(!shown(item(row))); // no cards to show either way
        if (!missing) {
            QQuickItem *link = PageHarness::item(item(heading), "link");
            QCOMPARE(link->property("text").toString(), "+ " + translate(classes ? "New active class" : "New course"));
        }
        if (!missing) {
            m_page.click(PageHarness::item(item(heading), "link"));
            QTRY_COMPARE(Router::instance().current(), QString(classes ? routes::newActiveCourse : routes::newCourse));
            QCOMPARE(Router::instance().arguments(), (QVariantMap{{"arguments", QVariantList{true}}}));
            // Returns to the home, because the divider check below reads the home's items.
            QVERIFY(Router::instance().back());
            QVERIFY(reached("homePageTeacher"));
        }
        if (missing)
            QCOMPARE(item(none)->property("text").toString(), translate("No Activities"));
        // The divider above the chart stands only below shown classes.
        QCOMPARE(shown(item("chartDivider")), !classes);
        m_page.verifyNamedControls();
        if (classes && !missing)
            m_page.shot("teacher-home-no-classes");
    }

    // The short profile is asked only with a stored token.
    void noTokenAsksNoProfile()
    {
        // Opened without signInTeacher(), so no token has been stored. The count of zero is read
        // only after the home has finished loading, which gives a profile request the time to show
        // up.
        openHome();
        QTRY_VERIFY(f.requestsTo("teacher/home").size() == 1);
        QTRY_VERIFY(home() && !home()->isLoading());
        QCOMPARE(f.requestsTo("user/my_profile_short").size(), 0);
    }

    // The back action asks before leaving; the page stays.
    void theBackActionAsksToExit()
    {
        signInTeacher();
        openHome();
        loaded();
        m_page.press(Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(Overlay::instance().dialogCount(), 1);
        QCOMPARE(Overlay::instance().dialogs().at(0).toMap().value("properties").toMap().value("child").toString(),
                 QStringLiteral("AreYouSureExitBottomSheet"));
        QCOMPARE(Router::instance().current(), QString(routes::homePageTeacher));
    }

    // A course card is opened from the home, a class card is not.
    void cardsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("fromHome");
        QTest::newRow("course") << "coursesRow" << QString(routes::detailsCourse) << true;
        QTest::newRow("active class") << "classesRow" << QString(routes::activeClassDetails) << false;
    }
    void cardsOpenTheirPages()
    {
        QFETCH(QString, row);
        QFETCH(QString, route);
        QFETCH(bool, fromHome);
        signInTeacher();
        // Starts the flag at the opposite of the expected value, so the final comparison passes
        // only if the tap wrote it. For "course" it goes from false to true.
        constans().setTeacherTreeFromHome(!fromHome);
        openHome();
        loaded();
        const auto cards = shownItemsNamed(item(row), "courseTeacherCard");
        QVERIFY(!cards.isEmpty());
        m_page.click(cards.first());
        QTRY_COMPARE(Router::instance().current(), route);
        QCOMPARE(constans().teacherTreeFromHome(), fromHome);
    }

    // A bubble opens the teacher's story pages on its group; the header's back
    // arrow closes them and lets the screen sleep again.
    void aBubbleOpensTheStoryPages()
    {
        signInTeacher();
        openHome();
        loaded();
        const auto bubbles = shownItemsNamed(item("teacherStoriesRow"), "storyRing");
        QCOMPARE(bubbles.size(), 5);
        // The name shown follows the app's language, so the bubble is looked up by the text of the
        // current one.
        m_page.click(m_page.itemWithText(en() ? "Huda Naser" : QString::fromUtf8("هدى ناصر")));
        QVERIFY(reached("storyPageViewTeacher"));
        // Index 1 is the tapped bubble's place in the row, while 40 is the id of the group there;
        // slots go by index and seen stories by id.
        QCOMPARE(home()->pageIndex(), 1);
        QTRY_VERIFY(group(1));
        QCOMPARE(group(1)->view()->groupId(), 40);
        QCOMPARE(awake.inhibits, 1);
        m_page.verifyNamedControls();
        auto *image = PageHarness::item(slot(1), QStringLiteral("storyImage"));
        // Waits for the picture to finish loading, so the screenshot doesn't catch it half drawn.
        QTRY_VERIFY(image && !image->property("loading").toBool());
        m_page.shot("teacher-story");
        m_page.click(PageHarness::item(slot(1), QStringLiteral("storyBackButton")));
        QVERIFY(reached("homePageTeacher"));
        QTRY_COMPARE(awake.releases, 1);
        // Watched as its only story started: the bubble is drawn so.
        QVERIFY(home()->seenStories().contains(40));
    }

    // A live group whose only file is a picture: the picture for 6 s, the live mark (60 wide) in the header.
    void aLiveGroupOfAPicture()
    {
        signInTeacher();
        const QString picture = f.server.restRoot() + "stories/files/story-2.png";
        QVERIFY(f.script("teacher/home", homeWith([&](QJsonObject &d) {
                             // Replaces the empty "stories" list of homeWith(), which makes this
                             // group the only one and puts it at index 0.
                             d.insert("stories",
                                      QJsonArray{QJsonObject{
                                          {"id", 77},
                                          {"name", "Live"},
                                          {"is_live", 1},
                                          {"stories_files",
                                           QJsonArray{QJsonObject{{"id", 1}, {"url", picture}, {"is_video", 0}}}}}});
                         })));
        openHome();
        loaded();
        // Calls the controller's tap handler directly instead of clicking a bubble.
        home()->onTapStory(0);
        QVERIFY(reached("storyPageViewTeacher"));
        QTRY_VERIFY(group(0));
        QVERIFY(group(0)->live());
        QCOMPARE(group(0)->items().size(), 1);
        QCOMPARE(group(0)->items().at(0)->kind(), StoryItem::Image);
        // duration_cast cuts off fractions, so anything from 6 s up to just under 7 s would pass.
        QCOMPARE(std::chrono::duration_cast<std::chrono::seconds>(group(0)->items().at(0)->duration()).count(), 6);
        QQuickItem *mark = PageHarness::item(slot(0), QStringLiteral("storyLiveMark"));
        QVERIFY(shown(mark));
        QCOMPARE(mark->width(), 60.0);
    }
};

// Supplies main() for the test program. The .moc include after it is needed because a Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestHomePageTeacher)
#include "tst_homepageteacher.moc"
