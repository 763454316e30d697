#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/shared/AppFonts.h"
#include "teacher/billing/profile/ProfileTeacherController.h"
#include "teacher/billing/profile/TeacherProfilePages.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {
// The id is also written into both names, so course(3001) is "Course 3001" in English and each
// card can be told apart.
QJsonObject course(int id)
{
    return QJsonObject{
        {"id", id},
        {"name", QJsonObject{{"en", QStringLiteral("Course %1").arg(id)}, {"ar", QStringLiteral("كورس %1").arg(id)}}},
        {"second_category_name", QJsonObject{{"en", "Kuwait University"}, {"ar", "جامعة الكويت"}}},
        {"media", QJsonArray()}};
}

// A small profile; `changes` replaces its keys.
QJsonObject profileReply(const QJsonObject &changes = {})
{
    // total_courses equals the number of listed courses, so by default the list is complete and
    // reaching its end asks for nothing more.
    QJsonObject d{{"id", 201},
                  {"first_name", "Omar"},
                  {"last_name", "Saleh"},
                  {"job", "Teacher"},
                  {"bio", "<p>Plain</p>"},
                  {"followers", 3},
                  {"courses_count", 2},
                  {"total_courses", 2},
                  {"has_media", false},
                  {"media", QJsonArray()},
                  {"second_category", QJsonArray()},
                  {"courses", QJsonArray{course(3001), course(3002)}}};
    // insert() overwrites a key that exists and adds one that does not. It cannot take a key away,
    // so a test that needs one missing has to edit the finished reply.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        d.insert(it.key(), it.value());
    // The page's reader expects the profile under "data", inside the same envelope the server
    // uses.
    return QJsonObject{{"success", true}, {"message", ""}, {"data", d}};
}
} // namespace

// The teacher's profile, its editing page and the experience sheets in the root
// view against the stand-in's demo teacher (201): 45 courses, three experiences,
// five institutes; or a small profile the test gives.
class TestTeacherProfilePage : public TeacherHomeTest
{
    Q_OBJECT
    QTemporaryDir m_files;

