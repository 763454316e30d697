/*
 * Drives the teacher's lecture page and the PDF viewer as a user would, with clicks and keys on
 * the real view, and checks what is shown, what the page state holds and where the router stands.
 * Before each test init() signs in, registers the in-memory database, installs a sender that never
 * finishes by itself and brings the app to the home page. A test then opens a page through
 * openLecture() or openViewer(), or goes through the router itself. cleanup() must let the held
 * uploads end before the app closes, and it resets the settings that would otherwise reach the
 * next test.
 */
#include "../media/MediaSamples.h"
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
#include "core/values/Constans.h"
#include "student/course/lecture/NoteDownload.h"
#include "teacher/course/lecture/DetailsLecturePage.h"
#include "teacher/course/tree/TeacherCardRules.h"

#include <QCoroTimer>
#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

// The teacher's lecture page and his PDF viewer in the root view, against the
// stand-in's demo lecture 5001 (six videos, four notes, a quiz, two other files)
// and a realtime database in memory, with uploads held in the queue.
class TestDetailsLecturePages : public TeacherHomeTest
{
    Q_OBJECT
    FakeRealtimeDatabase *m_rtdb = nullptr; // owned by the locator
    // Put into ControllerRegistry by init() for each test; the class keeps a plain pointer and
    // does not delete it.
    MainController *m_main = nullptr;
    FakeAwake m_awake;
    QTemporaryDir m_files;
    // Held uploads poll this flag through a pointer, so setting it once lets them all end. init()
    // clears it again for the next test.
    bool m_release = false;

