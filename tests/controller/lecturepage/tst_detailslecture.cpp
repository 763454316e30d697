#include "Await.h"
#include "FakeRealtimeDatabase.h"
#include "StandInFixture.h"

#include "core/controllers/MainController.h"
#include "core/router/RouteNames.h"
#include "core/services/HttpRealtimeDatabase.h"
#include "core/router/Router.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "student/course/lecture/NoteDownload.h"
#include "teacher/course/lecture/DetailsLecturePage.h"

#include <QCoroTimer>
#include <QDir>
#include <QtTest>

using namespace std::chrono_literals;
namespace ld = models::lecture_details;

namespace {
const QString kTeacher = QStringLiteral("teacher-token-201");

// Builds a queue item in the map form that queueCards() and videoBeingReplaced() take. The id is
// text here, even where it names a stored element with a numeric id, and percent is a whole number
// out of 100.
QVariantMap upload(qint64 key, const QString &funType, const QString &id, qint64 lecture, const QString &type,
                   const QString &name, int percent = 0)
{
    return {{"key", key},   {"id", id},        {"funType", funType}, {"class_id", lecture},
            {"type", type}, {"name_en", name}, {"percent", percent}};
}

// Joins title and progress so that one comparison covers content, count and order. QString::arg
// writes a double in its shortest general form, so 150.0 gives "150" and 37 / 100 gives "0.37".
QStringList cards(const QList<lecturepage::QueueCard> &list)
{
    QStringList out;
    for (const auto &c : list)
        out << QStringLiteral("%1@%2").arg(c.title).arg(c.progress);
    return out;
}

// Both values are optional so that a test can tell a missing field from a 0 or from a blank
// address. The default id matters only to tests that compare ids.
ld::Video video(std::optional<qint64> compressed, std::optional<QString> url, qint64 id = 7)
{
    ld::Video v;
    v.id = id;
    v.isCompressed = compressed;
    v.url = std::move(url);
    return v;
}
} // namespace

// The teacher's lecture page without its view: the opening sequence over the
// realtime database in memory and the stand-in's demo lecture 5001, the two
// tickers on a manual clock, the tabs' cards over the upload queue and the taps.
class TestDetailsLecture : public QObject
{
    Q_OBJECT
    StandInFixture f;
    FakeRealtimeDatabase *m_rtdb = nullptr; // owned by the locator
    std::unique_ptr<DetailsLectureState> m_state;

    // Starts a new page state, which m_state keeps alive until the next open() or cleanup(). An id
    // of 0 leaves the argument out altogether, so the page has to fall back on the lecture id in
    // constans(). Returns null if the tickers do not start within the default wait, hence the
    // QVERIFY(page) in the callers. Tests that look at a load still pending, failing or never sent
    // pass false and get the page at once.
    DetailsLectureState *open(int id, bool waitForTickers = true)
    {
        m_state = std::make_unique<DetailsLectureState>();
        m_state->setArguments(id > 0 ? QVariantMap{{"id", id}} : QVariantMap{});
        m_state->start();
        // The tickers are the last step of the opening, so seeing them run means that the counts,
        // the clearing and the first load are over.
        if (waitForTickers && !QTest::qWaitFor([&] { return m_state->tickersRunning(); }))
            return nullptr;
        return m_state.get();
    }
    // Includes the request of the first load: after a normal open() this is 1, and the first timed
    // reload makes it 2.
    qsizetype detailsRequests() { return f.requestsTo("teacher/class/details").size(); }
    // Waits for a request that is still under way to end.
    bool reloadEnded()
    {
        return QTest::qWaitFor([&] { return m_state->reloadIdle(); }, 15000);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        f.signIn(kTeacher, 2);
        m_rtdb = new FakeRealtimeDatabase;
        locator().registerSingleton<RealtimeDatabase>(m_rtdb);
        // Lecture 5001 gets two videos, one note and no file, which gives the counts 2, 1 and 0.
        // The entries under 5002 are there to catch a count or a removal that reaches beyond the
        // page's own lecture.
        m_rtdb->set("video/5001", QJsonObject{{"a", QJsonObject{{"id", "one.mp4"}, {"progress", "45.5"}}},
                                              {"b", QJsonObject{{"id", "two.mp4"}, {"progress", "12"}}}});
        m_rtdb->set("video/5002", QJsonObject{{"c", QJsonObject{{"id", "other.mp4"}, {"progress", "3"}}}});
        m_rtdb->set("note/5001", QJsonObject{{"d", QJsonObject{{"id", "n.pdf"}, {"progress", "100.00"}}}});
        m_rtdb->set("file/5002", QJsonObject{{"e", QJsonObject{{"id", "f.zip"}, {"progress", "1"}}}});
        // constans() is global and outlives a test, so a lecture entered by an earlier one would
        // otherwise serve as the fallback in noLectureAsksNothing().
        constans().setTeacherLectureId(0);
    }
    void cleanup()
    {
        // The page goes first, while the controllers, the router and the fixture it works with are
        // still in place.
        m_state.reset();
        // An opener set by a test may hold a reference to that test's local list, so it must not
        // outlast the test.
        UrlLauncher::instance().setOpener({});
        ControllerRegistry::instance().clear();
        Router::instance().reset();
        f.cleanup();
    }

