/*
 * Drives the course form inside the whole app view and checks it from three sides: the drawn items
 * found by object name, the controllers behind them, and the requests the test server received. A
 * test signs a teacher in, shows the app, waits for the home page and then reaches the form or a
 * sheet by a click, a route or a direct call. That order matters, because each later step looks
 * for items or controllers that the earlier one brings up. The server and the temporary directory
 * serve all tests, while init() and cleanup() begin and end the app state around each.
 */
#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Language.h"
#include "core/utils/RichText.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "core/widgets/shared/AppFonts.h"
#include "teacher/course/forms/CategoriesSheet.h"
#include "teacher/course/forms/NewCourseController.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/activeclass/ActiveClassController.h"

#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

// The course form in the root view against the stand-in's demo teacher (201):
// reached from the list's add button and from the empty start page of teacher
// 202, saved in the background into the list, opened filled for an edit with
// the institute sheet over it, and the sheet listing the class form's rooms.
class TestCourseFormPage : public TeacherHomeTest
{
    Q_OBJECT
    QTemporaryDir files;

    // Paints the cover at run time, so the test depends on no picture beside it. The name is
    // fixed, so a second call writes over the first file and returns the same path.
    QString picture()
    {
        const QString path = files.filePath(QStringLiteral("cover.png"));
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor(0x43, 0x5D, 0xA5));
        image.save(path, "PNG");
        return path;
    }
    // Makes a file that is a video by name alone: 2048 bytes of the letter v. The local QFile
    // closes when the function returns, so the bytes are on disk before a caller uses the path.
    // The space in the name is meant to survive as far as the introName check.
    QString video()
    {
        const QString path = files.filePath(QStringLiteral("roots intro.mp4"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(2048, 'v'));
        return path;
    }
    // A field's input, found inside the field.
    QQuickItem *input(const QString &field) const { return PageHarness::item(item(field), "fieldInput"); }
    // Adds to what the field already holds, since nothing is cleared first. type() is given no
    // item, so the input needs the active focus before the text is sent.
    void typeInto(const QString &field, const QString &text)
    {
        QQuickItem *i = input(field);
        QVERIFY(i);
        i->forceActiveFocus();
        m_page.type(text);
    }
    // The body scrolled so that `name` shows near its top.
    void scrollTo(const QString &name)
    {
        // The target is mapped into the flickable's content item, not the window, so the result
        // does not depend on how far the body is scrolled already. With a 40 pixel margin a target
        // at 300 gives 260, and one at 25 would give -15 and is held at 0.
        QQuickItem *body = item("courseFormBody");
        QQuickItem *target = item(name);
        const QPointF at = target->mapToItem(body->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        body->setProperty("contentY", std::max(0.0, at.y() - 40));
        m_page.settle();
    }
    // The course handed to the edit form as a route argument. The edit test leans on several
    // values: a price above zero shows the discount row, has_attendance 1 shows the attendance
    // price, and category ids 21 and 31 are what the sheet later changes.
    QVariantMap course() const
    {
        // Built on each call because the address depends on the running server, which then serves
        // the cover itself.
        const QString image = f.server.restRoot() + QStringLiteral("pictures/course/3001.png");
        return QVariantMap{
            {"id", 3001},
            {"name",
             QVariantMap{{"en", "Algebra (Grade 12) 2024"}, {"ar", QString::fromUtf8("الجبر (الصف الثاني عشر) 2024")}}},
            {"description",
             QVariantMap{{"en", "<p>Equations, <b>functions</b> and graphs.</p><ul><li>Weekly quizzes</li></ul>"},
                         {"ar", QString::fromUtf8("<p>المعادلات و<b>الدوال</b> والرسوم البيانية.</p>")}}},
            {"second_category_id", 21},
            {"third_category_id", 31},
            {"price", "10"},
            {"price_after_discount", "7.5"},
            {"has_attendance", 1},
            {"attendance_price", "2"},
            {"intro_video", "https://cdn.example/intro/algebra-intro.mp4"},
            {"whatsapp_link", "https://chat.whatsapp.com/algebra"},
            {"media", QVariantList{QVariantMap{{"id", 1}, {"name", "cover"}, {"url", image}}}},
        };
    }

private Q_SLOTS:
    // When a check fails here, Qt Test runs none of the test functions, so they can take the
    // server and the directory for granted.
    void initTestCase()
    {
        QVERIFY(f.startServer());
        QVERIFY(files.isValid());
    }
    void init()
    {
        QVERIFY(begin());
        putDrawer();
    }
    void cleanup()
    {
        // The picker is a singleton, and an answer set by one test would outlive it. Clearing it
        // here also covers a test that stopped at a failed check, since cleanup() still runs then.
        ImagePicker::instance().setAnswer({});
        end();
    }

    // The list's add button opens the new form; a free price hides the discount
    // and attendance rows; Save hands the course to the background, the form
    // closes at once and the list shows the course once it is saved.
    void newCourseFromTheListReachesIt()
    {
        signInTeacher();
        f.storage().saveToDisk("myId", 201);
        QVERIFY(showApp());
        // The root view registers the machine's connectivity; the background save asks the test's.
        f.useStandIn();
        QVERIFY(toHome());
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(
            Router::instance().toNamed(routes::seeAllTeacher, {{"title", "My Courses"}, {"isCourseActive", false}}));
        QVERIFY(reached("seeAllTeacherPage"));
        // The null test comes first, so that the wait can start while home() has nothing to return
        // yet.
        QTRY_VERIFY(home() && !home()->isLoading());
        m_page.click(item("seeAllAddButton"));
        QVERIFY(reached("newCoursePage"));
        QTRY_VERIFY(pageState()->property("isReady").toBool());
        // The list holds one empty entry: a single request was made and it had no query, as a new
        // course has no id to send. The edit test expects course_id=3001 at this point.
        QCOMPARE(f.queriesOf("teacher/current_categories"), QStringList{""});
        m_page.settle();
        QVERIFY(!shown(item("courseFormCover")));
        m_page.verifyNamedControls();
        QCOMPARE(pageState()->property("title").toString(), translate("New courses"));
        m_page.shot("course-form-new");
        // The helper returns the labels it objects to, so a failure prints them instead of a bare
        // false.
        QCOMPARE(readingSideFaults(page(), "fieldLabel"), QStringList());

        // "0" makes the course free: the discount and attendance rows go.
        typeInto("priceField", "0");
        QTRY_VERIFY(!shown(item("discountField")));
        QVERIFY(!shown(item("attendanceBox")));
        QCOMPARE(form()->priceController(), QString("0"));
        typeInto("priceField", "5");
        QTRY_VERIFY(shown(item("discountField")));
        // The 5 lands behind the 0 that is still in the field, which gives "05". That is no longer
        // a free price, so the discount row is back.
        QCOMPARE(form()->priceController(), QString("05"));

        // The editor's toolbar on a bold word.
        scrollTo("descriptionEnLabel");
        QQuickItem *editor = item("descriptionEnEditor");
        QQuickItem *area = PageHarness::item(editor, "editorArea");
        area->forceActiveFocus();
        m_page.type("Roots and powers");
        // Characters 0 to 4 are selected, the word "Roots". The editor area is a QML item without
        // a C++ type here, so its select method is called by name.
        QMetaObject::invokeMethod(area, "select", Q_ARG(int, 0), Q_ARG(int, 5));
        m_page.click(PageHarness::item(editor, "bold"));
        // The controller's html is read rather than the toolbar's state, which proves that the
        // format reached the text that will be saved. Bold appears there as a font weight of 700,
        // not as a tag.
        QTRY_VERIFY(form()->descriptionEnEditor()->html().contains("font-weight:700"));
        m_page.click(PageHarness::item(editor, "bulletedList"));
        QTRY_VERIFY(form()->descriptionEnEditor()->html().contains("<ul"));
        m_page.shot("rich-text-editor", PageHarness::sceneRect(editor).toRect().adjusted(-8, -8, 8, 8));
        // The keyboard: Return on a focused toolbar button acts on the selection; Tab leaves the box.
        PageHarness::item(editor, "italic")->forceActiveFocus(Qt::TabFocusReason);
        m_page.press(Qt::Key_Return);
        QTRY_VERIFY(form()->descriptionEnEditor()->html().contains("font-style:italic"));
        area->forceActiveFocus(Qt::TabFocusReason);
        m_page.press(Qt::Key_Tab);
        QTRY_VERIFY(!area->hasActiveFocus());
        // Focus could move on and still leave a tab character in the text, so the text is checked
        // as well.
        QVERIFY(!form()->descriptionEnEditor()->html().contains(QLatin1Char('\t')));

        // The rest, then Save.
        form()->setNameEnController("Roots and powers");
        // Replaces the "05" left by the typing above. From here on the controller is filled
        // directly, because the typing itself has been tested.
        form()->setPriceController("5");
        // Each category consists of a shown name and an id, set separately. The name follows the
        // language of the run, while the ids 21 and 31 are the same in both.
        form()->setInstituteController(en() ? "Mathematics" : QString::fromUtf8("الرياضيات"));
        form()->setSecondCategoryId(21);
        form()->setSpecialtyController(en() ? "Algebra" : QString::fromUtf8("الجبر"));
        form()->setThirdCategoryId(31);
        const QString cover = picture();
        // The answer has to be in place before the click that asks for it. The lambda keeps its
        // own copy of the path, so it does not depend on this function's variable.
        ImagePicker::instance().setAnswer([cover] { return cover; });
        scrollTo("courseImage");
        m_page.click(item("courseImage"));
        QTRY_COMPARE(form()->image(), cover);
        const QString intro = video();
        // One picker answers for the cover and for the video. The wait for image() above must
        // therefore finish before the answer changes, or the cover could receive the video's path.
        ImagePicker::instance().setAnswer([intro] { return intro; });
        scrollTo("introArea");
        m_page.click(item("introArea"));
        QTRY_COMPARE(form()->intro(), intro);
        m_page.settle();
        // The area shows the file name without its directory, although intro() holds the full
        // path.
        QCOMPARE(PageHarness::item(item("introArea"), "introName")->property("text").toString(),
                 QString("roots intro.mp4"));
        m_page.shot("course-form-intro");
        m_page.click(item("saveCourse"));
        QVERIFY(reached("seeAllTeacherPage"));
        // The list page is reached first and the request awaited after it, which is the order of a
        // save in the background. The longer limit leaves room for the picture and the video.
        QTRY_VERIFY_WITH_TIMEOUT(f.requestsTo("teacher/courses/create").size() == 1, 15000);
        // Index 0 asks for more than presence: the new course must stand first in the list. A
        // course that is missing gives -1 and keeps the wait going.
        QTRY_VERIFY_WITH_TIMEOUT(home()->allCourses().indexOf([](const auto &c) {
            return c.name.en == QStringLiteral("Roots and powers");
        }) == 0,
                                 15000);
    }

    // An empty home's course heading opens the new form.
    void emptyStartPageOpensTheForm()
    {
        f.signIn(QStringLiteral("teacher-token-202"), 2);
        QVERIFY(showApp());
        QVERIFY(toHome());
        QVERIFY(reached("homePageTeacher"));
        // A home that has not begun to load is not loading either. Waiting for its request first
        // keeps the next line from passing too early.
        QTRY_VERIFY(home() && f.requestsTo("teacher/home").size() > 0);
        QTRY_VERIFY(!home()->isLoading());
        m_page.settle();
        QQuickItem *link = PageHarness::item(item("coursesHeading"), "link");
        QTRY_VERIFY(shown(link));
        m_page.click(link);
        QVERIFY(reached("newCoursePage"));
        // A single true stands for a new course. The edit test passes false followed by the course
        // map.
        QCOMPARE(Router::instance().arguments().value("arguments").toList(), QVariantList{true});
    }

    // The edit form opens filled from its arguments; the institute sheet lists
    // the course's institutes, its names set by their script, and a tap writes one.
    void editFormWithTheInstituteSheet()
    {
        signInTeacher();
        QVERIFY(showApp());
        QVERIFY(toHome());
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::newCourse, {{"arguments", QVariantList{false, course()}}}));
        QVERIFY(reached("newCoursePage"));
        // The form becomes ready after its categories request, so the query can be compared at
        // once on the next line.
        QTRY_VERIFY_WITH_TIMEOUT(pageState()->property("isReady").toBool(), 10000);
        QCOMPARE(f.queriesOf("teacher/current_categories"), QStringList{"course_id=3001"});
        QCOMPARE(pageState()->property("title").toString(), translate("Edit courses"));
        QCOMPARE(input("nameEnField")->property("text").toString(), QString("Algebra (Grade 12) 2024"));
        QVERIFY(shown(item("discountField")));
        QVERIFY(shown(item("attendancePriceField")));
        // For a stored video the name is the last part of its address, here algebra-intro.mp4.
        QCOMPARE(PageHarness::item(item("introArea"), "introName")->property("text").toString(),
                 QString("algebra-intro.mp4"));
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("course-form-edit");

        m_page.click(PageHarness::item(item("instituteField"), "fieldPicker"));
        QTRY_VERIFY(m_page.item("categoriesSheet"));
        // Opening the institute sheet is enough to empty the specialty, before any row is tapped:
        // its name goes and its id drops from 31 to 0. A specialty of the former institute thus
        // cannot stay beside a new one.
        QCOMPARE(form()->specialtyController(), QString());
        QCOMPARE(form()->thirdCategoryId(), 0);
        QQuickItem *sheet = m_page.item("categoriesSheet");
        const QList<QQuickItem *> rows = shownItemsNamed(sheet, "categoryName");
        QCOMPARE(rows.size(), 3);
        for (QQuickItem *row : rows) {
            const QString text = row->property("text").toString();
            // The family is judged row by row from the text itself, so a Latin name on an Arabic
            // page still has to use the Latin font.
            const QString family = row->property("font").value<QFont>().family();
            QCOMPARE(family, RichText::hasArabic(text) ? appfonts::arabic() : appfonts::latin());
        }
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("course-form-edit-institutes");
        QCOMPARE(readingSideFaults(sheet, "categoriesTitle"), QStringList());
        QCOMPARE(readingSideFaults(sheet, "categoryName"), QStringList());
        // The second row carries id 22. The course came with 21, so the check below cannot pass on
        // the old value.
        m_page.click(shownItemsNamed(sheet, "categoryRow").at(1));
        QTRY_VERIFY(!m_page.item("categoriesSheet"));
        QCOMPARE(form()->secondCategoryId(), 22);
        QCOMPARE(form()->instituteController(), en() ? QString("Science") : QString::fromUtf8("العلوم"));
    }

    // The room choice of the class form: names at the left, capacities at the
    // right, an HTML description drawn below its room.
    void roomSheetDrawsItsDescription()
    {
        signInTeacher();
        QVERIFY(showApp());
        QVERIFY(toHome());
        QVERIFY(reached("homePageTeacher"));
        // The sheet is opened here without the class form, so the binding that registers its
        // controller is run by hand, before find() asks for it.
        ActiveClassControllerBinding::dependencies();
        auto *classes = ControllerRegistry::instance().find<ActiveClassController>();
        // The rooms are awaited before the sheet opens, because both the count and the tapped room
        // are compared with this list.
        PEXA_AWAIT(classes->getActiveClassLists());
        CategoriesSheetState::open(CategoriesSheetState::Room);
        QTRY_VERIFY(m_page.item("categoriesSheet"));
        QQuickItem *sheet = m_page.item("categoriesSheet");
        // The sheet item can exist before its rows are drawn, so the count waits for the first
        // row.
        QTRY_VERIFY(!shownItemsNamed(sheet, "roomName").isEmpty());
        QCOMPARE(shownItemsNamed(sheet, "roomName").size(), int(classes->activeClassLists().rooms.size()));
        const QList<QQuickItem *> descriptions = shownItemsNamed(sheet, "roomDescription");
        QVERIFY(!descriptions.isEmpty());
        for (QQuickItem *d : descriptions)
            QCOMPARE(d->property("textFormat").toInt(), int(Qt::RichText));
        QQuickItem *name = shownItemsNamed(sheet, "roomName").first();
        QQuickItem *capacity = shownItemsNamed(sheet, "roomCapacity").first();
        // Left edges are compared in scene coordinates without a branch for the language, so the
        // names stay at the left in Arabic too.
        QVERIFY(PageHarness::sceneRect(name).left() < PageHarness::sceneRect(capacity).left());
        m_page.settle();
        m_page.verifyNamedControls();
        m_page.shot("category-sheet-rooms");
        m_page.click(shownItemsNamed(sheet, "categoryRow").first());
        QTRY_VERIFY(!m_page.item("categoriesSheet"));
        // The cast gives both sides one type, as QCOMPARE requires. A room without an id would
        // count as -1.
        QCOMPARE(qint64(classes->roomID()), classes->activeClassLists().rooms.first().id.value_or(-1));
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestCourseFormPage)
#include "tst_courseformpage.moc"
