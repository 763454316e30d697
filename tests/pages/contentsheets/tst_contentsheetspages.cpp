#include "FakeRealtimeDatabase.h"
#include "FakeScreenAwake.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/controllers/MainController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "teacher/course/sheets/ContentSheets.h"
#include "teacher/course/tree/TeacherCardRules.h"

#include <QQuickItem>
#include <QtTest>

// The settings sheet, the lecture's add sheet and a note's edit sheet in the
// root view over the teacher's pages, against the stand-in's demo tree.
class TestContentSheetsPages : public TeacherHomeTest
{
    Q_OBJECT
    FakeAwake m_awake;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    // By default a failed check in here returns from this helper alone: the test is marked as
    // failed, but the caller goes on with its next line.
    void open(QLatin1StringView route, int id, const char *pageName)
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(route, {{"id", id}}));
        QVERIFY(reached(QLatin1String(pageName)));
        // The loading overlay has to be gone before the page settles, or a later click could land
        // on it and not on the page.
        QTRY_VERIFY(!Overlay::instance().loading());
        m_page.settle();
    }
    // A missing entry gives an empty string, so the comparison fails with both texts printed and
    // no null pointer is followed.
    QString title(const char *entry) const
    {
        QQuickItem *row = item(QLatin1String(entry));
        return row ? row->property("title").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        signInTeacher();
        // The fake is a member of this class and is lent by address; cleanup() withdraws it.
        ScreenAwakeBackend::setInstance(&m_awake);
        locator().registerSingleton<RealtimeDatabase>(new FakeRealtimeDatabase);
        putDrawer();
        ControllerRegistry::instance().put(new MainController)->onInit();
        constans().setMaxQueueUpload(1000);
        constans().setUploadBudget(0);
        QVERIFY(showApp());
        QVERIFY(toHome());
    }
    void cleanup()
    {
        closeApp();
        // The app is closed first, while the fake backend is still installed, and the pointer to
        // m_awake is dropped after that.
        ScreenAwakeBackend::setInstance(nullptr);
        constans().setClosingLecturePage(false);
        f.cleanup();
    }

    // A term card's settings control opens the sheet over the course page; "Delete" asks over it.
    void settingsSheetOverTheCoursePage()
    {
        open(routes::detailsCourse, 3001, "detailsCoursePage");
        // One page can show several controls with this name, so the shown ones are gathered and
        // the first is clicked.
        const QList<QQuickItem *> controls = shownItemsNamed(page(), QStringLiteral("cardSettings"));
        QVERIFY(!controls.isEmpty());
        m_page.click(controls.first());
        QTRY_VERIFY(shown(item("settingBottomSheet")));
        QCOMPARE(title("setting_edit"), translate("Edit"));
        QCOMPARE(title("setting_visibility"), translate("Invisible"));
        QCOMPARE(title("setting_delete"), translate("Delete"));
        const QString fault =
            readingSideFault(item("setting_edit"), item("settingBottomSheet"), PageHarness::lang() == "ar");
        // The text is empty when the entry stands on the expected side; otherwise QVERIFY2 prints
        // it as the reason.
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        m_page.verifyNamedControls();
        m_page.shot("settings-course");
        // The keyboard reaches the entries: Return on the focused "Delete" asks.
        item("setting_delete")->forceActiveFocus(Qt::TabFocusReason);
        m_page.press(Qt::Key_Return);
        QTRY_VERIFY(shown(item("deleteConformation")));
        QVERIFY(!item("settingBottomSheet")); // a term's sheet closes first
        m_page.shot("settings-delete");
    }

    // A hidden lecture offers "Visible"; the taken change closes the sheet and the card shows it again.
    void settingsSheetOverAHiddenLecture()
    {
        open(routes::detailsSubCourse, 30011, "detailsSubCoursePage");
        // The card's data is made by hand, so no hidden card has to be found on the page. The
        // false under "active" is what turns the entry into "Visible".
        const QVariantMap hidden{{"id", 300112}, {"active", false}, {"course_id", 3001}, {"sub_course_id", 30011}};
        QVERIFY(ContentSheets::openSettings(
                    TeacherCardRules::settingsArguments(TeacherCardRules::LectureCard, hidden, 1, false))
                > 0);
        QTRY_VERIFY(shown(item("settingBottomSheet")));
        QCOMPARE(title("setting_visibility"), translate("Visible"));
        m_page.verifyNamedControls();
        m_page.shot("settings-hidden-lecture");
        m_page.click(item("setting_visibility"));
        QTRY_VERIFY(!item("settingBottomSheet"));
        // The whole list is compared, so a second request from the same click would fail as well.
        // A lecture is sent under the type ClassCourse.
        QCOMPARE(f.queriesOf("teacher/change_status"), QStringList{"type=ClassCourse&id=300112"});
    }

    // The lecture's "+": the add sheet; "Quizz" opens the quiz page over it, and leaving that page shows it again.
    void addSheetOverTheLecturePage()
    {
        open(routes::detailsLecture, 5001, "detailsLecturePage");
        m_page.click(item("addElementButton"));
        QTRY_VERIFY(shown(item("settingLectureBottomSheet")));
        QCOMPARE(title("addEntry_1"), translate("Videos"));
        QCOMPARE(title("addEntry_4"), translate("Quizz"));
        m_page.verifyNamedControls();
        m_page.shot("lecture-add-sheet");
        m_page.click(item("addEntry_4"));
        QTRY_COMPARE(Router::instance().current(), QStringLiteral("/NewQuizzes"));
        QTRY_VERIFY(!shown(item("settingLectureBottomSheet")));
        QVERIFY(item("settingLectureBottomSheet")); // kept under the quiz page
        // The step back must take away the quiz page and not the hidden sheet, which is still in
        // the overlay at this moment.
        Overlay::instance().backStep();
        QVERIFY(reached("detailsLecturePage"));
        QTRY_VERIFY(shown(item("settingLectureBottomSheet")));
    }

    // A note's "Edit": its edit sheet with the note's own texts.
    void noteEditSheet()
    {
        open(routes::detailsLecture, 5001, "detailsLecturePage");
        // None of the texts checked below are passed in here, so the edit sheet has to find them
        // through the note's id.
        QVERIFY(ContentSheets::openSettings(
                    {{"active", true}, {"id", 50021}, {"itemType", "Note"}, {"classid", 5001}, {"typeFile", 2}})
                > 0);
        QTRY_VERIFY(shown(item("settingBottomSheet")));
        m_page.click(item("setting_edit"));
        QTRY_VERIFY(shown(item("updateFileBottomSheet")));
        QVERIFY(!item("settingBottomSheet"));
        // The expected title is a literal that does not go through translate(), so it is the same
        // in both test languages.
        QCOMPARE(item("updateTitle")->property("text").toString(), QStringLiteral("Notes"));
        QCOMPARE(item("nameEnField")->property("text").toString(), QStringLiteral("Summary"));
        QCOMPARE(item("nameArField")->property("text").toString(), QString::fromUtf8("ملخص"));
        QCOMPARE(item("pickedFileName")->property("text").toString(), QStringLiteral("note.pdf"));
        QVERIFY(shown(item("canShareBox")));
        const QString fault =
            readingSideFault(item("updateTitle"), item("updateFileBottomSheet"), PageHarness::lang() == "ar");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        m_page.verifyNamedControls();
        m_page.shot("note-edit-sheet");
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestContentSheetsPages)
#include "tst_contentsheetspages.moc"