    // In turn: the three counts of this lecture's own children, the clearing of
    // this lecture's three children only, the token, the load, the two tickers.
    void openingRunsInOrder_data()
    {
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("entered");
        QTest::addColumn<bool>("failReads");
        QTest::addColumn<int>("videos");
        QTest::addColumn<int>("notes");
        // The entered id differs from the argument here, so the row passes only if the argument
        // wins. In the next row the argument is 0 and the entered 5001 is used.
        QTest::newRow("by its id") << 5001 << 300111 << false << 2 << 1;
        QTest::newRow("without an id: the lecture entered last") << 0 << 5001 << false << 2 << 1;
        QTest::newRow("a failing read: counts 0, still loaded") << 5001 << 0 << true << 0 << 0;
    }
    void openingRunsInOrder()
    {
        QFETCH(int, argument);
        QFETCH(int, entered);
        QFETCH(bool, failReads);
        QFETCH(int, videos);
        QFETCH(int, notes);
        // Created before the page starts, so that the page's tickers are registered on this clock
        // and counted by activeTickers().
        ScopedManualClock clock;
        constans().setTeacherLectureId(entered);
        // Emptied so that finding the token again after the opening proves that the opening itself
        // put it back.
        constans().setToken(QString());
        m_rtdb->failReads = failReads;
        DetailsLectureState *page = open(argument);
        QVERIFY(page);
        QCOMPARE(page->lectureId(), 5001);
        // The first failing read ends the counting, so the other two are not tried; the removals
        // and the load below still take place.
        QCOMPARE(m_rtdb->reads, failReads ? 1 : 3);
        QCOMPARE(m_rtdb->removals, (QStringList{"video/5001", "note/5001", "file/5001"}));
        QVERIFY(m_rtdb->value("video/5002").isObject());
        QCOMPARE(constans().token(), kTeacher);
        // The counts were taken before the clearing: video/5001 is already gone here, yet the page
        // still shows 2. Clearing first would give 0.
        QCOMPARE(page->videoCount(), videos);
        QCOMPARE(page->noteCount(), notes);
        QCOMPARE(page->fileCount(), 0);
        QCOMPARE(f.queriesOf("teacher/class/details"), QStringList{"class_id=5001"});
        QVERIFY(page->held());
        QVERIFY(!page->failed());
        QCOMPARE(clock.activeTickers(), 2);
        QVERIFY(!page->title().isEmpty());
        QCOMPARE(page->crumbLabels().size(), 4);
        // The last of the four crumbs carries no target to go to.
        QCOMPARE(page->crumbTargets().at(3).toString(), QString());
    }

