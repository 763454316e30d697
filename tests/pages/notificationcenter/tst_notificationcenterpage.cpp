#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "teacher/billing/notifications/NotificationTeacherController.h"

#include <QQuickItem>
#include <QUrlQuery>
#include <QtTest>
#include <algorithm>

// The notification center in the root view, pushed from the teacher home,
// against the stand-in's demo teacher (201): courses "Algebra (Grade 10)" (12),
// "Physics (Term 2) (A)" (7) and "Chemistry Basics" (15), students Sara Khaled
// (40), one without a first name (41) and محمد العلي (42).
class TestNotificationCenterPage : public TeacherHomeTest
{
    Q_OBJECT

    QQuickItem *in(const QString &parent, const QString &name) const { return PageHarness::item(item(parent), name); }
    NotificationTeacherController *c() const
    {
        return ControllerRegistry::instance().findOrNull<NotificationTeacherController>();
    }
    QQuickItem *sheet() const { return PageHarness::item(m_page.root(), "multiSelectSheet"); }
    QList<QQuickItem *> sheetRows() const { return shownItemsNamed(m_page.root(), "multiSelectRow"); }
    // The teacher home, then the notification center over it, its targets loaded.
    void open()
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::notificationCenter));
        QVERIFY(reached("notificationCenterPage"));
        QTRY_VERIFY(c() && !c()->targetsLoading() && c()->targets().courses.size() == 3);
        m_page.settle();
    }
    // The level's sheet from its selector, the rows at `positions` ticked, then "Save".
    void choose(const QString &selector, const QList<int> &positions, const QString &shot = {})
    {
        openSheet(selector);
        for (int at : positions)
            m_page.click(sheetRows().at(at));
        if (!shot.isEmpty()) {
            m_page.verifyNamedControls();
            m_page.shot(shot);
        }
        m_page.click(PageHarness::item(m_page.root(), "multiSelectConfirm"));
        QTRY_VERIFY(!sheet());
    }
    // The selector's sheet, once the column has laid out the selectors just shown.
    void openSheet(const QString &selector)
    {
        m_page.settle();
        m_page.click(in(selector, "selectorFrame"));
        QTRY_VERIFY(sheet());
        QCOMPARE(text(PageHarness::item(sheet(), "multiSelectTitle")), text(in(selector, "selectorTitle")));
        m_page.settle();
    }
    QString selectorText(const QString &selector) const { return text(in(selector, "selectorText")); }
    void type(const QString &field, const QString &value)
    {
        QQuickItem *input = in(field, field == QLatin1String("bodyField") ? "fieldArea" : "fieldInput");
        input->forceActiveFocus();
        m_page.type(value);
    }
    // The form scrolled so that `target` shows near its top.
    void scrollTo(QQuickItem *target)
    {
        QQuickItem *flick = item("notificationBody");
        const QPointF at = target->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        const qreal most = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::clamp(at.y() - 40, 0.0, most));
        m_page.settle();
    }
    void send()
    {
        scrollTo(item("sendButton"));
        m_page.click(item("sendButton"));
    }
    QStringList sentKeys()
    {
        QStringList out;
        const QJsonArray all = f.requestsTo("teacher/notifications/create");
        if (all.isEmpty())
            return out;
        for (const auto &[key, value] :
             QUrlQuery(all.last().toObject().value("body").toString()).queryItems(QUrl::FullyDecoded))
            out << key + QLatin1Char('=') + value;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init() { QVERIFY(beginAtHome()); }
    void cleanup() { end(); }

    // Two levels chosen through their sheets, the texts typed, "Send": the body
    // in its order, back on the home page with the server's message in green.
    void choosesTwoLevelsAndSends()
    {
        open();
        QCOMPARE(text(item("targetGroupHeading")), translate("Target group"));
        for (const char *selector : {"courseSelector", "subCourseSelector", "lectureSelector", "studentSelector"})
            QVERIFY(!shown(item(selector)));
        m_page.verifyNamedControls();
        m_page.shot("notification-center-empty");

        m_page.click(item("courseTick"));
        QTRY_VERIFY(shown(item("courseSelector")));
        QCOMPARE(selectorText("courseSelector"), translate("Course Name"));
        m_page.click(item("studentTick"));
        QTRY_VERIFY(shown(item("studentSelector")));
        QCOMPARE(selectorText("studentSelector"), translate("Student Name"));

        choose("courseSelector", {0, 1}, "notification-course-sheet");
        const QString courses = en() ? QStringLiteral("Algebra (Grade 10)  /  Physics (Term 2) (A)")
                                     : QString::fromUtf8("الجبر (الصف العاشر)  /  الفيزياء (الفصل الثاني) (أ)");
        QCOMPARE(c()->courseNames(), courses);
        // Longer than 35 characters: its first 35 and "...".
        QVERIFY(courses.size() > 35);
        QCOMPARE(selectorText("courseSelector"), courses.left(35) + QStringLiteral("..."));
        choose("studentSelector", {1});
        // The student without a first name: a blank and the last name.
        QCOMPARE(selectorText("studentSelector"), QStringLiteral(" Nasser"));

        type("titleField", QStringLiteral("Exam"));
        type("bodyField", QStringLiteral("Bring your notes"));
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("notification-center");

        send();
        QVERIFY(reached("homePageTeacher"));
        QCOMPARE(Router::instance().depth(), 1);
        QCOMPARE(sentKeys(), (QStringList{"title=Exam", "body=Bring your notes", "course_ids[0]=12", "course_ids[1]=7",
                                          "student_ids[0]=41"}));
        QCOMPARE(f.shown(), QStringList{en() ? QStringLiteral("The notification was sent")
                                             : QString::fromUtf8("تم إرسال الإشعار")});
        QVERIFY(!Overlay::instance().barIsError());
        QVERIFY(!Overlay::instance().loading());
    }

    // The last choice is ticked again in the sheet while the level stays ticked;
    // an untick clears it with its summary, and an empty confirm shows the hint.
    void sheetsKeepTheLastChoiceWhileTicked()
    {
        open();
        m_page.click(item("lectureTick"));
        QTRY_VERIFY(shown(item("lectureSelector")));
        choose("lectureSelector", {2});
        QCOMPARE(selectorText("lectureSelector"), en() ? QStringLiteral("Optics") : QString::fromUtf8("البصريات"));
        openSheet("lectureSelector");
        QCOMPARE(sheetRows().size(), 3);
        QVERIFY(!sheetRows().at(0)->property("checked").toBool());
        QVERIFY(sheetRows().at(2)->property("checked").toBool());
        // Unticked in the sheet and saved: nothing chosen, the hint again.
        m_page.click(sheetRows().at(2));
        m_page.click(PageHarness::item(m_page.root(), "multiSelectConfirm"));
        QTRY_VERIFY(!sheet());
        QCOMPARE(selectorText("lectureSelector"), translate("Lecture Name"));
        QVERIFY(c()->classIds().isEmpty());

        choose("lectureSelector", {0});
        m_page.click(item("lectureTick"));
        QTRY_VERIFY(!shown(item("lectureSelector")));
        m_page.click(item("lectureTick"));
        QTRY_VERIFY(shown(item("lectureSelector")));
        QCOMPARE(selectorText("lectureSelector"), translate("Lecture Name"));
        openSheet("lectureSelector");
        for (QQuickItem *row : sheetRows())
            QVERIFY(!row->property("checked").toBool());
    }

    // An empty title and body: nothing sent, the fields' messages shown.
    void emptyFieldsShowTheirMessages()
    {
        open();
        send();
        QTRY_VERIFY(shown(in("titleField", "fieldError")));
        QCOMPARE(text(in("titleField", "fieldError")), Validator::validateValue(translate("Title "), ""));
        QCOMPARE(text(in("bodyField", "fieldError")), Validator::validateValue(translate("Body "), ""));
        QVERIFY(f.requestsTo("teacher/notifications/create").isEmpty());
        QVERIFY(reached("notificationCenterPage"));
        m_page.settle();
        m_page.shot("notification-center-required");
    }

    // A refusal: the page and its texts stay, the overlay is gone, the message shows in red.
    void aRefusalKeepsThePage()
    {
        open();
        QVERIFY(f.script("teacher/notifications/create", QJsonObject{{"success", false}, {"message", "Not now"}}));
        type("titleField", QStringLiteral("Exam"));
        type("bodyField", QStringLiteral("Soon"));
        send();
        QTRY_COMPARE(f.shown(), QStringList{"Not now"});
        QTRY_VERIFY(!Overlay::instance().loading());
        QVERIFY(reached("notificationCenterPage"));
        QCOMPARE(Router::instance().depth(), 2);
        QCOMPARE(c()->titleController(), QStringLiteral("Exam"));
        QVERIFY(Overlay::instance().barIsError());
    }

    // The bar's back arrow puts the teacher home in place of the whole stack.
    void theArrowGoesBackHome()
    {
        open();
        m_page.click(in("notificationAppbar", "backArrow"));
        QVERIFY(reached("homePageTeacher"));
        QCOMPARE(Router::instance().depth(), 1);
        QCOMPARE(Router::instance().current(), QString(routes::homePageTeacher));
    }

    // The loading view while the targets come; a failed load is told once and leaves the form.
    void loadingThenAFailure()
    {
        QVERIFY(f.failAlways("teacher/notifications/lists", QJsonObject{{"drop", true}}));
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::notificationCenter));
        QVERIFY(reached("notificationCenterPage"));
        QTRY_VERIFY(c() && !c()->targetsLoading());
        QTRY_COMPARE(f.shown().size(), 1);
        QVERIFY(shown(item("notificationBody")));
        QVERIFY(!shown(item("notificationLoading")));
        m_page.click(item("courseTick"));
        openSheet("courseSelector");
        QCOMPARE(sheetRows().size(), 0);
    }
};

QTEST_MAIN(TestNotificationCenterPage)
#include "tst_notificationcenterpage.moc"
