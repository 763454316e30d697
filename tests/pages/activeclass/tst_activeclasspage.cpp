#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/shell/ShareLayer.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/activeclass/ActiveClassController.h"

#include <QQuickItem>
#include <QtTest>

// The class form, details and members pages in the root view against the
// stand-in's demo teacher (201): class 401 (two sessions, three members, the
// second session without members), 402 without sessions.
class TestActiveClassPage : public TeacherHomeTest
{
    Q_OBJECT
    std::unique_ptr<ScopedManualClock> m_clock;

    // Looked up on each call instead of being kept, and null while no controller is registered.
    // Tests use it without a check only after loaded() has succeeded.
    ActiveClassController *classes() const
    {
        return ControllerRegistry::instance().findOrNull<ActiveClassController>();
    }
    // A controller that is not there yet counts as still loading. On a timeout the result is
    // false, which callers turn into a failure with QVERIFY.
    bool loaded()
    {
        return QTest::qWaitFor([&] { return classes() && !classes()->isLoading(); });
    }
    // The arguments are positional: {true} opens an empty form, {false, 401} opens class 401 for
    // editing.
    void openForm(const QVariantList &arguments)
    {
        QVERIFY(Router::instance().toNamed(routes::newActiveCourse, {{"arguments", arguments}}));
        QVERIFY(reached("newActiveCoursePage"));
        QVERIFY(loaded());
        m_page.settle();
    }
    void openDetails(int id, bool fromList)
    {
        QVERIFY(Router::instance().toNamed(routes::activeClassDetails, {{"arguments", QVariantList{id, fromList}}}));
        QVERIFY(reached("activeClassDetailsPage"));
        QVERIFY(loaded());
        // The page keeps the flag in its pageState object, so this shows that the second argument
        // arrived as well as the id.
        QTRY_COMPARE(page()->property("pageState").value<QObject *>()->property("fromList").toBool(), fromList);
        m_page.settle();
    }
    // Gives the text of the first visible "title" item, as the loop returns on its first pass, or
    // an empty string if none is shown.
    QString titleText() const
    {
        for (QQuickItem *t : shownItemsNamed(page(), "title"))
            return t->property("text").toString().trimmed();
        return {};
    }
    // The body scrolled so that `target` shows near its top.
    void scrollTo(const QString &body, QQuickItem *target)
    {
        QQuickItem *flick = item(body);
        // Mapping into the flickable's content item gives a position that does not depend on how
        // far the body is scrolled at the moment.
        const QPointF at = target->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        // Leaves 40 pixels above the target: one at 500 scrolls to 460, while one at 30 would give
        // -10 and is held at 0.
        flick->setProperty("contentY", std::max(0.0, at.y() - 40));
        m_page.settle();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        putDrawer();
    }
    // The clock is released last, so the page is taken down under the same time it ran with. Tests
    // that set no clock have a null pointer here, and resetting it does nothing.
    void cleanup()
    {
        end();
        m_clock.reset();
    }