    // Without an id and no lecture entered: nothing is asked.
    void noLectureAsksNothing()
    {
        ScopedManualClock clock;
        // The tickers never start in this case, so waiting for them would only run into the time
        // limit and return null.
        DetailsLectureState *page = open(0, false);
        QCOMPARE(page->lectureId(), 0);
        // A request that must not happen cannot be awaited; this lets the event loop run long
        // enough for a wrong one to show up.
        QTest::qWait(50);
        QCOMPARE(m_rtdb->reads, 0);
        QCOMPARE(detailsRequests(), 0);
        QCOMPARE(clock.activeTickers(), 0);
    }

    // A first load that fails: "Try again" (the page is no other lecture's), no tickers; a later start loads.
    void failedFirstLoadCanBeRetried()
    {
        ScopedManualClock clock;
        // Scripted before open(), because the first load is sent from there. The failure is used
        // up by that one request, so the second start() gets the normal reply.
        QVERIFY(f.script("teacher/class/details", QJsonObject{{"success", false}, {"message", "down"}}, 500));
        DetailsLectureState *page = open(5001, false);
        QTRY_VERIFY(page->failed());
        QVERIFY(!page->held());
        QCOMPARE(clock.activeTickers(), 0);
        // The same state is started again rather than a new one, so the failed mark has to be
        // cleared and exactly two tickers must result.
        page->start();
        QTRY_VERIFY(page->held());
        QVERIFY(!page->failed());
        QTRY_COMPARE(clock.activeTickers(), 2);
    }

    // A tick while a reload runs sends nothing; a failed reload is tried again at the next tick.
    void reloadsNeverOverlapAndRetryAfterAFailure()
    {
        ScopedManualClock clock;
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        QCOMPARE(detailsRequests(), 1);
        // Holds the reply back for 1500 ms, so that the second tick falls while the first reload
        // is still under way. The server logs a request on arrival, which is why the count reaches
        // 2 before the reload is idle.
        QVERIFY(
            f.server.script(QJsonObject{{"path", "teacher/class/details"}, {"own_reply", true}, {"delay_ms", 1500}}));
        clock.advance(8s);
        QTRY_COMPARE(detailsRequests(), 2);
        QVERIFY(!page->reloadIdle());
        clock.advance(8s);
        QTest::qWait(100);
        QCOMPARE(detailsRequests(), 2);
        // Without this wait the next tick could also meet a running reload and be skipped, and the
        // third request would never come.
        QVERIFY(reloadEnded());

        QVERIFY(f.script("teacher/class/details", QJsonObject{{"success", false}, {"message", "down"}}, 500));
        clock.advance(8s);
        QTRY_COMPARE(detailsRequests(), 3);
        QVERIFY(reloadEnded());
        QVERIFY(page->held()); // the shown lecture stays
        clock.advance(8s);
        QTRY_COMPARE(detailsRequests(), 4);
        QVERIFY(reloadEnded());
    }

    // The 5 s count reads this lecture's own children again.
    void countTickRecounts()
    {
        ScopedManualClock clock;
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        QCOMPARE(page->videoCount(), 2);
        // Added after the opening has cleared the lecture's children, so it is the one entry the
        // next count can find. Advancing by 5 s reaches the count but not the 8 s reload.
        m_rtdb->set("file/5001/x", QJsonObject{{"id", "f.zip"}, {"progress", "10"}});
        clock.advance(5s);
        QTRY_COMPARE(page->fileCount(), 1);
        QCOMPARE(page->videoCount(), 0); // cleared when the page opened
    }

    // Left before the first load ended: the tickers it starts then end at their first tick.
    void leavingBeforeTheLoadStopsTheLaterTickers()
    {
        ScopedManualClock clock;
        QVERIFY(
            f.server.script(QJsonObject{{"path", "teacher/class/details"}, {"own_reply", true}, {"delay_ms", 800}}));
        DetailsLectureState *page = open(5001, false);
        // Makes sure the request has reached the server before stop() is called, so that the page
        // is left in the middle of the load.
        QTRY_COMPARE(detailsRequests(), 1);
        page->stop();
        QVERIFY(constans().closingLecturePage());
        // stop() does not cancel the load: it goes on to its end and starts both tickers although
        // the page has been left.
        QTRY_VERIFY(page->tickersRunning());
        QCOMPARE(clock.activeTickers(), 2);
        // 8 s is enough for both the 5 s and the 8 s ticker to come due. Each ends without doing
        // its work: the details requests stay at 1 and the reads at the 3 of the opening.
        clock.advance(8s);
        QCOMPARE(clock.activeTickers(), 0);
        QTest::qWait(100);
        QCOMPARE(detailsRequests(), 1);
        QCOMPARE(m_rtdb->reads, 3);
    }

