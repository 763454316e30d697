/*
 * Drives the settings sheet, the lecture's add sheet and the element edit sheet through their
 * state objects, with a test server answering the requests. A test opens a sheet, which adds a
 * dialog to the Overlay singleton, then builds the matching state by hand and gives it the
 * dialog's id and arguments. What the sheet did is read back from the overlay, the router, the
 * fixture's request log and messages, and the lecture or course data held by
 * CourseTeacherController. Controllers are shared through ControllerRegistry, so init() registers
 * them before a test and cleanup() clears them after it. Replacement files stop at the upload
 * queue, where the tests inspect them.
 */
#include "StandInFixture.h"

#include "core/controllers/MainController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "models/teacher/UploadFileModel.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/elements/ManagerInnerElementLectureController.h"
#include "teacher/course/sheets/ContentSheets.h"
#include "teacher/course/sheets/UpdateFileBottomSheetState.h"
#include "teacher/home/HomeTeacherController.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// The scripted reply, the element arguments and the edit sheet must all use this same id, because
// the sheets look their elements up in the lecture that is held.
constexpr int kLecture = 5001;
// Passed to the settings sheet as `coursesData` and expected back unchanged in the arguments of
// the course form.
const QVariantMap kCourse{{"id", 3001}, {"active", true}};

// Two-language text as the payload carries it. The Arabic literal is decoded from UTF-8
// explicitly, so the tests must decode their expected Arabic values the same way.
QJsonObject name(const char *en, const char *ar) { return {{"en", en}, {"ar", QString::fromUtf8(ar)}}; }

// Lecture 5001 with one video, one note with texts and a can-share mark, and an other file without `url`.
QJsonObject lectureFixture()
{
    // Ids 61, 62 and 63 stand for kinds 1, 2 and 3 throughout the edit sheet tests. The gaps
    // matter too: the third element has no `url`, so its file name is filled in empty and saving
    // it is refused until a file is named, and the video has no `can_share`, so its share mark is
    // expected to be false.
    return {
        {"success", true},
        {"data",
         QJsonObject{{"lectures", QJsonObject{{"id", kLecture}, {"course_id", 3001}, {"sub_course_id", 30011}}},
                     {"videos", QJsonArray{QJsonObject{{"id", 61},
                                                       {"name", name("Introduction", "مقدمة")},
                                                       {"active", true},
                                                       {"url", "http://x/host/video/intro.mp4"}}}},
                     {"notes", QJsonArray{QJsonObject{{"id", 62},
                                                      {"name", name("Summary", "ملخص")},
                                                      {"description", name("All of it", "كله")},
                                                      {"can_share", 1},
                                                      {"active", true},
                                                      {"url", "http://x/files/summary.pdf"}}}},
                     {"others", QJsonArray{QJsonObject{{"id", 63}, {"name", name("Sheet", "ورقة")}, {"active", true}}}},
                     {"quizzes", QJsonArray{}}}}};
}
} // namespace