    // Null while there is no page, and also when the current page has no such state, so waits test
    // the pointer before they use it.
    DetailsLectureState *lecture() const
    {
        return page() ? page()->property("pageState").value<DetailsLectureState *>() : nullptr;
    }
    // The lecture page of `id` over the start page, loaded.
    void openLecture(int id = 5001)
    {
        // A failing QVERIFY returns from this helper alone, not from the test that called it.
        // Callers therefore ask QTest::currentTestFailed() right after and return, or they would
        // go on with a null lecture().
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::detailsLecture, {{"id", id}}));
        QVERIFY(reached("detailsLecturePage"));
        // The page is reached before its data is there. held() and running tickers mark the point
        // from which the cards and the live lists can be checked.
        QTRY_VERIFY(lecture() && lecture()->held() && lecture()->tickersRunning());
        m_page.settle();
    }
    QQuickItem *tab(int i) const { return item(QStringLiteral("lectureTab%1").arg(i)); }
    QList<QQuickItem *> shownIn(const QString &tabName, const QString &name) const
    {
        // The search starts at the tab's own item, so cards of the same name in another tab are
        // not counted.
        return shownItemsNamed(item(tabName), name);
    }
    QString file(const QString &name, qint64 bytes = 10)
    {
        // Writes `bytes` times the letter d; the content is no real video, as the sender of these
        // tests never reads it. The path comes back even when the file could not be opened.
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(bytes, 'd'));
        return path;
    }
    // The viewer on a PDF of `pages` pages written into the notes folder.
    void openViewer(int pages, const QString &path = {})
    {
        // With no path given, a PDF is written into the notes folder and named after its page
        // count, 12.pdf for 12 pages. With a path given, `pages` is not used and the file must
        // already exist. As in openLecture(), callers check for a failure afterwards.
        QString at = path;
        if (at.isEmpty()) {
            QVERIFY(QDir().mkpath(NoteDownload::folder()));
            at = QDir(NoteDownload::folder()).filePath(QStringLiteral("%1.pdf").arg(pages));
            QVERIFY(samples::writePdf(at, pages));
        }
        const QVariantMap note{{"id", 50022}, {"name", QVariantMap{{"en", "Exercises"}, {"ar", "تمارين"}}}};
        QVERIFY(Router::instance().toNamed(routes::viewPdf, {{"note", note}, {"path", at}}));
        QVERIFY(reached("viewPdfPage"));
        m_page.settle();
    }
    QString indicator() const { return text(item("pageIndicator")); }
    int pages() const { return page()->property("pages").toInt(); }
    // Counted from 0, while the indicator counts from 1: current() is 4 when indicator() reads "5
    // / 12".
    int current() const { return page()->property("currentPage").toInt(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        signInTeacher();
        ScreenAwakeBackend::setInstance(&m_awake);
        // The same object serves every test, so its counters are set back here; otherwise the
        // balance of inhibits and releases would include earlier tests.
        m_awake = FakeAwake();
        m_rtdb = new FakeRealtimeDatabase;
        locator().registerSingleton<RealtimeDatabase>(m_rtdb);
        // An entry left from an earlier upload, there before the page opens. The tabs test expects
        // it to be gone once the lecture is loaded.
        m_rtdb->set("video/5001", QJsonObject{{"a", QJsonObject{{"id", "old.mp4"}, {"progress", "100.00"}}}});
        putDrawer();
        m_main = ControllerRegistry::instance().put(new MainController);
        m_main->onInit();
        // Both limits are 1000, small enough for a few made-up sizes to fill the queue.
        constans().setMaxQueueUpload(1000);
        constans().setUploadBudget(1000);
        m_release = false;
        MainController::setSender([this](const models::teacher::UploadFileModel &, UploadQueue::Progress progress) {
            // The coroutine lambda captures nothing and takes what it needs as parameters.
            // Parameters are copied into the coroutine frame, but captures live in the lambda
            // object, which is gone after the return statement while the coroutine still sleeps.
            return [](bool *release, UploadQueue::Progress progress) -> QCoro::Task<UploadQueue::UploadOutcome> {
                // One report of 37 out of 100, which the sending card shows as 0.37.
                progress(37, 100);
                // Sleeping between looks keeps the upload under way while the event loop goes on
                // serving the page.
                while (!*release)
                    co_await QCoro::sleepFor(5ms);
                co_return UploadQueue::UploadOutcome{false, {}};
            }(&m_release, std::move(progress));
        });
        QVERIFY(showApp());
        QVERIFY(toHome());
    }
    void cleanup()
    {
        // The held uploads end before the queue goes.
        m_release = true;
        // The wait runs the event loop, so the sleeping coroutines wake within about 5 ms, see the
        // flag and leave the list. It comes before closeApp() because m_main is still used here.
        // With nothing queued it passes at once.
        QTRY_VERIFY(m_main->uploadList().isEmpty());
        MainController::setSender({});
        closeApp();
        // Cleared after closeApp(), so that a lecture page still open at the end of a test
        // releases the display on the fake.
        ScreenAwakeBackend::setInstance(nullptr);
        // Leaving the lecture page sets this shared flag, and it outlives the app of one test.
        constans().setClosingLecturePage(false);
        f.cleanup();
    }

    // Loading: no bar, the loading animation, no add button.
    void loadingShowsOnlyTheLoader()
    {
        // The reply is held back for 4 seconds, so the checks on the loading state run before any
        // data arrives.
        QVERIFY(
            f.server.script(QJsonObject{{"path", "teacher/class/details"}, {"own_reply", true}, {"delay_ms", 4000}}));
        QVERIFY(reached("homePageTeacher"));
        // openLecture() is of no use here, as it returns only after loading has ended.
        QVERIFY(Router::instance().toNamed(routes::detailsLecture, {{"id", 5001}}));
        QVERIFY(reached("detailsLecturePage"));
        // Once the request has reached the server, the page is surely waiting for the reply.
        QTRY_COMPARE(f.requestsTo("teacher/class/details").size(), 1);
        QVERIFY(shown(item("lectureLoader")));
        QVERIFY(!shown(item("lectureAppbar")));
        QVERIFY(!shown(item("addElementButton")));
        m_page.shot("details-lecture-loading");
        // The usual 5 seconds of QTRY_VERIFY would leave just one second beyond the delayed reply.
        QTRY_VERIFY_WITH_TIMEOUT(lecture()->held(), 10000);
        QVERIFY(shown(item("lectureAppbar")));
        QVERIFY(!shown(item("lectureLoader")));
    }

    // The header, the four tabs with their cards, the queue's waiting and sending
    // cards and the server's processing card; every control named; the add button
    // bottom right in both languages.
    void tabsShowCardsAndTheQueue()
    {
        const QString video = file("video.mp4");
        // This upload of size 10 is sent and the next one, of 995, has to wait: 10 + 995 = 1005 is
        // over the 1000 set in init(). They are queued before the page opens, so the page must
        // also pick up uploads that it did not start.
        QVERIFY(m_main->addUpload(models::teacher::UploadFileModel::make("create", m_main->nextCreateId(), 1, 5001, 10,
                                                                         video, "Sending video", "", true, "", "")));
        QVERIFY(m_main->addUpload(models::teacher::UploadFileModel::make("create", m_main->nextCreateId(), 1, 5001, 995,
                                                                         video, "Waiting video", "", true, "", "")));
        // An upload for lecture 5002, which must not appear on the page of 5001: the videos tab is
        // expected to show two queue cards, not three.
        QVERIFY(m_main->addUpload(models::teacher::UploadFileModel::make("create", m_main->nextCreateId(), 1, 5002, 995,
                                                                         video, "Another lecture", "", true, "", "")));
        // The 3 in place of 1 sends this card to the tab of other files.
        QVERIFY(m_main->addUpload(models::teacher::UploadFileModel::make("create", m_main->nextCreateId(), 3, 5001, 995,
                                                                         video, "Waiting file", "", true, "", "")));
        openLecture();
        if (QTest::currentTestFailed())
            return;
        // The server starts on a new file after the page cleared the lecture.
        m_rtdb->set("video/5001", QJsonObject{{"k1", QJsonObject{{"id", "fresh.mp4"}, {"progress", "45.5"}}}});
        // Counts the entries of the realtime database, not the six video cards. One means that
        // old.mp4 is gone and fresh.mp4 is there.
        QCOMPARE(lecture()->videoCount(), 1);
        QVERIFY(shown(item("lectureAppbar")));
        QCOMPARE(lecture()->crumbLabels().size(), 4);
        QVERIFY(shown(item("crumb3")));
        // The figures share the names of their inner items, so the search is limited to one figure
        // at a time.
        QCOMPARE(text(PageHarness::item(item("subscribersFigure"), "figureLinkValue")), "12");
        // U+200F is the right-to-left mark that leads the text; 02 hours and 30 minutes follow.
        QCOMPARE(text(PageHarness::item(item("durationFigure"), "figureValue")),
                 QStringLiteral("\u200F02") + translate("Hr") + QStringLiteral(" 30") + translate("Min"));
        QCOMPARE(shownIn("videosTab", "elementCard").size(), 6);
        const QList<QQuickItem *> queued = shownIn("videosTab", "queueCard");
        QCOMPARE(queued.size(), 2);
        // The waiting card comes first with the value 150; the sending card follows with 37 / 100
        // = 0.37.
        QCOMPARE(queued.at(0)->property("progress").toDouble(), 150.0);
        QCOMPARE(queued.at(1)->property("progress").toDouble(), 0.37);
        QTRY_COMPARE(shownIn("videosTab", "progressRow0").size(), 1);
        // Each live list by its own lecture's count: none under the notes (no entries counted).
        QVERIFY(shown(PageHarness::item(item("videosTab"), "liveProgress")));
        // The list exists under the notes too and is merely hidden, so the item is asked for its
        // visibility rather than for being absent.
        QVERIFY(!PageHarness::item(item("notesTab"), "liveProgress")->isVisible());
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        // Bottom right, whatever the language.
        QQuickItem *add = item("addElementButton");
        // The window is 1280 wide, so the button has to start right of 640 in Arabic as well,
        // where a mirrored layout would put it on the left.
        QVERIFY(PageHarness::sceneRect(add).left() > 1280 / 2);
        m_page.settle();
        m_page.shot("details-lecture-videos");
        // The queue's cards and the processing card under the videos.
        QQuickItem *list = PageHarness::item(item("videosTab"), "tabList");
        // The largest scroll position is the content height less the visible height; this brings
        // the last cards into the picture.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        m_page.settle();
        m_page.shot("details-lecture-queue");
        list->setProperty("contentY", 0);

        m_page.click(tab(1));
        QTRY_COMPARE(lecture()->tabIndex(), 1);
        QCOMPARE(shownIn("notesTab", "elementCard").size(), 4);
        QCOMPARE(shownIn("notesTab", "queueCard").size(), 0);
        m_page.settle();
        m_page.shot("details-lecture-notes");
        m_page.click(tab(2));
        QTRY_COMPARE(shownIn("quizzesTab", "elementCard").size(), 1);
        m_page.click(tab(3));
        QTRY_COMPARE(lecture()->tabIndex(), 3);
        QCOMPARE(shownIn("othersTab", "elementCard").size(), 2);
        // The one upload queued with type 3; the two waiting or sending videos stay in their own
        // tab.
        QCOMPARE(shownIn("othersTab", "queueCard").size(), 1);
        m_page.settle();
        m_page.shot("details-lecture-other");
        QCOMPARE(namelessControls(m_page.view()), QStringList());

        // The keyboard: Space on a focused tab chooses it.
        tab(2)->forceActiveFocus(Qt::TabFocusReason);
        m_page.press(Qt::Key_Space);
        QTRY_COMPARE(lecture()->tabIndex(), 2);
    }

    // A note card downloads the note and opens the viewer on it; back returns to the lecture.
    void noteCardOpensTheViewer()
    {
        openLecture();
        if (QTest::currentTestFailed())
            return;
        m_page.click(tab(1));
        QTRY_COMPARE(shownIn("notesTab", "elementCard").size(), 4);
        m_page.click(shownIn("notesTab", "elementCard").at(0));
        QVERIFY(reached("viewPdfPage"));
        // The note's PDF has to be downloaded and opened first, so the page count is waited for.
        QTRY_COMPARE(pages(), 2);
        QCOMPARE(indicator(), "1 / 2");
        QVERIFY(Router::instance().back());
        QVERIFY(reached("detailsLecturePage"));
    }

    // Escape: the tickers end, the flag is set, the page goes; the display may sleep again.
    void escapeLeavesAndReleasesTheDisplay()
    {
        openLecture();
        if (QTest::currentTestFailed())
            return;
        // Inhibits less releases gives the requests still open: exactly one while the page is up.
        QCOMPARE(m_awake.inhibits - m_awake.releases, 1);
        // A QPointer turns null when its object is destroyed, which is how the last check sees
        // that the state went with the page. lecture() could not tell, as it asks the page now
        // current.
        QPointer<DetailsLectureState> state = lecture();
        m_page.press(Qt::Key_Escape);
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(constans().closingLecturePage());
        QTRY_COMPARE(m_awake.releases, m_awake.inhibits);
        QTRY_VERIFY(!state);
    }

    // The viewer on generated PDFs: the indicator, the ends, the picker.
    void viewerPagesAndPicker()
    {
        QVERIFY(reached("homePageTeacher"));
        openViewer(12);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(pages(), 12);
        QCOMPARE(indicator(), "1 / 12");
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        // Left to right in both languages.
        QVERIFY(PageHarness::sceneRect(item("firstPageButton")).left()
                < PageHarness::sceneRect(item("lastPageButton")).left());
        m_page.shot("view-pdf-buttons");
        // On the first page the button does nothing: the index stays 0 and does not wrap to 11.
        m_page.click(item("previousPageButton"));
        QCOMPARE(current(), 0);
        m_page.click(item("lastPageButton"));
        QTRY_COMPARE(indicator(), "12 / 12");
        // The same at the other end, where the index stays 11.
        m_page.click(item("nextPageButton"));
        QCOMPARE(current(), 11);
        m_page.click(item("firstPageButton"));
        QTRY_COMPARE(current(), 0);
        m_page.click(item("nextPageButton"));
        QTRY_COMPARE(indicator(), "2 / 12");

        m_page.click(item("pageIndicator"));
        QTRY_VERIFY(shown(item("viewPdfPicker")));
        // The picker takes the place of the buttons, and a second click on the indicator brings
        // them back.
        QVERIFY(!shown(item("firstPageButton")));
        m_page.settle();
        m_page.click(item("pickPage5"));
        QTRY_COMPARE(indicator(), "5 / 12");
        QCOMPARE(current(), 4);
        m_page.settle();
        m_page.shot("view-pdf-picker");
        m_page.click(item("pageIndicator"));
        QTRY_VERIFY(shown(item("firstPageButton")));
        QVERIFY(!shown(item("viewPdfPicker")));
    }

    // One page: previous, next and last stay on it; the picker offers only 1.
    // A file outside the notes folder is not opened, and nothing moves at "1 / 0".
    void viewerOnePageAndRefusedFile()
    {
        QVERIFY(reached("homePageTeacher"));
        openViewer(1);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(pages(), 1);
        m_page.click(item("nextPageButton"));
        m_page.click(item("lastPageButton"));
        m_page.click(item("previousPageButton"));
        QCOMPARE(current(), 0);
        QCOMPARE(indicator(), "1 / 1");
        m_page.click(item("pageIndicator"));
        QTRY_VERIFY(shown(item("viewPdfPicker")));
        QVERIFY(item("pickPage1"));
        QVERIFY(!item("pickPage2"));
        QVERIFY(Router::instance().back());

        // A valid PDF of three pages, so that a refusal can come from its folder and not from its
        // content.
        const QString outside = m_files.filePath("outside.pdf");
        QVERIFY(samples::writePdf(outside, 3));
        openViewer(3, outside);
        if (QTest::currentTestFailed())
            return;
        // A refusal gives no signal to wait for. The pause leaves time for a wrongly accepted file
        // to load and show its pages.
        QTest::qWait(200);
        QCOMPARE(pages(), 0);
        QCOMPARE(indicator(), "1 / 0");
        m_page.click(item("nextPageButton"));
        m_page.click(item("pageIndicator"));
        QCOMPARE(indicator(), "1 / 0");
        // The buttons are still shown, so the click on the indicator did not open the picker.
        QVERIFY(shown(item("firstPageButton")));
    }

    // A lecture card of a term opens the page for its lecture; the subscriber
    // figure opens the lecture's subscribers.
    void lectureCardOpensThePage()
    {
        QVERIFY(reached("homePageTeacher"));
        // Three ids that differ from one another, so the check on lectureId() proves that "id" was
        // used and not the course's.
        QVERIFY(TeacherCardRules::openLecture({{"id", 300111}, {"course_id", 3001}, {"sub_course_id", 30011}}));
        QVERIFY(reached("detailsLecturePage"));
        QTRY_VERIFY(lecture()->held());
        QCOMPARE(lecture()->lectureId(), 300111);
        m_page.settle();
        // This lecture has no videos, which also shows that an empty lecture loads to the end.
        QCOMPARE(shownIn("videosTab", "elementCard").size(), 0);
        m_page.click(PageHarness::item(item("subscribersFigure"), "figureLink"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::subscribers));
        const QVariantMap args = Router::instance().arguments();
        QCOMPARE(args.value("word").toString(), "ClassCourse");
        QCOMPARE(args.value("record").toMap().value("id").toInt(), 300111);
    }
};

QTEST_MAIN(TestDetailsLecturePages)
#include "tst_detailslecturepages.moc"