    // The stand-in's six videos: `link` empty only for `is_compressed` 0.
    void videoLinksFollowCompression()
    {
        ScopedManualClock clock;
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        QCOMPARE(page->videos().count(), 6);
        QStringList links;
        for (int row = 0; row < page->videos().count(); ++row) {
            const QVariantMap card = page->videosModel()->get(row).value("card").toMap();
            links << (card.value("link").toString().isEmpty() ? "-" : "link");
        }
        // A link does not mean that a video opens: rows 2 and 3 have one here and are still
        // refused in onlyCompressedVideosOpen().
        QCOMPARE(links, (QStringList{"link", "-", "link", "link", "link", "link"}));
        QCOMPARE(page->notes().count(), 4);
        QCOMPARE(page->quizzes().count(), 1);
        QCOMPARE(page->others().count(), 2);
        QCOMPARE(page->notificationCount(), 3);
        QCOMPARE(page->subscribersText(), "12");
    }

    // The queue's items of this lecture, each in the tab of its kind: waiting at 150, sent at percent / 100.
    void queueCardsOfThisLectureAndKind_data()
    {
        QTest::addColumn<QVariantList>("waiting");
        QTest::addColumn<QVariantList>("sending");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");
        // Items 2 and 7 belong to lecture 5002 and must appear in no tab. Items 4 and 5 name their
        // type "OtherFile" and "file", and both belong to kind 3. For kind 1 that leaves V from
        // the waiting list, then S from the sending list with 37 / 100 = 0.37. The waiting value
        // 150 lies outside 0 to 1, so it cannot be mistaken for real progress.
        const QVariantList waiting{
            upload(1, "create", "1", 5001, "video", "V"), upload(2, "create", "2", 5002, "video", "Elsewhere"),
            upload(3, "create", "3", 5001, "note", "N"), upload(4, "update", "50031", 5001, "OtherFile", "O"),
            upload(5, "create", "5", 5001, "file", "F")};
        const QVariantList sending{upload(6, "create", "6", 5001, "video", "S", 37),
                                   upload(7, "create", "7", 5002, "note", "Away", 50)};
        QTest::newRow("videos") << waiting << sending << 1 << QStringList{"V@150", "S@0.37"};
        QTest::newRow("notes") << waiting << sending << 2 << QStringList{"N@150"};
        QTest::newRow("other files, both words") << waiting << sending << 3 << QStringList{"O@150", "F@150"};
        QTest::newRow("quizzes have none") << waiting << sending << 4 << QStringList{};
        QTest::newRow("nothing queued") << QVariantList{} << QVariantList{} << 1 << QStringList{};
    }
    void queueCardsOfThisLectureAndKind()
    {
        QFETCH(QVariantList, waiting);
        QFETCH(QVariantList, sending);
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        QCOMPARE(cards(lecturepage::queueCards(waiting, sending, 5001, kind)), expected);
    }