// The settings sheet, the lecture's add sheet and the element edit sheet without
// their views: an opening is a dialog of the overlay, as the views make them.
class ContentSheetsTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Lives as long as the test object, so files made by file() stay on disk across tests until
    // the directory is removed at the end.
    QTemporaryDir m_files;
    // Put into the registry by init() and not deleted here; cleanup() just drops the pointer
    // before the registry is cleared.
    MainController *m_main = nullptr;
    // The sheet states are rebuilt at each opening and released in cleanup() while the controllers
    // are still registered.
    std::unique_ptr<SettingBottomSheetState> m_settings;
    std::unique_ptr<UpdateFileBottomSheetState> m_edit;

    // Looked up at each call instead of being cached, so no pointer from before cleanup() is
    // reused, and a test works on the same instance the sheets find in the registry.
    CourseTeacherController *tree() { return ControllerRegistry::instance().ensure<CourseTeacherController>(); }
    ManagerInnerElementLectureController *elements()
    {
        return ControllerRegistry::instance().ensure<ManagerInnerElementLectureController>();
    }
    Overlay &overlay() { return Overlay::instance(); }
    // Index 0 is the dialog opened first and dialogCount() - 1 the one on top. An index out of
    // range gives an empty map, so a missing dialog shows up as a failed comparison and not as a
    // crash.
    QVariantMap dialog(int index) { return overlay().dialogs().value(index).toMap(); }
    QString source(int index) { return dialog(index).value("properties").toMap().value("childSource").toString(); }
    // The values the overlay holds for the sheet's own view, two levels down in the dialog's map.
    QVariantMap childProperties(int index)
    {
        return dialog(index).value("properties").toMap().value("childProperties").toMap();
    }

    // One opening of the settings sheet with the cards' arguments, as its view makes it.
    void openSettings(const QVariantMap &arguments)
    {
        // A positive id means that the dialog was opened. The same id goes to the state below,
        // which ties it to that dialog: the tests expect run() to close it.
        const int id = SettingBottomSheetState::open(arguments);
        QVERIFY(id > 0);
        m_settings = std::make_unique<SettingBottomSheetState>();
        m_settings->setDialogId(id);
        m_settings->setArguments(arguments);
    }
    // One field of all entries in their order, so that a whole column can be compared at once. An
    // entry without the key adds an empty string, which keeps the positions aligned.
    QStringList entries(const char *key)
    {
        QStringList out;
        for (const QVariant &e : m_settings->entries())
            out << e.toMap().value(QLatin1String(key)).toString();
        return out;
    }
    // The edit sheet of `kind`'s element `id`, as its view makes it.
    void openEdit(int kind, int id)
    {
        // open() is given no file address, yet the dialog's properties carry one, so a test has to
        // call loadLecture() before this for the element to be found.
        QVERIFY(UpdateFileBottomSheetState::open(kind, kLecture, id) > 0);
        // The new sheet is the last dialog. The element id and file address are taken from its
        // properties and not from the parameters, so the state works with what open() worked out.
        const QVariantMap p = childProperties(overlay().dialogCount() - 1);
        m_edit = std::make_unique<UpdateFileBottomSheetState>();
        m_edit->setElementKind(kind);
        m_edit->setParentLectureId(kLecture);
        m_edit->setElementId(p.value("elementId").toInt());
        m_edit->setElementFileUrl(p.value("elementFileUrl").toString());
        m_edit->setDialogId(dialog(overlay().dialogCount() - 1).value("id").toInt());
    }
    void loadLecture()
    {
        // The reply has to be scripted before the request is made. Once the await returns, the
        // controller holds the lecture and the sheets can find its elements.
        QVERIFY(f.script("teacher/class/details", lectureFixture()));
        PEXA_AWAIT(tree()->lectureDetails(kLecture));
    }
    // Arguments of a video, note, file or quiz card: a flat map, unlike treeArgs(). `active` is a
    // QVariant so that a row can pass an invalid one, meaning that the card has no such value.
    static QVariantMap elementArgs(int id, const QString &word, int kind, const QVariant &active = true)
    {
        return {{"active", active}, {"id", id}, {"itemType", word}, {"classid", kLecture}, {"typeFile", kind}};
    }
    // Arguments of a course, term, lecture or active class card. The positional part is active,
    // id, item word, in that order, as in {false, 3002, "Course"}; the rest is looked up by name.
    static QVariantMap treeArgs(const QVariantList &positional, const QVariantMap &named = {})
    {
        return {{"positional", positional}, {"named", named}};
    }
    // The 100 bytes are no real document or video, so what a test sees of the file is its name and
    // that it exists. QFile closes on return, which puts the bytes on disk before the path is
    // used.
    QString file(const QString &fileName)
    {
        const QString path = m_files.filePath(fileName);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(100, 'x'));
        return path;
    }
    QString part(const QJsonObject &request, const QString &key)
    {
        const QStringList names = StandInFixture::parts(request);
        const QStringList values = StandInFixture::parts(request, QStringLiteral("value"));
        const int at = int(names.indexOf(key));
        return at < 0 ? QStringLiteral("<none>") : values.value(at);
    }
    // Copies of the queued items. An empty list is how a test tells that a save went out as a
    // plain rename and not as an upload.
    QList<models::teacher::UploadFileModel> queued() const
    {
        QList<models::teacher::UploadFileModel> out;
        for (const auto &e : m_main->uploadList())
            out << e.item;
        return out;
    }