    // Gives null while no such sheet is open, so tests wait for opening and closing with
    // sheet(...) and !sheet(...).
    QQuickItem *sheet(const QString &name) const { return PageHarness::item(m_page.root(), name); }
    ProfileTeacherController *c() const
    {
        // Looked up anew on each call instead of being kept, and null as long as no page has
        // registered the controller. Code that waits for it therefore tests c() before using it.
        return ControllerRegistry::instance().findOrNull<ProfileTeacherController>();
    }
    TeacherDetailsState *profileState() const
    {
        // The cast gives null if the page has no "pageState" or one of another type.
        return qobject_cast<TeacherDetailsState *>(page()->property("pageState").value<QObject *>());
    }
    void openProfile()
    {
        // A failing QVERIFY returns from this helper only, not from the test that called it. The
        // test is still marked as failed, but its next lines run, so the first message is the one
        // to read.
        QVERIFY(Router::instance().toNamed(routes::teacherDetailsPage));
        QVERIFY(reached("teacherProfilePage"));
        // The loading sign has to go before settling; otherwise the tests would look for cards and
        // texts the reply has not filled yet.
        QTRY_VERIFY(!shown(item("profileLoading")));
        m_page.settle();
    }
    // With false it returns as soon as the page is reached, while the controller may still be
    // reading the institutes.
    void openEditing(bool waitForTheInstitutes = true)
    {
        m_page.click(item("editProfile"));
        QVERIFY(reached("editProfileTeacherPage"));
        if (!waitForTheInstitutes)
            return;
        // The controller is tested for null first because the macro evaluates the condition
        // repeatedly, from the first moment on.
        QTRY_VERIFY(c() && !c()->isLoading());
        m_page.settle();
    }
    // The editing page scrolled so that `target` shows near its top.
    void showInBody(QQuickItem *target)
    {
        QQuickItem *flick = item("editProfileBody");
        // Mapped to the content item and not to the view, so the result does not depend on how far
        // the page is already scrolled.
        const QPointF at = target->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        // The furthest position without scrolling past the end. With content 2000 high in a view
        // of 800 it is 1200: a target at 1500 wants 1460 and gets 1200, a target at 20 wants -20
        // and gets 0. Content shorter than the view would give a negative limit, which std::clamp
        // does not allow as an upper bound below 0.
        const qreal most = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::clamp(at.y() - 40, 0.0, most));
        QTest::qWait(50);
    }
    QString text(const QString &name) const { return item(name)->property("text").toString(); }
    void scrollToEnd()
    {
        QQuickItem *body = item("profileBody");
        // Places the bottom edge of the content at the bottom of the view. There is no lower
        // limit, so the content has to be taller than the view.
        body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        putDrawer();
    }
    void cleanup()
    {
        // The picker and Constans are singletons that outlive a test. Without these two lines a
        // picked file or the small layout would carry over into the next test.
        ImagePicker::instance().setAnswer({});
        Constans::instance().setIsLargeScreen(true);
        end();
    }

    // The stand-in's profile: the short profile read first for the id, 20 courses, then
    // the next page at the list's end; a card opens the teacher's course page.
    void theStandInsProfile()
    {
        start();
        openProfile();
        // The list starts at offset 0 with a page of 20, whatever the total is.
        QCOMPARE(f.queriesOf("teachers/201").first(), QStringLiteral("limit=20&offset=0"));
        QCOMPARE(text("teacherFullName"), QStringLiteral("Omar Saleh"));
        QCOMPARE(PageHarness::item(item("coursesCounter"), "counterValue")->property("text").toString(), "45");
        QVERIFY(shown(item("profilePhoto")));
        QCOMPARE(shownNamed("profileExperience").size(), 3);
        // One page of the 45 courses.
        QCOMPARE(shownNamed("currentCourseCard").size(), 20);
        // The biography is in the UI language here, so is its face.
        QCOMPARE(item("teacherBio")->property("font").value<QFont>().family(),
                 en() ? appfonts::latin() : appfonts::arabic());
        m_page.verifyNamedControls();
        m_page.shot("teacher-profile");

        scrollToEnd();
        // Two requests in all: the opening one and the one made by reaching the end.
        QTRY_COMPARE(f.queriesOf("teachers/201").size(), 2);
        // The offset counts pages and not courses: offset=1 with limit=20 brings courses 21 to 40,
        // hence the 40 cards below.
        QCOMPARE(f.queriesOf("teachers/201").last(), QStringLiteral("limit=20&offset=1"));
        QTRY_VERIFY(!shown(item("profileLoading")));
        QTRY_COMPARE(shownNamed("currentCourseCard").size(), 40);
        QCOMPARE(profileState()->profileCoursesPage(), 1);

        QQuickItem *body = item("profileBody");
        QQuickItem *card = shownNamed("currentCourseCard").first();
        // The first card lies far above the view after the scroll to the end. A click goes to a
        // position in the window, so the card is brought back into view first, 40 pixels below the
        // top.
        body->setProperty("contentY",
                          card->mapToItem(body->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y() - 40);
        m_page.settle();
        m_page.click(card);
        QVERIFY(reached("detailsCoursePage"));
        // The card hands its own course id to the next page; 3001 is the first course of the demo
        // teacher.
        QCOMPARE(Router::instance().arguments().value("id").toInt(), 3001);
    }

    // On a small window the name block goes under the header row.
    void aSmallWindow()
    {
        // Set before start(), so the page is built in the small layout from the beginning.
        Constans::instance().setIsLargeScreen(false);
        start(QSize(480, 860));
        openProfile();
        // There is one name block that moves between two holders. The test checks its parent, and
        // that the holder in the header is hidden.
        QCOMPARE(item("teacherNameBlock")->parentItem(), item("belowNameBlock"));
        QVERIFY(shown(item("belowNameBlock")));
        QVERIFY(!shown(item("headerNameBlock")));
        m_page.verifyNamedControls();
        m_page.shot("teacher-profile-small");
    }

    void withoutMediaThePhotoCircleIsEmpty_data()
    {
        QTest::addColumn<QJsonValue>("hasMedia");
        QTest::newRow("false") << QJsonValue(false);
        // An undefined value marks the row in which the key is taken out of the reply.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
    }
    void withoutMediaThePhotoCircleIsEmpty()
    {
        QFETCH(QJsonValue, hasMedia);
        // The media list does hold a picture here, so has_media alone decides that no photo is
        // shown.
        QJsonObject reply = profileReply(
            {{"media", QJsonArray{QJsonObject{{"id", 1}, {"url", "http://127.0.0.1:1/pictures/teacher/1.png"}}}}});
        // value() returns a copy. Changes to it reach the reply only through the insert("data",
        // data) further down.
        QJsonObject data = reply.value("data").toObject();
        if (hasMedia.isUndefined())
            data.remove("has_media");
        else
            data.insert("has_media", hasMedia);
        reply.insert("data", data);
        start();
        QVERIFY(f.script("teachers/201", reply));
        openProfile();
        QVERIFY(shown(item("photoRing")));
        QVERIFY(!shown(item("profilePhoto")));
    }

    // No entries: nothing between the biography and the line above "My Courses"; no courses: the heading alone.
    void anEmptyProfile()
    {
        start();
        // The total is set to 0 along with the empty list. With the default total of 2 the page
        // would take the list for incomplete.
        QVERIFY(f.script("teachers/201", profileReply({{"courses", QJsonArray()}, {"total_courses", 0}})));
        openProfile();
        QVERIFY(!shown(item("profileExperiences")));
        QVERIFY(shown(item("myCoursesHeading")));
        QCOMPARE(shownNamed("currentCourseCard").size(), 0);
        QVERIFY(!shown(item("profileCourses")));
    }

    // The biography's face follows its letters, whatever the UI language.
    void theBiographysFace_data()
    {
        QTest::addColumn<QString>("bio");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("English") << "<p>Hello <b>world</b></p>" << false;
        QTest::newRow("Arabic") << QString::fromUtf8("<p>مرحبا</p>") << true;
        // A single Arabic letter among Latin ones is enough for the Arabic face.
        QTest::newRow("one Arabic letter") << QString::fromUtf8("<p>Hello ب</p>") << true;
    }
    void theBiographysFace()
    {
        QFETCH(QString, bio);
        QFETCH(bool, arabic);
        start();
        // Scripted between start() and openProfile(), so it is there when the page's first request
        // comes.
        QVERIFY(f.script("teachers/201", profileReply({{"bio", bio}})));
        openProfile();
        QCOMPARE(item("teacherBio")->property("font").value<QFont>().family(),
                 arabic ? appfonts::arabic() : appfonts::latin());
    }

    // At the total nothing is asked while the counter still grows; a page needed later has the grown number.
    void theCounterGrowsAtTheTotal()
    {
        start();
        QVERIFY(f.script("teachers/201", profileReply()));
        openProfile();
        TeacherDetailsState *state = profileState();
        // Reports the list's end directly, without scrolling. The two calls with true raise the
        // page counter to 2 and the one with false between them adds nothing. With 2 of 2 courses
        // loaded no request follows.
        state->scrolled(true);
        state->scrolled(false);
        state->scrolled(true);
        QCOMPARE(state->profileCoursesPage(), 2);
        QCOMPARE(f.queriesOf("teachers/201").size(), 1);

        QVERIFY(f.script("teachers/201", profileReply({{"total_courses", 45}})));
        // Awaited, so that the new total of 45 is in place before the next arrival at the end. It
        // is the second request of this test.
        PEXA_AWAIT(c()->getTeacherDetails(201, 0));
        state->scrolled(false);
        state->scrolled(true);
        QCOMPARE(state->profileCoursesPage(), 3);
        // The three requests are the opening, the direct read above and this arrival at the end.
        // The last one carries offset=3 because the counter went on from 2, not from the number of
        // pages loaded.
        QTRY_COMPARE(f.queriesOf("teachers/201").size(), 3);
        QCOMPARE(f.queriesOf("teachers/201").last(), QStringLiteral("limit=20&offset=3"));
    }

    // Save: the green bar, a new profile page on top with the change, the editing page beneath.
    void aSaveEndToEnd()
    {
        start();
        openProfile();
        openEditing();
        QCOMPARE(shownNamed("experienceRow").size(), 3);
        QCOMPARE(PageHarness::item(item("firstNameField"), "fieldInput")->property("text").toString(), "Omar");
        m_page.verifyNamedControls();
        m_page.shot("teacher-profile-edit");
        // The changes go straight into the controller, not through the keyboard. The surname stays
        // as it was, so the full name becomes "Omar K. Saleh".
        c()->setFirstNameController(QStringLiteral("Omar K."));
        c()->setJobController(QStringLiteral("Head of mathematics"));
        // The save button is at the end of the page and has to be in view for the click to hit it.
        QQuickItem *body = item("editProfileBody");
        body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
        m_page.settle();
        // Kept from before the save, to compare with the controller the new page finds.
        ProfileTeacherController *shared = c();
        m_page.click(item("saveProfile"));
        QVERIFY(reached("teacherProfilePage"));
        QCOMPARE(c(), shared); // the page pushed after the save works on the same controller
        QTRY_VERIFY(!shown(item("profileLoading")));
        QCOMPARE(text("teacherFullName"), QStringLiteral("Omar K. Saleh"));
        QCOMPARE(text("teacherJob"), QStringLiteral("Head of mathematics"));
        // The one message, in the green bar.
        QCOMPARE(f.messages->size(), 1);
        QCOMPARE(f.messages->at(0).at(1).toBool(), false);
        // From the top of the stack downwards: the new profile page, the editing page, the profile
        // page opened first. The size is checked before the two at() calls, which would assert on
        // a shorter list.
        const QList<QUrl> pages = Router::instance().pages();
        QVERIFY(pages.size() >= 3);
        QVERIFY(pages.at(pages.size() - 2).toString().endsWith("EditProfileTeacher.qml"));
        QVERIFY(pages.at(pages.size() - 3).toString().endsWith("TeacherDetailsPage.qml"));
    }

    // The institute list shows what was read when it opened; a change starts from its entry.
    void theExperienceSheets()
    {
        start();
        openProfile();
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/profile/second_categories"}, {"delay_ms", 3000}, {"own_reply", true}}));
        // Waiting for the institutes here would use up the very delay the test needs.
        openEditing(false);
        QTRY_VERIFY(c() && c()->isLoading());
        showInBody(item("addExperience"));
        m_page.click(item("addExperience"));
        QTRY_VERIFY(sheet("addExperienceSheet"));
        m_page.click(
            PageHarness::item(PageHarness::item(sheet("addExperienceSheet"), "instituteField"), "fieldPicker"));
        QTRY_VERIFY(sheet("instituteSheet"));
        QVERIFY(shown(PageHarness::item(sheet("instituteSheet"), "instituteHeading")));
        // Longer than the macro's usual five seconds, since the reply is already held back for
        // three.
        QTRY_VERIFY_WITH_TIMEOUT(!c()->isLoading(), 10000);
        QCOMPARE(c()->allSecondCategories().count(), 5);
        // The controller has all five by now, yet the open sheet shows no row: it took its copy
        // when it opened and does not follow the controller.
        QCOMPARE(shownItemsNamed(sheet("instituteSheet"), "instituteRow").size(), 0);
        // back() closes the topmost sheet, so the institute sheet goes first and the experience
        // sheet under it second.
        Overlay::instance().back();
        QTRY_VERIFY(!sheet("instituteSheet"));
        Overlay::instance().back();
        QTRY_VERIFY(!sheet("addExperienceSheet"));

        showInBody(shownNamed("editExperience").first());
        m_page.click(shownNamed("editExperience").first());
        QTRY_VERIFY(sheet("addExperienceSheet"));
        // Editing an entry fills the sheet from it, the year as text and the institute's name in
        // the UI language.
        QTRY_COMPARE(c()->yearController(), QStringLiteral("2015"));
        QCOMPARE(c()->instituteNameController(),
                 en() ? QStringLiteral("Kuwait University") : QString::fromUtf8("جامعة الكويت"));
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("teacher-experience-sheet");
        m_page.click(
            PageHarness::item(PageHarness::item(sheet("addExperienceSheet"), "instituteField"), "fieldPicker"));
        QTRY_VERIFY(sheet("instituteSheet"));
        QTRY_COMPARE(shownItemsNamed(sheet("instituteSheet"), "instituteRow").size(), 5);
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("teacher-institute-list");
        // The fifth row, whose institute has id 25. Choosing it closes the list alone; the
        // experience sheet stays open for saving.
        m_page.click(shownItemsNamed(sheet("instituteSheet"), "instituteRow").at(4));
        QTRY_VERIFY(!sheet("instituteSheet"));
        QCOMPARE(c()->selectedInstitute().id.value_or(0), 25);
        QVERIFY(sheet("addExperienceSheet"));
        m_page.click(PageHarness::item(sheet("addExperienceSheet"), "saveExperience"));
        QTRY_VERIFY(!sheet("addExperienceSheet"));
        // The chosen institute travels as its id, and the list on the page then shows the new name
        // for the same entry.
        QCOMPARE(f.lastBody("teacher/profile/update_experience").value("second_category_id").toInt(), 25);
        QTRY_COMPARE(shownNamed("experienceName").first()->property("text").toString(),
                     en() ? QStringLiteral("Gulf University for Science and Technology")
                          : QString::fromUtf8("جامعة الخليج للعلوم والتكنولوجيا"));

        // Delete goes at once.
        showInBody(shownNamed("deleteExperience").at(1));
        // The second entry goes without a question in between, which takes the rows from 3 to 2.
        m_page.click(shownNamed("deleteExperience").at(1));
        QTRY_COMPARE(shownNamed("experienceRow").size(), 2);
    }

    // A teacher without a photo sees the default avatar until a file is picked.
    void theDefaultAvatarUntilAPick()
    {
        start();
        // The small profile has has_media false, which is what makes the editing page show the
        // default avatar.
        QVERIFY(f.script("teachers/201", profileReply()));
        openProfile();
        openEditing();
        QVERIFY(shown(item("defaultAvatar")));
        QVERIFY(!shown(item("editPhoto")));
        QCOMPARE(item("defaultAvatar")->property("source").toUrl(), QUrl(MyDrawerController::defaultAvatar()));
        // An empty file is enough: the test compares the source address of the picture and not
        // what is drawn.
        QFile picture(m_files.filePath("me.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        const QString path = picture.fileName();
        // Set before the click, so no file dialog is needed. The lambda holds its own copy of the
        // path, as the answer outlives this function until cleanup() clears it.
        ImagePicker::instance().setAnswer([path] { return path; });
        m_page.click(item("pickPhoto"));
        QTRY_VERIFY(shown(item("editPhoto")));
        QVERIFY(!shown(item("defaultAvatar")));
        // The page needs a file URL and not the bare path the picker returns.
        QCOMPARE(item("editPhoto")->property("source").toUrl(), QUrl::fromLocalFile(path));
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this .cpp and not in
// a header.
QTEST_MAIN(TestTeacherProfilePage)
#include "tst_teacherprofilepage.moc"