    // A video is left out only while an update of its own id is being sent.
    void replacedVideoHiddenOnlyWhileItsUpdateIsSent_data()
    {
        QTest::addColumn<QVariantList>("sending");
        QTest::addColumn<bool>("hidden");
        // The rows share one name, so the name cannot decide. The update has to match in word,
        // type and id, with the text "7" compared to the video's number 7.
        QTest::newRow("its update") << QVariantList{upload(1, "update", "7", 5001, "video", "Same")} << true;
        QTest::newRow("a create with its name")
            << QVariantList{upload(1, "create", "7", 5001, "video", "Same")} << false;
        QTest::newRow("another video's update")
            << QVariantList{upload(1, "update", "8", 5001, "video", "Same")} << false;
        QTest::newRow("a note's update of that id")
            << QVariantList{upload(1, "update", "7", 5001, "note", "Same")} << false;
        QTest::newRow("nothing sent") << QVariantList{} << false;
    }
    void replacedVideoHiddenOnlyWhileItsUpdateIsSent()
    {
        QFETCH(QVariantList, sending);
        QFETCH(bool, hidden);
        QCOMPARE(lecturepage::videoBeingReplaced(video(1, "https://v/7", 7), sending), hidden);
    }

    // The page follows the queue: a held update hides its video, which comes back when it ends.
    void pageFollowsTheQueue()
    {
        ScopedManualClock clock;
        QTemporaryDir dir;
        const QString path = dir.filePath("v.mp4");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mp4");
        file.close();
        auto *main = ControllerRegistry::instance().put(new MainController);
        main->onInit();
        // With a quota of 1000, the update of size 10 leaves 990. The note of 995 would fit alone
        // but not beside it, as 10 + 995 = 1005, so it waits until the update ends.
        constans().setMaxQueueUpload(1000);
        constans().setUploadBudget(1000);
        bool release = false;
        MainController::setSender([&release](const models::teacher::UploadFileModel &, UploadQueue::Progress progress) {
            // The inner lambda is the coroutine and captures nothing on purpose. Captures live in
            // the lambda object, which is gone once the outer call returns, while parameters are
            // kept in the coroutine's own frame and stay valid across the co_await.
            return [](bool *release, UploadQueue::Progress progress) -> QCoro::Task<UploadQueue::UploadOutcome> {
                // Reported before the first suspension, so the card shows 37 / 100 = 0.37 for as
                // long as the upload is held.
                progress(37, 100);
                while (!*release)
                    co_await QCoro::sleepFor(5ms);
                co_return UploadQueue::UploadOutcome{false, {}};
            }(&release, std::move(progress));
        });
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        QVERIFY(main->addUpload(models::teacher::UploadFileModel::make("update", "50011", 1, 5001, 10, path,
                                                                       "Introduction", "", true, "", "")));
        // Too big for what the update leaves of the quota: it waits.
        QVERIFY(main->addUpload(models::teacher::UploadFileModel::make("create", main->nextCreateId(), 2, 5001, 995,
                                                                       path, "Waiting note", "", true, "", "")));
        QTRY_COMPARE(page->videoUploads().count(), 1);
        QCOMPARE(page->videoUploads().at(0).progress, 0.37);
        // Video 50011 is hidden while its update is being sent, which leaves five of the six.
        QCOMPARE(page->videos().count(), 5);
        QCOMPARE(page->noteUploads().count(), 1);
        QCOMPARE(page->noteUploads().at(0).progress, 150.0);
        release = true;
        QTRY_COMPARE(page->videos().count(), 6);
        // The sender is static and refers to the local release flag, so it is taken out before the
        // test returns.
        MainController::setSender({});
        // A running upload still holds a pointer to release; the queue has to be empty before that
        // variable goes out of scope.
        QTRY_VERIFY(main->uploadList().isEmpty());
    }

