/*
 * Drives the term and lecture forms by routing to a page, waiting until it is reached, clicking or
 * setting values, and then reading back both the QML items and the controller behind them. One
 * server start serves the whole run, while each test and each data row gets its own begin and end.
 * Both forms are read and written through the same form() accessor, and the course tree controller
 * shows whether a saved lecture arrived. Pages load asynchronously, so a reached() or QTRY wait
 * has to come before the plain checks that rely on it.
 */
#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/forms/NewCourseController.h"

#include <QQuickItem>
#include <QtTest>

// The term and lecture forms in the root view against the stand-in's demo
// teacher (201): "New Term" on course 3001 opens the term form, a date is taken
// from the wheels, the service mode shows the editors; the lecture form new and
// filled for an edit.
class TestSubFormsPage : public TeacherHomeTest
{
    Q_OBJECT

    // The body scrolled so that `name` shows near its top.
    void scrollTo(const QString &name)
    {
        QQuickItem *body = item("subCourseFormBody");
        QQuickItem *target = item(name);
        // Mapping into the Flickable's contentItem gives a position that doesn't depend on the
        // current scroll, so the result can be used directly as contentY. A target at y 300
        // scrolls to 260; one at y 25 stays at 0 instead of going negative.
        const QPointF at = target->mapToItem(body->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        body->setProperty("contentY", std::max(0.0, at.y() - 40));
        m_page.settle();
    }
    QString courseName() const
    {
        return en() ? QStringLiteral("Algebra (Grade 12) 2024") : QString::fromUtf8("الجبر (الصف الثاني عشر) 2024");
    }
    QVariantMap lectureArguments(bool isNew) const
    {
        QVariantMap a{{"courseName", courseName()},
                      {"subCourseName", en() ? QStringLiteral("First Term") : QString::fromUtf8("الفصل الأول")},
                      {"subCourseId", 30011},
                      {"isNew", isNew}};
        // Only an edit carries the record. With isNew true the key is absent altogether, not
        // present and empty.
        if (!isNew)
            a.insert("lectureData", QVariantMap{{"id", 300112},
                                                {"sub_course_id", 30011},
                                                {"name", QVariantMap{{"en", "Quadratic equations"},
                                                                     {"ar", QString::fromUtf8("المعادلات التربيعية")}}},
                                                {"price", "2"}});
        return a;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        putDrawer();
    }
    void cleanup() { end(); }

    void newTermFromTheCoursePage()
    {
        start();
        // Read once, so the day wheel check and the expected picked date below start from the same
        // day.
        const QDate today = QDate::currentDate();
        QVERIFY(Router::instance().toNamed(routes::detailsCourse, {{"id", 3001}}));
        QVERIFY(reached("detailsCoursePage"));
        auto *tree = ControllerRegistry::instance().findOrNull<CourseTeacherController>();
        // The controller is looked up once, before this wait: the retry polls isLoading() again
        // but never repeats the lookup, so a null pointer fails here.
        QTRY_VERIFY(tree && !tree->isLoading());
        m_page.settle();
        m_page.click(item("newTermButton"));
        QVERIFY(reached("newSubCoursePage"));
        m_page.settle();
        QCOMPARE(pageState()->property("title").toString(), translate("New Term"));
        QCOMPARE(pageState()->property("crumbLabels").toStringList().last(), translate("New Term"));
        QVERIFY(shown(item("serviceBox")));
        QVERIFY(!shown(item("termDescriptionEnEditor")));
        m_page.verifyNamedControls();
        QCOMPARE(readingSideFaults(page(), "fieldLabel"), QStringList());
        m_page.shot("term-form-new");

        // The wheels open at today; moving them changes nothing, OK takes the shown day.
        scrollTo("startDateField");
        m_page.click(PageHarness::item(item("startDateField"), "fieldPicker"));
        // Found as a plain QObject, since a popup is not a QQuickItem. The same pointer is polled
        // again for the end date, so this test relies on the wheels object outliving its first
        // closing.
        QObject *wheels = PageHarness::object(m_page.root(), QStringLiteral("dateWheels"));
        QVERIFY(wheels);
        QTRY_VERIFY(wheels->property("opened").toBool());
        QObject *days = PageHarness::object(m_page.root(), QStringLiteral("dayWheel"));
        QObject *years = PageHarness::object(m_page.root(), QStringLiteral("yearWheel"));
        QVERIFY(days && years);
        QCOMPARE(days->property("shownText").toString(), QString::number(today.day()));
        // One year back to one hundred ahead.
        QCOMPARE(years->property("count").toInt(), 102);
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("date-wheels");
        years->setProperty("currentIndex", years->property("currentIndex").toInt() + 1);
        // Still empty after the year wheel moved: the field is written by OK, not by the wheels
        // themselves.
        QCOMPARE(form()->startDateController(), QString());
        const QDate next = today.addYears(1);
        m_page.click(qobject_cast<QQuickItem *>(PageHarness::object(m_page.root(), QStringLiteral("wheelsOk"))));
        // Month and day have no leading zeros, as in 2025/5/3. From 29 February, addYears(1) gives
        // 28 February, so that is the day expected then.
        QTRY_COMPARE(form()->startDateController(),
                     QStringLiteral("%1/%2/%3").arg(next.year()).arg(next.month()).arg(next.day()));
        // Waits for visible rather than opened, because a popup stays visible while its exit
        // transition runs and could still take the next click.
        QTRY_VERIFY(!wheels->property("visible").toBool());
        // Cancel answers nothing.
        scrollTo("endDateField");
        m_page.click(PageHarness::item(item("endDateField"), "fieldPicker"));
        QTRY_VERIFY(wheels->property("opened").toBool());
        m_page.click(qobject_cast<QQuickItem *>(PageHarness::object(m_page.root(), QStringLiteral("wheelsCancel"))));
        QTRY_VERIFY(!wheels->property("visible").toBool());
        // The start date was accepted just before, so an empty end date also shows that the
        // earlier choice did not carry over to this field.
        QCOMPARE(form()->endDateController(), QString());

        // A service: the descriptions instead of attendance and dates.
        scrollTo("serviceBox");
        m_page.click(item("serviceBox"));
        // The one wait for the switch to service mode; the checks after it read the state at once
        // and depend on this order.
        QTRY_VERIFY(shown(item("termDescriptionEnEditor")));
        QVERIFY(!shown(item("startDateField")));
        QVERIFY(!shown(item("termAttendanceBox")));
        QCOMPARE(PageHarness::item(item("termPriceField"), "fieldLabel")->property("text").toString(),
                 translate("Price Without Course"));
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("term-form-service");
    }

    void editTermIsFilled()
    {
        start();
        QVERIFY(Router::instance().toNamed(
            routes::newSubCourse,
            {{"courseName", courseName()},
             {"courseId", 3001},
             {"isNew", false},
             {"subCoursesData",
              QVariantMap{{"id", 30011},
                          {"name", QVariantMap{{"en", "First Term"}, {"ar", QString::fromUtf8("الفصل الأول")}}},
                          {"course_id", 3001},
                          {"price", "6"},
                          {"price_after_discount", "4.5"},
                          {"has_attendance", 1},
                          {"attendance_price", "1"},
                          {"is_online", true},
                          {"start_date", "2024-05-03 00:00:00"},
                          {"end_date", "2024-09-30 00:00:00"}}}}));
        QVERIFY(reached("newSubCoursePage"));
        // The record's "2024-05-03 00:00:00" loses its time and its leading zeros, giving the same
        // format that the wheels write.
        QTRY_COMPARE(form()->startDateController(), QString("2024/5/3"));
        m_page.settle();
        QCOMPARE(pageState()->property("title").toString(), translate("Edit Term"));
        QVERIFY(!shown(item("serviceBox")));
        // Shown because the record has has_attendance 1.
        QVERIFY(shown(item("termAttendancePriceField")));
        QCOMPARE(PageHarness::item(item("termNameEnField"), "fieldInput")->property("text").toString(),
                 QString("First Term"));
        m_page.verifyNamedControls();
        m_page.shot("term-form-edit");
    }

    // The term page's "+" opens the lecture form; a saved lecture shows last on the term page.
    void newLectureFromTheTermPage()
    {
        start();
        // The route arguments name only the term, so the course it belongs to is set in the shared
        // constants before navigating.
        constans().setTeacherCourseId(3001);
        QVERIFY(Router::instance().toNamed(routes::detailsSubCourse, {{"id", 30011}}));
        QVERIFY(reached("detailsSubCoursePage"));
        auto *tree = ControllerRegistry::instance().findOrNull<CourseTeacherController>();
        QTRY_VERIFY(tree && !tree->isLoading());
        m_page.settle();
        // Taken after loading has ended; a count read earlier could be too low and break the
        // before + 1 comparison.
        const int before = int(tree->lecturesIds().size());
        m_page.click(item("newLectureButton"));
        QVERIFY(reached("newLecturePage"));
        QCOMPARE(Router::instance().arguments().value("subCourseId").toInt(), 30011);
        // Name and price are set on the controller, not typed, so this test covers saving and not
        // the input fields.
        form()->setSubNameEnController("Matrices");
        form()->setPriceController("1.5");
        m_page.click(item("saveLecture"));
        QVERIFY(reached("detailsSubCoursePage"));
        // The page can be reached before the new lecture is in the tree, hence the retry. It also
        // has to precede last(), which needs a non-empty list.
        QTRY_COMPARE(int(tree->lecturesIds().size()), before + 1);
        const auto lectures = tree->subCourseDetailsModel().lectures.value_or(QList<models::teacher::Lectures>());
        QCOMPARE(lectures.last().name.en.value_or(QString()), QString("Matrices"));
    }

    void lectureForm_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::newRow("new") << true;
        QTest::newRow("edit") << false;
    }
    void lectureForm()
    {
        QFETCH(bool, isNew);
        start();
        QVERIFY(Router::instance().toNamed(routes::newLectureCourse, lectureArguments(isNew)));
        QVERIFY(reached("newLecturePage"));
        m_page.settle();
        QCOMPARE(pageState()->property("title").toString(), translate(isNew ? "New Lecture" : "Edit Lecture"));
        // Unlike the title, the last crumb reads "New Lecture" for an edit too.
        QCOMPARE(pageState()->property("crumbLabels").toStringList().last(), translate("New Lecture"));
        QCOMPARE(PageHarness::item(item("lectureNameEnField"), "fieldInput")->property("text").toString(),
                 isNew ? QString() : QString("Quadratic equations"));
        // Saving with both names empty must leave the form open with an error under each. The edit
        // row skips this, as its names are filled.
        if (isNew) {
            m_page.click(item("saveLecture"));
            QTRY_VERIFY(shown(PageHarness::item(item("lectureNameEnField"), "fieldError")));
            QVERIFY(shown(PageHarness::item(item("lectureNameArField"), "fieldError")));
        }
        m_page.settle();
        m_page.verifyNamedControls();
        QCOMPARE(readingSideFaults(page(), "fieldLabel"), QStringList());
        m_page.shot(isNew ? "lecture-form-new" : "lecture-form-edit");
    }
};

QTEST_MAIN(TestSubFormsPage)
#include "tst_subformspage.moc"