    void newFormStartsAtNow()
    {
        // Fixing the time at 10:00 makes the default session predictable, 10:00 to 12:00. The date
        // is still today's, which the date check below relies on.
        m_clock = std::make_unique<ScopedManualClock>(QDateTime(QDate::currentDate(), QTime(10, 0)));
        start();
        openForm({true});
        QCOMPARE(pageTitle(), translate("Active Class"));
        QVERIFY(shown(item("sessionEditor")));
        // The start and end boxes both contain an item named boxValue, so each is searched for
        // inside its own box. The end falls on noon and therefore carries the PM suffix.
        QCOMPARE(PageHarness::item(item("sessionStart"), "boxValue")->property("text").toString(),
                 QStringLiteral("10:00 ") + translate("AM"));
        QCOMPARE(PageHarness::item(item("sessionEnd"), "boxValue")->property("text").toString(),
                 QStringLiteral("12:00 ") + translate("PM"));
        QCOMPARE(classes()->date().date(), QDate::currentDate());
        // The lectures belong to a course, so their selector stays hidden until one is chosen, as
        // createsAClassEndToEnd() shows.
        QVERIFY(!shown(item("lectureSelector")));
        QCOMPARE(item("newSessionLabel")->property("text").toString(),
                 en() ? QStringLiteral("New Session") : QString::fromUtf8("حصة جديدة"));
        m_page.verifyNamedControls();
        m_page.shot("class-form-new");

        // The start picker offers the quarters; a picked start moves the end 2 h on.
        m_page.click(item("sessionStart"));
        // The picker is found as an object and not as an item, and its opened property tells when
        // it has appeared or gone.
        QObject *picker = PageHarness::object(item("sessionEditor"), QStringLiteral("startTimePicker"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("opened").toBool());
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("class-time-picker");
        // OK is pressed without turning the picker, so the start stays at 10:00 and the end is
        // 10:00 plus two hours.
        m_page.click(qobject_cast<QQuickItem *>(PageHarness::object(picker, QStringLiteral("timeOk"))));
        QTRY_VERIFY(!picker->property("opened").toBool());
        QCOMPARE(classes()->startDate().time(), QTime(10, 0));
        QCOMPARE(classes()->endDate().time(), QTime(12, 0));

        // The editor's Delete with one row does nothing.
        m_page.click(item("sessionEditorDelete"));
        QCOMPARE(classes()->sessionRows().count(), 1);
        QVERIFY(shown(item("sessionEditor")));
    }

    // A class with two sessions made through the pickers, shown in the see-all list.
    void createsAClassEndToEnd()
    {
        start();
        openForm({true});
        m_page.click(PageHarness::item(item("classCourseField"), "fieldPicker"));
        QTRY_VERIFY(PageHarness::item(m_page.root(), "categoriesSheet"));
        m_page.settle();
        // The first row is course 3001. Choosing it is what brings up the lecture selector.
        m_page.click(shownItemsNamed(m_page.root(), "categoryRow").first());
        QTRY_VERIFY(shown(item("lectureSelector")));
        QCOMPARE(classes()->courseId(), 3001);
        m_page.click(item("lecturesButton"));
        QTRY_VERIFY(PageHarness::item(m_page.root(), "multiSelectSheet"));
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("class-lecture-sheet");
        // Index 1 is the second lecture of the sheet, whose id 300113 must be the only one
        // selected after confirming.
        m_page.click(shownItemsNamed(m_page.root(), "multiSelectRow").at(1));
        m_page.click(PageHarness::item(m_page.root(), "multiSelectConfirm"));
        QTRY_VERIFY(!PageHarness::item(m_page.root(), "multiSelectSheet"));
        QCOMPARE(classes()->lecturesIds(), QList<qint64>{300113});
        // Name and price are set on the controller directly; this test is about the pickers and
        // the session rows.
        classes()->setClassName(QStringLiteral("Two days"));
        classes()->setPrice(QStringLiteral("4"));
        // The first pass picks the first room and presses New Session, which turns the filled row
        // into a card and leaves the editor for the next one. The second pass picks the second
        // room and stops there, so that session is still in the editor when the form is saved.
        for (int session = 0; session < 2; ++session) {
            m_page.click(item("sessionRoom"));
            QTRY_VERIFY(PageHarness::item(m_page.root(), "categoriesSheet"));
            m_page.settle();
            if (session == 1)
                m_page.shot("class-room-picker");
            m_page.click(shownItemsNamed(m_page.root(), "categoryRow").at(session));
            QTRY_VERIFY(!PageHarness::item(m_page.root(), "categoriesSheet"));
            if (session == 0) {
                // The button has to lie within the visible part of the body for the mouse click to
                // reach it.
                scrollTo("classFormBody", item("newSession"));
                m_page.click(item("newSession"));
                QTRY_COMPARE(shownNamed("sessionCard").size(), 1);
            }
        }
        m_page.settle();
        m_page.shot("class-form-cards");
        scrollTo("classFormBody", item("saveClass"));
        m_page.click(item("saveClass"));
        QVERIFY(reached("homePageTeacher"));
        const QJsonObject body = f.requestsTo("teacher/active_classes/create").last().toObject();
        const QString sent = body.value("body").toString();
        // The form body may arrive percent-encoded, with %5B and %5D for the square brackets, or
        // plain, so either spelling is accepted. Session 0 must carry room 51 and session 1 room
        // 52, which shows that the row left in the editor is sent too.
        QVERIFY(sent.contains("session%5B0%5D%5Broom_id%5D=51") || sent.contains("session[0][room_id]=51"));
        QVERIFY(sent.contains("session%5B1%5D%5Broom_id%5D=52") || sent.contains("session[1][room_id]=52"));
        QVERIFY(Router::instance().toNamed(routes::seeAllTeacher,
                                           {{"title", QStringLiteral("Active Class")}, {"isCourseActive", true}}));
        auto *home = ControllerRegistry::instance().findOrNull<HomeTeacherController>();
        QTRY_VERIFY(home && home->allActiveCoursesModel()->count() > 0);
        // The new class is expected at the top of the list.
        QCOMPARE(home->allActiveCoursesModel()->get(0).value("name").toString(), QStringLiteral("Two days"));
    }

    void editsAClassAndDeletesASavedSession()
    {
        start();
        openForm({false, 401});
        // Saved sessions come up as cards, so class 401 shows two and no open editor.
        QTRY_COMPARE(shownNamed("sessionCard").size(), 2);
        QVERIFY(!shown(item("sessionEditor")));
        QCOMPARE(classes()->className(),
                 en() ? QStringLiteral("Evening revision class") : QString::fromUtf8("حصة المراجعة المسائية"));
        m_page.verifyNamedControls();
        m_page.shot("class-form-edit");

        // The edit sheet shows the row's values; closing it leaves the row.
        m_page.click(PageHarness::item(shownNamed("sessionCard").at(1), "sessionCardEdit"));
        QTRY_VERIFY(PageHarness::item(m_page.root(), "editSessionSheet"));
        m_page.settle();
        // While the sheet is open the controller's own dates hold the values of the edited row,
        // here the second session at 12:30.
        QCOMPARE(classes()->startDate().time(), QTime(12, 30));
        // The sheet offers the session editor without its Delete; a saved session is deleted from
        // its card.
        QVERIFY(!shown(PageHarness::item(m_page.root(), "sessionEditorDelete")));
        m_page.verifyNamedControls();
        m_page.shot("class-edit-sheet");
        m_page.press(Qt::Key_Escape);
        QTRY_VERIFY(!PageHarness::item(m_page.root(), "editSessionSheet"));
        // Closing clears the values being edited, so the room is back to 0, while the row itself
        // keeps its 12:30 start.
        QCOMPARE(classes()->roomID(), 0);
        QCOMPARE(classes()->sessionRows().at(1).from->time(), QTime(12, 30));

        m_page.click(PageHarness::item(shownNamed("sessionCard").at(0), "sessionCardClose"));
        QTRY_VERIFY(PageHarness::item(m_page.root(), "deleteConformation"));
        m_page.settle();
        // The button is looked up inside the dialog, so another primaryButton elsewhere in the
        // window cannot be clicked by mistake.
        m_page.click(PageHarness::item(PageHarness::item(m_page.root(), "deleteConformation"), "primaryButton"));
        QTRY_COMPARE(shownNamed("sessionCard").size(), 1);
        // Comparing the whole list also catches a second request: exactly one delete may be sent,
        // for the first session's id.
        QCOMPARE(f.queriesOf("teacher/active_classes/session/delete"), QStringList{"session_id=4011"});
    }

    void titlesTheDetails_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::newRow("from the list") << true;
        QTest::newRow("from the home") << false;
    }
    void titlesTheDetails()
    {
        QFETCH(bool, fromList);
        start();
        openDetails(401, fromList);
        // Only the title reached from the list is translated. From the home it reads "Active Class
        // #401" in Arabic too.
        QCOMPARE(titleText(), fromList ? translate("Active Class") + " #401" : QStringLiteral("Active Class #401"));
        QVERIFY(shown(item(fromList ? "classDetailsCrumbs" : "classDetailsBar")));
        QCOMPARE(shownNamed("classSession").size(), 2);
        // On a QML Image status 1 is Ready, so the code has been loaded and not merely requested.
        QTRY_COMPARE(item("classQr")->property("status").toInt(), 1);
        m_page.verifyNamedControls();
        // One share per tap.
        int shares = 0;
        ShareLayer::instance().setSharer([&shares](const QString &, const QString &) { ++shares; });
        m_page.click(item("shareClass"));
        // The sharer holds a reference to the local counter, so it is removed before the
        // comparison, which returns from the function at once if it fails.
        ShareLayer::instance().setSharer({});
        QCOMPARE(shares, 1);
        if (fromList)
            m_page.shot("class-details");
    }