    // Only `is_compressed` 1 with an address opens the video page, which then knows where it came from.
    void onlyCompressedVideosOpen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::newRow("ready") << 0 << true;
        QTest::newRow("compressing (0)") << 1 << false;
        QTest::newRow("is_compressed 2") << 2 << false;
        QTest::newRow("without is_compressed") << 3 << false;
        QTest::newRow("live, compressed") << 4 << true;
    }
    void onlyCompressedVideosOpen()
    {
        QFETCH(int, row);
        QFETCH(bool, opens);
        ScopedManualClock clock;
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        // Set beforehand so that both outcomes can be seen: a tap that opens the video turns the
        // flag off, a refused one leaves it on. The clock is not advanced, so no ticker acts on it
        // meanwhile.
        constans().setClosingLecturePage(true);
        QCOMPARE(page->tapVideo(row), opens);
        QCOMPARE(Router::instance().current() == QString(routes::videoWebView), opens);
        QCOMPARE(constans().closingLecturePage(), !opens);
        if (opens) {
            QVERIFY(Router::instance().arguments().value("url").toString().startsWith(f.server.restRoot()));
            QVERIFY(Router::instance().arguments().value("fromLecturePage").toBool());
        }
        // An address of blanks counts as none, just like a missing one, even when the video is
        // compressed.
        QVERIFY(!lecturepage::videoOpens(video(1, QString("  "))));
        QVERIFY(!lecturepage::videoOpens(video(1, std::nullopt)));
    }

    // A note opens the viewer on its copy in the notes folder; a 404, an HTML
    // page and a refused address say so in red and open nothing.
    void noteOpensTheViewerOnlyOnAPdf_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("address"); // replaces the note's when given
        QTest::addColumn<bool>("opens");
        QTest::newRow("two pages") << 0 << QString() << true;
        QTest::newRow("twelve pages") << 1 << QString() << true;
        QTest::newRow("404") << 2 << QString() << false;
        QTest::newRow("an HTML page") << 3 << QString() << false;
        QTest::newRow("plain http elsewhere") << 0 << QString("http://example.com/files/note.pdf") << false;
        QTest::newRow("no address") << 0 << QString("") << false;
    }
    void noteOpensTheViewerOnlyOnAPdf()
    {
        QFETCH(int, row);
        QFETCH(QString, address);
        QFETCH(bool, opens);
        ScopedManualClock clock;
        if (!address.isNull()) {
            const QJsonObject note{
                {"id", 777}, {"name", QJsonObject{{"en", "Elsewhere"}, {"ar", "بعيد"}}}, {"url", address}};
            // The reply has to be scripted before open() and holds a single note, so row 0 is the
            // replaced one.
            QVERIFY(f.script("teacher/class/details",
                             QJsonObject{{"success", true},
                                         {"data", QJsonObject{{"lectures", QJsonObject{{"id", 5001}}},
                                                              {"videos", QJsonArray{}},
                                                              {"notes", QJsonArray{note}},
                                                              {"quizzes", QJsonArray{}},
                                                              {"others", QJsonArray{}}}}}));
        }
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        const bool opened = PEXA_AWAIT(page->openNote(row));
        QCOMPARE(opened, opens);
        // The loading overlay must be gone after a failure as well as after a success, or it would
        // stay over the page.
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(Router::instance().current() == QString(routes::viewPdf), opens);
        if (opens) {
            const QString path = Router::instance().arguments().value("path").toString();
            QCOMPARE(path, page->pdfPath());
            QCOMPARE(QFileInfo(path).absolutePath(), QDir(NoteDownload::folder()).absolutePath());
            QVERIFY(path.endsWith(".pdf"));
            QVERIFY(f.shown().isEmpty());
            QCOMPARE(Router::instance().arguments().value("note").toMap().value("id").toInt(),
                     page->notes().at(row).id.value_or(0));
        } else {
            // The failing rows all end in this one message, shown once, and no path of an earlier
            // or partial copy is kept.
            QCOMPARE(f.shown(), QStringList{translate("Error parsing asset file!")});
            QVERIFY(page->pdfPath().isEmpty());
        }
    }

    // Other files: an http address goes to the system's opener, a "file:" one nowhere.
    void otherFilesOpenOnlyOverHttp()
    {
        ScopedManualClock clock;
        QStringList handed;
        // Takes the place of the system's opener, so nothing is launched. It records what it is
        // handed, and the single "http" below shows that the refused address never got this far.
        UrlLauncher::instance().setOpener([&handed](const QUrl &u) {
            handed << u.scheme();
            return true;
        });
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        QVERIFY(page->tapOther(0));
        QVERIFY(!page->tapOther(1));
        QCOMPARE(handed, QStringList{"http"});
        QVERIFY(lecturepage::otherOpens("https://example.com/a.zip"));
        QVERIFY(!lecturepage::otherOpens("mailto:a@b.c"));
        QVERIFY(!lecturepage::otherOpens("javascript:alert(1)"));
        QVERIFY(!lecturepage::otherOpens(""));
    }

    // The quiet reload of a lecture without lists fails and keeps it; with the loader it is shown empty.
    void lectureWithoutLists()
    {
        ScopedManualClock clock;
        DetailsLectureState *page = open(5003);
        QVERIFY(page);
        QVERIFY(page->held());
        QCOMPARE(page->videos().count(), 0);
        // The duration is put together from translated unit words, so the expected text is built
        // the same way and holds in any language.
        QCOMPARE(page->durationText(), "02" + translate("Hr") + " 30" + translate("Min"));
        clock.advance(8s);
        QTRY_COMPARE(detailsRequests(), 2);
        QVERIFY(reloadEnded());
        QVERIFY(page->held());
    }

    // The pull-down: the header first, then the whole lecture.
    void refreshLoadsTheHeaderThenTheLecture()
    {
        ScopedManualClock clock;
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        // Connected before the refresh starts, so that the signal cannot be missed.
        QSignalSpy ended(page, &DetailsLectureState::refreshEnded);
        page->startRefresh();
        QTRY_COMPARE(ended.count(), 1);
        // One request from the opening, one for the header and one for the whole lecture make 3.
        // The signal alone is not taken as the end of that last load, so isLoading() is awaited as
        // well.
        QTRY_COMPARE(detailsRequests(), 3);
        QTRY_VERIFY(!page->controller()->isLoading());
        QVERIFY(page->held());
    }

    // On the stand-in: an upload waits, is sent, is processed under "video/5001",
    // and its element is listed after the next timed reload.
    void queuedUploadEndsAsAnElement()
    {
        ScopedManualClock clock;
        locator().registerSingleton<RealtimeDatabase>(new HttpRealtimeDatabase(f.server.rtdbRoot()));
        // The locator owned the fake that was registered before, so the pointer must not be used
        // from here on.
        m_rtdb = nullptr;
        QVERIFY(f.server.rtdb(QJsonObject{{"tick_ms", 30}}));
        QTemporaryDir dir;
        const QString path = dir.filePath("fresh.mp4");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, 'v'));
        file.close();
        auto *main = ControllerRegistry::instance().put(new MainController);
        main->onInit();
        // 1 << 20 is 1048576, far above the 64 bytes of the upload, so the quota does not hold it
        // back.
        constans().setMaxQueueUpload(1 << 20);
        constans().setUploadBudget(1 << 20);
        DetailsLectureState *page = open(5001);
        QVERIFY(page);
        QCOMPARE(page->videos().count(), 6);
        QVERIFY(main->addUpload(models::teacher::UploadFileModel::make(
            "create", main->nextCreateId(), 1, 5001, 64, path, "Fresh", QString::fromUtf8("جديد"), true, "", "")));
        QCOMPARE(page->videoUploads().count(), 1); // waiting or already on its way
        QTRY_COMPARE(page->videoUploads().count(), 0);
        QTRY_VERIFY(f.server.rtdbValue("video/5001").toObject().size() == 1);
        // The page learns of the processing entry only through its 5 s count, which needs the
        // manual clock to move.
        clock.advance(5s);
        QTRY_COMPARE(page->videoCount(), 1);
        // The processing has to be finished before the reload is set off; a reload sent earlier
        // would still list six videos, and no further tick would follow to correct it.
        QTRY_COMPARE(f.server.rtdbFinished(5001).value("videos").toArray().size(), 1);
        // The clock already stands at 5 s, so 3 s more bring it to 8 s.
        clock.advance(3s); // the 8 s reload
        QTRY_COMPARE(page->videos().count(), 7);
        QVERIFY(page->videos().records().last().id.value_or(0) > 8000); // the stand-in's new element
    }
};

// The state is tested without its view, so a core application without a GUI is enough. The moc
// file has to be included below because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_GUILESS_MAIN(TestDetailsLecture)
#include "tst_detailslecture.moc"