private Q_SLOTS:
    // Runs once before the first test, so a single server serves the whole run, while f.init()
    // prepares the fixture again for each test and each data row.
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY(f.startServer());
    }
    void init()
    {
        QVERIFY(f.init());
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        // Some tests switch this singleton to Arabic, so each data row has to start from English
        // again.
        LanguageStore::instance().setLang(QStringLiteral("en"));
        ControllerRegistry::instance().ensure<HomeTeacherController>();
        tree();
        // The pointer is kept because queued() reads the upload list through it.
        m_main = ControllerRegistry::instance().put(new MainController);
        // 2 to the power of 32, which is 4294967296. The LL suffix is needed, since shifting a
        // 32-bit int by 32 is undefined.
        constans().setMaxQueueUpload(1LL << 32);
        // With no budget the items stay in the queue, where queued() can still find them after a
        // save.
        constans().setUploadBudget(0); // nothing is sent
    }
    void cleanup()
    {
        // The picker is a singleton, so an answer set by one test would otherwise be given to the
        // next.
        ImagePicker::instance().setAnswer({});
        // Sheet states go first, then the registry with the controllers they work on, then the
        // fixture. Clearing the registry earlier would leave the states alive without their
        // controllers.
        m_settings.reset();
        m_edit.reset();
        m_main = nullptr;
        ControllerRegistry::instance().clear();
        f.cleanup();
    }

    // ---- the settings sheet's entries ----

    void entriesPerItem_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("icons");
        // The middle title names what a tap will do, while its icon shows the present state: a
        // shown item offers "Invisible" beside visible.svg, a hidden one "Visible" beside
        // invisible.svg.
        const QStringList shown{"Edit", "Invisible", "Delete"};
        const QStringList hidden{"Edit", "Visible", "Delete"};
        const QStringList shownIcons{"assets/images/editGroup.svg", "assets/images/visible.svg",
                                     "assets/images/delete.svg"};
        const QStringList hiddenIcons{"assets/images/editGroup.svg", "assets/images/invisible.svg",
                                      "assets/images/delete.svg"};
        const QStringList twoIcons{"assets/images/editGroup.svg", "assets/images/delete.svg"};
        QTest::newRow("course shown") << treeArgs({true, 3001, "Course"}, {{"coursesData", kCourse}}) << shown
                                      << shownIcons;
        QTest::newRow("course hidden") << treeArgs({false, 3002, "Course"}) << hidden << hiddenIcons;
        // An item of the current-courses list and an active class have no visibility entry, so two
        // entries remain.
        QTest::newRow("current course") << treeArgs({true, 3001, "Course"}, {{"currentCourse", true}})
                                        << QStringList{"Edit", "Delete"} << twoIcons;
        QTest::newRow("active class") << treeArgs({true, 402, "ActiveCourse"}) << QStringList{"Edit", "Delete"}
                                      << twoIcons;
        // A missing `active` is read in two ways: a term without it counts as hidden and is
        // offered "Visible", while a video without it, two rows down, counts as shown and is
        // offered "Invisible".
        QTest::newRow("term without active") << treeArgs({QVariant(), 30011, "SubCourse"}) << hidden << hiddenIcons;
        QTest::newRow("hidden lecture") << treeArgs({false, 300112, "ClassCourse"}) << hidden << hiddenIcons;
        QTest::newRow("video without active") << elementArgs(61, "Video", 1, QVariant()) << shown << shownIcons;
        QTest::newRow("hidden quiz") << elementArgs(64, "Quizz", 4, false) << hidden << hiddenIcons;
    }
    void entriesPerItem()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, icons);
        openSettings(arguments);
        // Qt Test runs the _data function before init() sets the language for a row, so the rows
        // hold the untranslated titles and the translation is done here.
        QStringList translated;
        for (const QString &t : titles)
            translated << translate(t);
        QCOMPARE(entries("title"), translated);
        QCOMPARE(entries("icon"), icons);
    }

    // A hidden lecture offers "Visible"; a taken change closes the sheet, and the next opening offers "Invisible".
    void aHiddenLectureIsShownAgain()
    {
        // Loads the term's lectures first, because the changed `active` value of lecture 300112 is
        // read back from this list further down.
        PEXA_AWAIT(tree()->SubCourseDetails(30011));
        openSettings(treeArgs({false, 300112, "ClassCourse"}, {{"i", 1}}));
        // Attached before run(), so that a redraw is counted whether it comes at once or with the
        // reply.
        QSignalSpy redrawn(m_settings.get(), &SettingBottomSheetState::entriesChanged);
        QVERIFY(m_settings->run("visibility"));
        // The sheet closes when the server has taken the change, not when run() returns, hence the
        // waiting compare.
        QTRY_COMPARE(overlay().dialogCount(), 0);
        QVERIFY(redrawn.count() > 0);
        QCOMPARE(f.queriesOf("teacher/change_status"), QStringList{"type=ClassCourse&id=300112"});
        // Starts out invalid, so a lecture missing from the list fails the comparison with true
        // below instead of passing for a hidden one.
        QVariant active;
        for (const auto &l :
             tree()->subCourseDetailsModel().lectures.value_or(QList<CourseTeacherController::Lectures>()))
            if (l.id == 300112)
                active = l.active.value_or(false);
        QCOMPARE(active, QVariant(true));
        // Opened with the value just read from the held list, as a redrawn card would pass it.
        // Index 1 is the visibility entry between "Edit" and "Delete".
        openSettings(treeArgs({active, 300112, "ClassCourse"}, {{"i", 1}}));
        QCOMPARE(entries("title").at(1), translate("Invisible"));
    }

    // ---- "Edit" ----

    void editOpensItsForm_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("route");
        // Holds the arguments the form must receive; further ones in the route are not compared.
        QTest::addColumn<QVariantMap>("routeArguments");
        const QVariantMap term{{"id", 30011}};
        const QVariantMap lecture{{"id", 300111}};
        // The leading false in the list stands where the term and lecture forms have `isNew`. The
        // course form gets the whole course after it, the active class form just the id.
        QTest::newRow("course") << treeArgs({true, 3001, "Course"}, {{"coursesData", kCourse}}) << "/NewCourse"
                                << QVariantMap{{"arguments", QVariantList{false, kCourse}}};
        QTest::newRow("active class") << treeArgs({true, 402, "ActiveCourse"}) << "/NewActiveCourse"
                                      << QVariantMap{{"arguments", QVariantList{false, 402}}};
        // The course name and id are not among the sheet's arguments. They come from the course
        // header that the test loads first, and the lecture row takes its term name and id from
        // the term header in the same way.
        QTest::newRow("term") << treeArgs({true, 30011, "SubCourse"}, {{"subCoursesData", term}, {"i", 2}})
                              << "/NewSubCourse"
                              << QVariantMap{{"courseName", "Algebra (Grade 12) 2024"},
                                             {"courseId", 3001},
                                             {"subCoursesData", term},
                                             {"i", 2},
                                             {"isNew", false}};
        QTest::newRow("lecture") << treeArgs({true, 300111, "ClassCourse"}, {{"lectureData", lecture}, {"i", 0}})
                                 << "/NewLectureCourse"
                                 << QVariantMap{{"courseName", "Algebra (Grade 12) 2024"},
                                                {"subCourseName", "First Term"},
                                                {"subCourseId", 30011},
                                                {"lectureData", lecture},
                                                {"isNew", false}};
        QTest::newRow("quiz") << elementArgs(5011, "Quizz", 4) << "/NewQuizzes" << QVariantMap{{"id", 5011}};
    }
    void editOpensItsForm()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, route);
        QFETCH(QVariantMap, routeArguments);
        // Both headers must be held before "Edit" runs; without them the term and lecture rows
        // would open nothing, as editWithoutHeadersOpensNothing() checks.
        PEXA_AWAIT(tree()->currentCourseDetails(3001));
        PEXA_AWAIT(tree()->currentSubCourseDetails(30011));
        openSettings(arguments);
        const int depth = Router::instance().depth();
        QVERIFY(m_settings->run("edit"));
        // Compared without waiting: by the time run() returns, the sheet is closed and the form
        // pushed.
        QCOMPARE(overlay().dialogCount(), 0);
        QCOMPARE(Router::instance().depth(), depth + 1); // pushed
        QCOMPARE(Router::instance().current(), route);
        // Looks up just the expected keys. One that is missing yields an invalid QVariant, which
        // does not equal the expected value.
        QVariantMap given = Router::instance().arguments();
        for (auto it = routeArguments.begin(); it != routeArguments.end(); ++it)
            QCOMPARE(given.value(it.key()), it.value());
    }

    // Without the headers a term or lecture form has nothing to name: nothing opens.
    void editWithoutHeadersOpensNothing_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("term") << "SubCourse";
        QTest::newRow("lecture") << "ClassCourse";
    }
    void editWithoutHeadersOpensNothing()
    {
        QFETCH(QString, word);
        // init() has registered a new course controller and no details are requested here, so
        // neither header is held. run() reports this by returning false, and the depth shows that
        // no page was pushed.
        openSettings(treeArgs({true, 1, word}));
        const int depth = Router::instance().depth();
        QVERIFY(!m_settings->run("edit"));
        QCOMPARE(Router::instance().depth(), depth);
    }

    // A video's "Edit": the settings sheet closes and the edit sheet opens for kind 1, the lecture and the video.
    void editOnAnElementOpensItsEditSheet()
    {
        loadLecture();
        openSettings(elementArgs(61, "Video", 1));
        // Taken to show that editing an element opens a sheet and pushes no page: the depth must
        // be the same afterwards.
        const int depth = Router::instance().depth();
        QVERIFY(m_settings->run("edit"));
        // A count of 1 means that the settings sheet has gone and the edit sheet has taken its
        // place at index 0.
        QCOMPARE(overlay().dialogCount(), 1);
        QCOMPARE(source(0), ContentSheetPages::kUpdateFileSheet);
        const QVariantMap p = childProperties(0);
        QCOMPARE(p.value("elementKind").toInt(), 1);
        QCOMPARE(p.value("parentLectureId").toInt(), kLecture);
        QCOMPARE(p.value("elementId").toInt(), 61);
        QCOMPARE(Router::instance().depth(), depth);
        // An element gone from the held lecture opens nothing.
        openSettings(elementArgs(99, "Note", 2));
        // The edit sheet from above is still open, so two dialogs are up before this call and one
        // after it: the settings sheet closes even though run() returns false.
        QVERIFY(!m_settings->run("edit"));
        QCOMPARE(overlay().dialogCount(), 1);
    }

    // ---- "Delete" ----

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        // Whether the settings sheet stays open beneath the confirmation. For a course, term or
        // quiz it closes first, leaving one dialog; for a lecture, note or active class there are
        // two.
        QTest::addColumn<bool>("sheetUnder");
        QTest::newRow("course") << treeArgs({true, 3001, "Course"}) << false;
        QTest::newRow("term") << treeArgs({true, 30011, "SubCourse"}) << false;
        QTest::newRow("quiz") << elementArgs(5011, "Quizz", 4) << false;
        QTest::newRow("lecture") << treeArgs({true, 300111, "ClassCourse"}) << true;
        QTest::newRow("note") << elementArgs(62, "Note", 2) << true;
        QTest::newRow("active class") << treeArgs({true, 402, "ActiveCourse"}) << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, sheetUnder);
        openSettings(arguments);
        QVERIFY(m_settings->run("delete"));
        QCOMPARE(overlay().dialogCount(), sheetUnder ? 2 : 1);
        // The confirmation is the top dialog in both cases, so it is found by the last index and
        // not by a fixed one.
        QCOMPARE(dialog(overlay().dialogCount() - 1).value("view").toString(), QStringLiteral("DeleteConformation"));
        // "Cancel" closes only the confirmation; nothing is sent.
        overlay().close(dialog(overlay().dialogCount() - 1).value("id").toInt());
        QCOMPARE(overlay().dialogCount(), sheetUnder ? 1 : 0);
        // Both addresses are checked because an active class is deleted through its own request,
        // while a course goes through teacher/delete_item.
        QVERIFY(f.requestsTo("teacher/delete_item").isEmpty());
        QVERIFY(f.requestsTo("teacher/active_classes/delete").isEmpty());
    }

    // "Delete" on an active class closes the confirmation and the sheet at once; the page stays.
    void anActiveClassGoesWithBoth()
    {
        PEXA_AWAIT(ControllerRegistry::instance().ensure<HomeTeacherController>()->getActiveCourses(0));
        // Puts a page under the sheet, so that a deletion which also left the page would show in
        // the depth.
        QVERIFY(Router::instance().toNamed(routes::detailsCourse, {{"id", 3001}}));
        const int depth = Router::instance().depth();
        openSettings(treeArgs({true, 402, "ActiveCourse"}));
        QVERIFY(m_settings->run("delete"));
        // Index 1, since for an active class the settings sheet stays at index 0 beneath the
        // confirmation.
        const int confirmation = dialog(1).value("id").toInt();
        // The answer is given first and the confirmation closed after it. Both dialogs must be
        // gone right away, before the request has been seen in the log.
        overlay().act(confirmation, "delete");
        overlay().close(confirmation);
        QCOMPARE(overlay().dialogCount(), 0);
        QTRY_COMPARE(f.queriesOf("teacher/active_classes/delete"), QStringList{"active_class_id=402"});
        // Waits for the reply to be handled before the depth is compared; a page closed by the
        // reply would otherwise be missed.
        QTRY_VERIFY(!overlay().loading());
        QCOMPARE(Router::instance().depth(), depth);
    }

    // A course of the current-courses list is deleted from that list.
    void aCurrentCourseIsDeletedFromItsList()
    {
        PEXA_AWAIT(tree()->getCurrentCourses());
        // The order is part of the check: 3003 sits in the middle, so its removal must leave 3001
        // and 3002 in place.
        QCOMPARE(tree()->currentCoursesIds(), (QList<int>{3001, 3003, 3002}));
        openSettings(treeArgs({true, 3003, "Course"}, {{"currentCourse", true}}));
        QVERIFY(m_settings->run("delete"));
        // The settings sheet of a course closes before the question is asked, so here the
        // confirmation is at index 0.
        QCOMPARE(overlay().dialogCount(), 1);
        const int confirmation = dialog(0).value("id").toInt();
        overlay().act(confirmation, "delete");
        overlay().close(confirmation);
        // The id leaves the list some time after the confirmation, so this compare waits. Once it
        // holds, the request is already in the log and can be compared directly.
        QTRY_COMPARE(tree()->currentCoursesIds(), (QList<int>{3001, 3002}));
        QCOMPARE(f.queriesOf("teacher/delete_item"), QStringList{"type=Course&id=3003"});
    }

    // ---- the lecture's add sheet ----

    void addSheetEntries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("videos") << 1;
        QTest::newRow("notes") << 2;
        QTest::newRow("other file") << 3;
    }
    void addSheetEntries()
    {
        QFETCH(int, kind);
        // The id returned here tells addEntry() which sheet to close. One dialog afterwards means
        // that the attach sheet has replaced the add sheet.
        const int sheet = ContentSheets::openLectureAdd({{"id", kLecture}});
        QVERIFY(ContentSheets::addEntry(kind, kLecture, sheet));
        QCOMPARE(overlay().dialogCount(), 1);
        QCOMPARE(source(0), ElementSheetPages::kAttachSheet);
        QCOMPARE(childProperties(0).value("elementKind").toInt(), kind);
        QCOMPARE(childProperties(0).value("parentLectureId").toInt(), kLecture);
    }

    // "Quizz" pushes the new quiz page over the sheet; the back step leaves that page and the sheet is there again.
    void addSheetQuizKeepsTheSheetUnder()
    {
        // The position in the list is not the kind: the quiz entry is at index 2, but its kind is
        // 4.
        QCOMPARE(ContentSheets::lectureAddEntries().at(2).toMap().value("icon").toString(),
                 QStringLiteral("assets/images/quizzes.svg"));
        QVERIFY(Router::instance().toNamed(routes::detailsLecture, {{"id", kLecture}}));
        const int depth = Router::instance().depth();
        const int sheet = ContentSheets::openLectureAdd({{"id", kLecture}});
        QVERIFY(ContentSheets::addEntry(4, kLecture, sheet));
        QCOMPARE(Router::instance().current(), QStringLiteral("/NewQuizzes"));
        // No id means a new quiz; the "Edit" entry opens the same route with the quiz's id.
        QVERIFY(Router::instance().arguments().value("id").isNull());
        QCOMPARE(overlay().dialogCount(), 1);
        // The page was pushed over the open sheet, so the first back step takes the page and
        // leaves the dialog count at 1. The second one then finds the sheet.
        QCOMPARE(overlay().backStep(), Overlay::Step::Page);
        QCOMPARE(Router::instance().depth(), depth);
        QCOMPARE(overlay().dialogCount(), 1);
        QCOMPARE(overlay().backStep(), Overlay::Step::Dialog);
    }

    // ---- the edit sheet ----

    // Every input comes from the element itself, in either language, whatever an earlier sheet left.
    void editSheetFill_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("inputs"); // en, ar, description en, ar, file name
        QTest::addColumn<bool>("share");
        // The expected inputs are the same for both languages: each field is tied to its own
        // language and not to the one the app is shown in.
        for (const char *lang : {"ar", "en"}) {
            QTest::addRow("video %s", lang)
                << lang << 1 << 61 << QStringList{"Introduction", QString::fromUtf8("مقدمة"), "", "", "intro.mp4"}
                << false;
            QTest::addRow("note %s", lang) << lang << 2 << 62
                                           << QStringList{"Summary", QString::fromUtf8("ملخص"), "All of it",
                                                          QString::fromUtf8("كله"), "summary.pdf"}
                                           << true;
            QTest::addRow("other file %s", lang)
                << lang << 3 << 63 << QStringList{"Sheet", QString::fromUtf8("ورقة"), "", "", ""} << false;
        }
    }
    void editSheetFill()
    {
        QFETCH(QString, lang);
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QStringList, inputs);
        QFETCH(bool, share);
        LanguageStore::instance().setLang(lang);
        loadLecture();
        auto *c = elements();
        // Leftovers that must not survive the opening. The share mark is set to the opposite of
        // the expected value, so it cannot match by chance.
        c->setNameEnController("earlier");
        c->setDescriptionArController("earlier");
        c->setShareAllowed(!share);
        c->setPickedFilePath("/tmp/earlier.pdf");
        openEdit(kind, id);
        QCOMPARE((QStringList{c->nameEnController(), c->nameArController(), c->descriptionEnController(),
                              c->descriptionArController(), c->pickedFileName()}),
                 inputs);
        QCOMPARE(c->shareAllowed(), share);
        // The element's own file counts as picked, even for the file without a `url`, whose name
        // is empty. The empty path is what tells it from a newly chosen file.
        QVERIFY(c->hasPickedFile());
        QVERIFY(c->pickedFilePath().isEmpty());
    }

    // The rename request per kind, from the request log; the held lecture follows it.
    void renameSendsTheTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("canShare");
        QTest::newRow("video") << 1 << 61 << "Video"
                               << "<none>";
        QTest::newRow("note") << 2 << 62 << "Note"
                              << "1";
        QTest::newRow("other file") << 3 << 63 << "OtherFile"
                                    << "<none>";
    }
    void renameSendsTheTexts()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, type);
        QFETCH(QString, canShare);
        loadLecture();
        openEdit(kind, id);
        // The name alone is set and the path stays empty, so the save passes the file requirement
        // and still goes out as a rename, not as an upload.
        if (kind == 3)
            elements()->setPickedFileName("sheet.pdf"); // a file is required to save
        elements()->setNameEnController("Renamed");
        // Attached after the lecture is loaded, so that just the signal caused by the rename is
        // counted.
        QSignalSpy updated(tree(), &CourseTeacherController::updated);
        m_edit->save();
        QTRY_COMPARE(overlay().dialogCount(), 0);
        QVERIFY(!overlay().loading());
        const QJsonArray sent = f.requestsTo("teacher/courses/elements/update");
        QCOMPARE(sent.size(), 1);
        const QJsonObject request = sent.first().toObject();
        // Compares the order of the parts as well as their names. Both descriptions are sent for
        // each kind, and a note adds `can_share` at the end.
        QCOMPARE(
            StandInFixture::parts(request),
            (canShare == "<none>"
                 ? QStringList{"id", "name_en", "name_ar", "description_en", "description_ar", "type"}
                 : QStringList{"id", "name_en", "name_ar", "description_en", "description_ar", "type", "can_share"}));
        QCOMPARE(part(request, "id"), QString::number(id));
        QCOMPARE(part(request, "name_en"), QStringLiteral("Renamed"));
        QCOMPARE(part(request, "type"), type);
        QCOMPARE(part(request, "can_share"), canShare);
        QCOMPARE(f.shown(), QStringList{"The changes were saved"});
        QVERIFY(!f.messages->first().at(1).toBool()); // green
        QCOMPARE(updated.count(), 1);
        const QVariantMap held = tree()->lectureDetailsTeacher().toMap();
        // Each kind has its own list in the held lecture, and the fixture puts one element in
        // each, so first() is the renamed one.
        const QString list = kind == 1 ? "videos" : kind == 2 ? "notes" : "others";
        QCOMPARE(held.value(list).toList().first().toMap().value("name").toMap().value("en").toString(),
                 QStringLiteral("Renamed"));
        QVERIFY(queued().isEmpty());
    }

    // A refusal keeps the sheet and its texts with one message; no reply says so once, the sheet stays.
    void renameFailures_data()
    {
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<QString>("message");
        // Two ways to fail: an answer with `success` false, whose own message is shown, and a
        // dropped connection, which brings no text and so gets the app's message.
        QTest::newRow("refused") << QJsonObject{{"body", QJsonObject{{"success", false}, {"message", "Not yours"}}}}
                                 << "Not yours";
        QTest::newRow("dropped") << QJsonObject{{"drop", true}} << "The changes were not saved";
    }
    void renameFailures()
    {
        QFETCH(QJsonObject, script);
        QFETCH(QString, message);
        loadLecture();
        openEdit(2, 62);
        elements()->setNameEnController("Typed");
        // Set after the lecture is loaded and the sheet opened, so that the failure hits just the
        // save.
        QVERIFY(f.failAlways("teacher/courses/elements/update", script));
        m_edit->save();
        QTRY_VERIFY(!f.shown().isEmpty());
        QTRY_VERIFY(!overlay().loading());
        QCOMPARE(f.shown(), QStringList{translate(message)});
        QCOMPARE(overlay().dialogCount(), 1);
        QCOMPARE(elements()->nameEnController(), QStringLiteral("Typed"));
        // The typed name stays in the input, but the held lecture keeps the old one: it changes
        // when the server accepts, not when Save is pressed.
        QCOMPARE(tree()->lectureDetailsTeacher().notes->first().name.en, QString("Summary"));
    }

    // Names and the file are required: the Arabic-name label when the English name is there, else the English one.
    void saveRequirements_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<bool>("removeFile");
        QTest::addColumn<QString>("message");
        // The messages are compared word for word and not through translate(), so both the label
        // for the kind and the sentence around it are checked.
        QTest::newRow("arabic name") << "en" << 1 << "A"
                                     << "" << false << "The Arabic Video Name field is required";
        QTest::newRow("english name") << "en" << 3 << ""
                                      << "ب" << false << "The File Name field is required";
        QTest::newRow("note without file") << "en" << 2 << "A"
                                           << "ب" << true << "The Note field is required";
        // Both names are given and no file is removed; the save is refused because the fixture's
        // third element has no `url`.
        QTest::newRow("other file without url") << "ar" << 3 << "A"
                                                << "ب" << false << QString::fromUtf8("حقل OtherFile مطلوب");
    }
    void saveRequirements()
    {
        QFETCH(QString, lang);
        QFETCH(int, kind);
        QFETCH(QString, en);
        QFETCH(QString, ar);
        QFETCH(bool, removeFile);
        QFETCH(QString, message);
        LanguageStore::instance().setLang(lang);
        loadLecture();
        openEdit(kind, kind == 1 ? 61 : kind == 2 ? 62 : 63);
        // Set after openEdit(), because opening the sheet fills the inputs from the element and
        // would overwrite them.
        elements()->setNameEnController(en);
        elements()->setNameArController(ar);
        if (removeFile)
            elements()->removeFile();
        m_edit->save();
        // Compared without waiting: the inputs are checked before anything is sent, so the message
        // is there when save() returns, the sheet stays open and the log has no request.
        QCOMPARE(f.shown(), QStringList{message});
        QCOMPARE(overlay().dialogCount(), 1);
        QVERIFY(f.requestsTo("teacher/courses/elements/update").isEmpty());
    }

    // A new file: one "update" item of the element, however often Save is pressed; a wrong kind closes the sheet.
    void replacementIsQueued()
    {
        loadLecture();
        openEdit(3, 63);
        const QString path = file("new sheet.zip");
        // Captures the path by value, since the picker keeps the answer until cleanup() replaces
        // it.
        ImagePicker::instance().setAnswer([path] { return path; });
        PEXA_AWAIT(elements()->pickForKind(3));
        m_edit->save();
        // The first save has already queued the item and closed the sheet, so this one must add
        // nothing.
        m_edit->save();
        QCOMPARE(overlay().dialogCount(), 0);
        QCOMPARE(queued().size(), 1);
        const auto item = queued().first();
        QCOMPARE(item.funType, QStringLiteral("update"));
        QCOMPARE(item.type, QStringLiteral("OtherFile"));
        QCOMPARE(item.fileNameToSend, QStringLiteral("file"));
        // The element's id is a string in the queue item, while the lecture's id below is a
        // number.
        QCOMPARE(item.id, QStringLiteral("63"));
        QCOMPARE(item.class_id, kLecture);
        QCOMPARE(item.name_en, QStringLiteral("Sheet"));
        // The item is queued with an empty token although init() has signed a teacher in.
        QCOMPARE(QString::fromStdString(item.toJson()["api_token"].get<std::string>()), QString());
        QVERIFY(f.requestsTo("teacher/courses/elements/update").isEmpty());
    }
    void aWrongFileForANoteQueuesNothing()
    {
        loadLecture();
        openEdit(2, 62);
        const QString path = file("clip.mp4");
        ImagePicker::instance().setAnswer([path] { return path; });
        // The picker hands over an .mp4 where kind 2 takes a pdf. After the save there is one
        // message, the sheet is closed and the queue is empty.
        PEXA_AWAIT(elements()->pickForKind(2));
        m_edit->save();
        QCOMPARE(f.shown(), QStringList{translate("Extension must be pdf")});
        QCOMPARE(overlay().dialogCount(), 0);
        QVERIFY(queued().isEmpty());
    }

    // The edit sheet right after an add on the same page renames; the earlier file is not uploaded again.
    void editAfterAnAddRenames()
    {
        loadLecture();
        auto *c = elements();
        // A path left in the shared controller would make the save an upload. openEdit() has to
        // clear it, so that the save below takes the rename way.
        c->setPickedFilePath(file("added.pdf"));
        c->setPickedFileName("added.pdf");
        c->setNameEnController("Added");
        openEdit(2, 62);
        m_edit->save();
        QTRY_COMPARE(f.requestsTo("teacher/courses/elements/update").size(), 1);
        QVERIFY(queued().isEmpty());
        // No part of the request carries a file name, so the update was sent without a file.
        QVERIFY(StandInFixture::parts(f.requestsTo("teacher/courses/elements/update").first().toObject(),
                                      QStringLiteral("filename"))
                    .isEmpty());
    }

    // An element not held changes nothing and says nothing to the pages.
    void updateInLectureOfAnUnknownId()
    {
        loadLecture();
        QSignalSpy updated(tree(), &CourseTeacherController::updated);
        const auto before = tree()->lectureDetailsTeacher().toMap();
        // The note list has no id 99. The next call uses id 62, which does exist, but as a note
        // and not as a quiz: the word and the id must both match.
        tree()->updateInLecture("Note", 99, {QString("x"), QString("y")}, {}, false, {});
        tree()->updateInLecture("Quizz", 62, {QString("x"), QString("y")}, {}, false, {});
        QCOMPARE(updated.count(), 0);
        QCOMPARE(tree()->lectureDetailsTeacher().toMap(), before);
    }
};

// Supplies main() and runs the slots. The class with Q_OBJECT is defined in a .cpp file, so its
// moc output has to be included below the class.
QTEST_MAIN(ContentSheetsTest)
#include "tst_contentsheets.moc"