    void opensTheMembers()
    {
        start();
        openDetails(401, true);
        m_page.click(item("classMembers"));
        QVERIFY(reached("activeClassMembersPage"));
        m_page.settle();
        QCOMPARE(shownNamed("memberRow").size(), 3);
        // Members are numbered from 1 in the order of the list, and the number is part of the
        // name's text.
        QCOMPARE(item("memberName")->property("text").toString(), QStringLiteral("1) Sara Al-Ali"));
        QVERIFY(!shown(item("noMembers")));
        m_page.verifyNamedControls();
        m_page.shot("class-members");

        // The second session has no members while the class has.
        m_page.press(Qt::Key_Escape);
        QVERIFY(reached("activeClassDetailsPage"));
        // Coming back may load the details again, so the session rows are touched only after
        // loading has ended.
        QVERIFY(loaded());
        scrollTo("classDetailsBody", shownNamed("classSession").at(1));
        m_page.click(shownNamed("classSession").at(1));
        QVERIFY(reached("activeClassMembersPage"));
        m_page.settle();
        QVERIFY(shown(item("noMembers")));
        // Sessions are numbered from 1 in the title, so the row at index 1 reads as session 2.
        QCOMPARE(titleText(), translate("Session") + " 2");
        m_page.verifyNamedControls();
        m_page.shot("class-members-empty");
    }

    void showsAClassWithoutSessions()
    {
        start();
        openDetails(402, false);
        // No session rows are shown, yet the entry to the class's members stays available.
        QCOMPARE(shownNamed("classSession").size(), 0);
        QVERIFY(shown(item("classMembers")));
    }

private:
    QString pageTitle() const { return titleText(); }
};

QTEST_MAIN(TestActiveClassPage)
#include "tst_activeclasspage.moc"
