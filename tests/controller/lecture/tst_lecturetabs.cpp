/*
 * Exercises the lecture page from loading to closing: the tab headers, the shared lecture load,
 * taps on videos, quizzes, notes and files, printing and sharing, and the cleanup when a page goes
 * away. Most tests load a demo lecture through LectureTabsState, which fills the CourseController,
 * then act on a card and look at the router, the overlay and the server's request log. Printer,
 * save dialog and URL opener are replaced by recording fakes, so no system window opens. Many
 * checks are about what must not happen: no request, no leftover file, no report and no loading
 * overlay still up.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/controllers/DeepLinkingController.h"
#include "core/router/RouteNames.h"
#include "core/utils/UrlLauncher.h"
#include "student/course/CourseController.h"
#include "student/course/lecture/LectureCards.h"
#include "student/course/lecture/LectureSections.h"
#include "student/course/lecture/NoteDownload.h"
#include "student/course/pages/CourseDetailsPage.h"
#include "student/course/pages/LectureDetailsPage.h"
#include "student/quizzes/QuizzeController.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Stands in for the system printer. It keeps each document with its name and answers with accept,
// where false plays a user who cancels the print dialog.
struct FakePrinter : NotePrinter
{
    bool accept = true;
    QList<QPair<QByteArray, QString>> printed;
    bool print(const QByteArray &pdf, const QString &name) override
    {
        printed.append({pdf, name});
        return accept;
    }
};

// Stands in for the save dialog. An unset answer means the user cancelled; asked tells whether the
// dialog was reached at all, which separates a refusal before it from a cancel inside it.
struct FakeSaver : FileSaver
{
    std::optional<QString> answer;
    int asked = 0;
    std::optional<QString> askSavePath(const QString &) override
    {
        ++asked;
        return answer;
    }
};

using LDM = models::lecture_details::LectureDetailsModel;
} // namespace

// The lecture sections' taps, the note download and the note and file cards'
// actions against the stand-in's demo lectures (901 bought, 902 not bought,
// 903 notes only, 904 empty, 905 notes at bad addresses).
class TestLectureTabs : public QObject
{
    Q_OBJECT
    StandInFixture f;
    CourseController *course = nullptr;
    std::unique_ptr<LectureTabsState> tabs;
    FakePrinter printer;
    FakeSaver saver;
    QList<QUrl> launched;

    // Loads through the tabs, as the page does, and checks that the wanted lecture arrived, so
    // that later index lookups read the right lists.
    void loadLecture(int id)
    {
        tabs->setLectureId(id);
        PEXA_AWAIT(tabs->load());
        QCOMPARE(course->lectureData().lecture.id.value_or(0), qint64(id));
    }
    // Counts the open dialogs built from the given view; each match adds 1.
    int dialogsOf(const QString &view) const
    {
        int n = 0;
        for (const auto &d : Overlay::instance().dialogs())
            n += d.toMap().value("view").toString() == view;
        return n;
    }
    // The newest dialog is last in the list. With none open the result is an empty map, which
    // makes topDialogId 0.
    QVariantMap topDialog() const
    {
        const auto all = Overlay::instance().dialogs();
        return all.isEmpty() ? QVariantMap() : all.last().toMap();
    }
    int topDialogId() const { return topDialog().value("id").toInt(); }
    QJsonArray noteActions() { return f.requestsTo("note/note_actions"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    // The order matters for the fakes: they are reset by assignment, which keeps their addresses,
    // and then registered by pointer. The fixture and the controller come first because the tabs
    // work on the registered CourseController.
    void init()
    {
        QVERIFY(f.init());
        course = ControllerRegistry::instance().put(new CourseController);
        f.signIn();
        tabs = std::make_unique<LectureTabsState>();
        printer = FakePrinter();
        saver = FakeSaver();
        LectureCards::instance().setPrinter(&printer);
        LectureCards::instance().setSaver(&saver);
        launched.clear();
        // Records each address in place of opening it. Returning true reports the launch as a
        // success.
        UrlLauncher::instance().setOpener([this](const QUrl &u) {
            launched << u;
            return true;
        });
    }
    // The shared instances hold pointers to this object's fakes and a lambda that captures it, so
    // they are cleared here and do not outlast the test. The tabs go first, before the fixture
    // they work with is taken down.
    void cleanup()
    {
        tabs.reset();
        LectureCards::instance().setPrinter(nullptr);
        LectureCards::instance().setSaver(nullptr);
        UrlLauncher::instance().setOpener({});
        f.cleanup();
    }

    // ---- headers and start-up ----

    void headersFollowTheLists_data()
    {
        // Each letter fills one list: v videos, n notes, q quizzes, o other files. The headers are
        // fixed numbers, 0 for videos, 1 for quizzes and 2 for files, so "vo" gives 0 and 2 with a
        // gap.
        QTest::addColumn<QString>("lists");
        QTest::addColumn<QVariantList>("headers");
        QTest::newRow("all three") << "vqo" << QVariantList{0, 1, 2};
        QTest::newRow("videos only") << "v" << QVariantList{0};
        QTest::newRow("quizzes and files") << "qo" << QVariantList{1, 2};
        QTest::newRow("videos and files") << "vo" << QVariantList{0, 2};
        // Notes have no header of their own: a lecture with notes alone shows no tabs, just like
        // an empty one.
        QTest::newRow("notes only") << "n" << QVariantList{};
        QTest::newRow("nothing") << "" << QVariantList{};
    }
    void headersFollowTheLists()
    {
        QFETCH(QString, lists);
        QFETCH(QVariantList, headers);
        LDM lecture;
        if (lists.contains('v'))
            lecture.videos = {models::lecture_details::Video{}};
        if (lists.contains('n'))
            lecture.notes = {models::lecture_details::Note{}};
        if (lists.contains('q'))
            lecture.quizzes = {models::lecture_details::Quizze{}};
        if (lists.contains('o'))
            lecture.others = {models::lecture_details::Other{}};
        course->setLectureData(lecture);
        QCOMPARE(tabs->tabs(), headers);
    }

    void startUpShowsVideosFirstThenLoadsLectureAndThreads()
    {
        // A tab left over from an earlier visit, so that the reset to 0 by start() can be seen.
        course->setTabIndex(2);
        tabs->start();
        QCOMPARE(course->tabIndex(), 0);
        // No id of its own: the app-wide current lecture.
        constans().setCurrentLectureId(901);
        PEXA_AWAIT(tabs->load());
        QCOMPARE(course->lectureData().lecture.id.value_or(0), qint64(901));
        QVERIFY(!course->lectureLoading());
        QVERIFY(tabs->isFavorite());
        QVERIFY(!tabs->inCart());
        QCOMPARE(course->comments().size(), 3);
        // Three threads in all; the second holds three comments.
        QCOMPARE(course->comments().at(1).size(), 3);
        // No page loader from a section.
        QCOMPARE(f.requestsTo("lecture/901").size(), 1);
    }

    // The course page's two sections share one load: one request for the lecture and one
    // for its threads; a lecture that did not arrive fails both until a retry.
    void bothSectionsShareOneLoad_data()
    {
        QTest::addColumn<int>("status"); // of the first lecture reply; 0: the stand-in's
        // Status 0 leaves the server's own reply in place. The two failures differ in kind: a 500
        // with an empty body, and a 200 whose body says success is false. Both must count as
        // failed.
        QTest::newRow("loaded") << 0;
        QTest::newRow("500, then a retry") << 500;
        QTest::newRow("refused, then a retry") << 200;
    }
    void bothSectionsShareOneLoad()
    {
        QFETCH(int, status);
        // The scripted reply serves the first request only, so the retry gets the real lecture.
        if (status)
            QVERIFY(f.script("lecture/901",
                             status == 200 ? QJsonObject{{"success", false}, {"message", "no"}} : QJsonObject{},
                             status));
        tabs->setLectureId(901);
        LectureDescriptionState description;
        description.setLectureId(901);
        // Both loads start before either is awaited. That overlap is the point: the second must
        // join the first and not send a request of its own.
        auto first = description.load();
        auto second = tabs->load();
        PEXA_AWAIT(std::move(first));
        PEXA_AWAIT(std::move(second));
        QCOMPARE(f.requestsTo("lecture/901").size(), 1);
        QVERIFY(tabs->lectureLoad());
        // Both states hold the same load object, so a failure or a retry on one is seen by the
        // other.
        QCOMPARE(tabs->lectureLoad(), description.lectureLoad());
        QCOMPARE(tabs->lectureLoad()->failed(), status != 0);
        if (status) {
            // Threads are asked for only after the lecture has arrived, so a failed lecture sends
            // no comments request.
            QVERIFY(f.requestsTo("comments_by_lecture/901").isEmpty());
            QVERIFY(!tabs->isFavorite());
            tabs->lectureLoad()->retry();
            // retry() is not awaited here, so the test runs the event loop until the load has
            // ended.
            QTRY_VERIFY(!tabs->lectureLoad()->running());
            QVERIFY(!description.lectureLoad()->failed());
            QCOMPARE(f.requestsTo("lecture/901").size(), 2);
        }
        // One request in each case: straight away when the lecture loads, or after the retry when
        // it first failed.
        QCOMPARE(f.requestsTo("comments_by_lecture/901").size(), 1);
        QCOMPARE(course->lectureData().lecture.id.value_or(0), qint64(901));
        QVERIFY(tabs->isFavorite()); // the flags of the lecture that arrived
        QCOMPARE(course->comments().size(), 3);
    }

    void failedThreadsLeaveAnEmptyList()
    {
        // A thread from before, so that an empty list afterwards proves it was cleared and not
        // merely never filled.
        course->setComments({{models::lecture_details::CommentModel{}}});
        loadLecture(903);
        QVERIFY(course->comments().isEmpty());
    }

    // ---- taps ----

    void videoTaps_data()
    {
        QTest::addColumn<int>("lecture");
        QTest::addColumn<int>("video");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("subscribe");
        // What a tap on an unbought video does depends on the lecture too: in a bought lecture
        // nothing happens, in an unbought one the subscribe dialog opens.
        QTest::newRow("bought video") << 901 << 1 << true << false;
        QTest::newRow("unbought video of a bought lecture") << 901 << 2 << false << false;
        QTest::newRow("unbought video of an unbought lecture") << 902 << 0 << false << true;
    }
    void videoTaps()
    {
        QFETCH(int, lecture);
        QFETCH(int, video);
        QFETCH(bool, opens);
        QFETCH(bool, subscribe);
        loadLecture(lecture);
        QVERIFY(course->isIntro());
        tabs->tapVideo(video);
        // An index of -1 means that no video is chosen. It must still hold after a tap that opens
        // nothing, together with the intro state and an empty route.
        QCOMPARE(course->currentVideoIndex(), opens ? video : -1);
        QCOMPARE(!course->isIntro(), opens);
        QCOMPARE(Router::instance().current(), opens ? QString(routes::videoWebViewWindows) : QString());
        QCOMPARE(dialogsOf("CustomDialog"), subscribe ? 1 : 0);
        if (subscribe)
            QCOMPARE(topDialog().value("properties").toMap().value("image").toString(),
                     QString("assets/images/ic_subscribe.svg"));
    }

    void quizTaps_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("tabAfter");
        QTest::addColumn<QString>("path");
        // Only Start moves the stored tab index, from 0 to 2; the other two actions leave it
        // alone.
        QTest::newRow("Start Quiz") << "start" << 2 << "quizz";
        QTest::newRow("Review") << "review" << 0 << "quizz/attempts";
        QTest::newRow("My Weakness") << "weakness" << 0 << "quizz/weakness";
    }
    void quizTaps()
    {
        QFETCH(QString, action);
        QFETCH(int, tabAfter);
        QFETCH(QString, path);
        loadLecture(901);
        // Set to 0 beforehand so that the move to 2 is visible, and so is its absence.
        constans().setLectureTabIndex(0);
        QSignalSpy navigated(&Router::instance(), &Router::navigate);
        tabs->tapQuiz(0);
        QCOMPARE(dialogsOf("WindowsDialog"), 1);
        const QVariantMap props = topDialog().value("properties").toMap();
        QCOMPARE(props.value("childSource").toString(), CourseController::startQuizDialogSource());
        const QVariantMap child = props.value("childProperties").toMap();
        QCOMPARE(child.value("attemptsRemaining").toInt(), 3);
        // The description reaches the dialog with its line breaks unchanged.
        QVERIFY(child.value("description").toString().contains("\r\n"));
        // Presses the dialog's button by action name. The dialog must be gone at once, while the
        // request it starts is polled for below.
        Overlay::instance().act(topDialogId(), action);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(constans().lectureTabIndex(), tabAfter);
        QTRY_COMPARE(f.requestsTo(path).size(), 1);
        QCOMPARE(f.requestsTo(path).at(0).toObject().value("query").toString().contains("quizz_id=9011"), true);
        // Start runs the attempt: its first question opens the quiz page.
        if (action == "start")
            QTRY_COMPARE(Router::instance().current(), QString(routes::quizzScreen));
        // Review and My Weakness open their pages before their requests.
        if (action == "review")
            QCOMPARE(Router::instance().current(), QString(routes::attemptScreen));
        if (action == "weakness")
            QCOMPARE(Router::instance().current(), QString(routes::myWeaknessScreen));
        // One navigation per action, so no page is opened twice.
        QCOMPARE(navigated.size(), 1);
        // The weakness action does not fill the quiz held by the controller: its id stays 0, while
        // start and review leave 9011 there.
        QCOMPARE(tabs->quizzes()->quizz().id.value_or(0), action == "weakness" ? 0 : 9011);
    }

    // Quiz 1 of lecture 901 and quiz 0 of lecture 902 are both unbought; only the state of the
    // lecture decides between silence and the subscribe dialog. Neither opens the quiz dialog.
    void unboughtQuizzes()
    {
        // In a bought lecture nothing happens; in an unbought one the subscribe dialog shows.
        loadLecture(901);
        tabs->tapQuiz(1);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        loadLecture(902);
        tabs->tapQuiz(0);
        QCOMPARE(dialogsOf("CustomDialog"), 1);
        QCOMPARE(dialogsOf("WindowsDialog"), 0);
    }

    void aBoughtNoteOpensItsPdf()
    {
        loadLecture(901);
        // A video is made current first, so that opening the note can be seen to clear both the
        // video and its index.
        course->setCurrentVideo(course->lectureData().videos.at(0));
        course->setCurrentVideoIndex(0);
        QVERIFY(PEXA_AWAIT(tabs->openNote(course->lectureData().notes.at(0))));
        // The file is named after the note's id, 9011, and not after the last part of its address,
        // note.pdf.
        const QString path = QDir(NoteDownload::folder()).filePath("9011.pdf");
        QCOMPARE(tabs->localPdfPath(), path);
        QCOMPARE(course->notePdfPath(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));
        QVERIFY(!course->currentVideo());
        QCOMPARE(course->currentVideoIndex(), -1);
        QCOMPARE(course->currentNote()->id.value_or(0), qint64(9011));
        QCOMPARE(Router::instance().current(), QString(routes::pdfScreen));
        QCOMPARE(Router::instance().arguments().value("path").toString(), path);
        QVERIFY(!Overlay::instance().loading());
        // A plain request: none of the client's headers or its token.
        const QJsonArray got = f.requestsTo("files/note.pdf");
        QCOMPARE(got.size(), 1);
        const QJsonObject request = got.at(0).toObject();
        // The note's address may belong to another host, so the student's token must not travel
        // with the request, under this header or any other.
        QVERIFY(StandInFixture::header(request, "Authorization").isEmpty());
        QVERIFY(!QJsonDocument(request.value("headers").toObject()).toJson().contains("student-token-101"));
        // A second tap downloads afresh and replaces the file.
        QVERIFY(PEXA_AWAIT(tabs->openNote(course->lectureData().notes.at(0))));
        // Two taps, two downloads: the stored file is not used as a cache.
        QCOMPARE(f.requestsTo("files/note.pdf").size(), 2);
    }

    void notesThatOpenNothing_data()
    {
        QTest::addColumn<int>("lecture");
        QTest::addColumn<int>("note");
        QTest::addColumn<bool>("failureShown");
        // The first two rows stop before any download and show no message; the other three get as
        // far as the address or the reply and show the failure message.
        QTest::newRow("free to open (2): only the index reset") << 901 << 1 << false;
        QTest::newRow("not bought in a bought lecture") << 901 << 2 << false;
        QTest::newRow("404") << 905 << 0 << true;
        QTest::newRow("an HTML body") << 905 << 1 << true;
        QTest::newRow("a file: address") << 905 << 3 << true;
    }
    void notesThatOpenNothing()
    {
        QFETCH(int, lecture);
        QFETCH(int, note);
        QFETCH(bool, failureShown);
        loadLecture(lecture);
        // A current video with a recognisable id. A note that fails to open must not take it away.
        const auto kept = models::lecture_details::Video{.id = 5};
        course->setCurrentVideo(kept);
        course->setCurrentVideoIndex(1);
        // Taken after the lecture has loaded, so that only requests caused by the tap count.
        const int before = f.server.requests().size();
        QVERIFY(!PEXA_AWAIT(tabs->openNote(course->lectureData().notes.at(note))));
        // A note with isPurchased 0 leaves the index at the 1 set above. Any other value resets it
        // to -1, even if the note then fails to open, while the current video stays as it was.
        QCOMPARE(course->currentVideoIndex(), course->lectureData().notes.at(note).isPurchased == 0 ? 1 : -1);
        QCOMPARE(course->currentVideo()->id.value_or(0), qint64(5));
        QVERIFY(!course->currentNote());
        QCOMPARE(Router::instance().current(), QString());
        QVERIFY(!Overlay::instance().loading());
        QCOMPARE(f.shown().contains(NoteDownload::failureMessage()), failureShown);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // Checks that no file under the note's id is left behind, which also covers a body that
        // arrived but was not a PDF.
        QVERIFY(!QFile::exists(
            QDir(NoteDownload::folder())
                .filePath(QStringLiteral("%1.pdf").arg(course->lectureData().notes.at(note).id.value_or(0)))));
        if (!failureShown)
            QCOMPARE(f.server.requests().size(), before);
    }

    // The note's address carries dot segments. Since the file name comes from the id, the download
    // still succeeds and lands as 9053.pdf inside the folder, and the data directory above
    // receives no PDF.
    void dotSegmentsWriteNothingOutsideTheFolder()
    {
        loadLecture(905);
        QVERIFY(PEXA_AWAIT(tabs->openNote(course->lectureData().notes.at(2))));
        const QDir folder(NoteDownload::folder());
        QCOMPARE(folder.entryList(QDir::Files), QStringList{"9053.pdf"});
        QVERIFY(!QFile::exists(QDir(f.env->dataDir()).filePath("x.pdf")));
        QCOMPARE(QDir(f.env->dataDir()).entryList({"*.pdf"}, QDir::Files), QStringList());
    }

    void noteAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        // https is allowed for any host and plain http for the local machine alone. Other schemes,
        // a missing scheme and an empty address are refused.
        QTest::newRow("https") << "https://files.example.com/a.pdf" << true;
        QTest::newRow("http on loopback") << "http://127.0.0.1:8080/a.pdf" << true;
        QTest::newRow("http on localhost") << "http://localhost/a.pdf" << true;
        QTest::newRow("http elsewhere") << "http://files.example.com/a.pdf" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://files.example.com/a.pdf" << false;
        QTest::newRow("no scheme") << "files.example.com/a.pdf" << false;
        QTest::newRow("empty") << "" << false;
    }
    void noteAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(NoteDownload::addressAllowed(QUrl(address)), allowed);
    }

    // ---- print and share ----

    void print_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("printerCalls");
        QTest::addColumn<bool>("reported");
        // Index 0 is a bought note that may be shared, 1 cannot be shared and 2 is not bought.
        // Only the first reaches the printer, and a cancelled print is not reported to the server.
        QTest::newRow("accepted") << 0 << true << 1 << true;
        QTest::newRow("cancelled") << 0 << false << 1 << false;
        QTest::newRow("not bought") << 2 << true << 0 << false;
        QTest::newRow("cannot share") << 1 << true << 0 << false;
    }
    void print()
    {
        QFETCH(int, note);
        QFETCH(bool, accept);
        QFETCH(int, printerCalls);
        QFETCH(bool, reported);
        loadLecture(901);
        printer.accept = accept;
        const auto n = course->lectureData().notes.at(note);
        QCOMPARE(PEXA_AWAIT(LectureCards::instance().printNote(n)), reported);
        QCOMPARE(printer.printed.size(), printerCalls);
        // The printer gets the downloaded bytes and a document name made of the translated note
        // name plus ".pdf".
        if (printerCalls) {
            QVERIFY(printer.printed.at(0).first.startsWith("%PDF-"));
            QCOMPARE(printer.printed.at(0).second, n.name.translated() + ".pdf");
        }
        QVERIFY(!Overlay::instance().loading());
        // No polling is needed: printNote finishes only after its report has gone out.
        QCOMPARE(noteActions().size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(f.lastBody("note/note_actions").value("note_id").toInt(), 9011);
            QCOMPARE(f.lastBody("note/note_actions").value("action").toString(), QString("printed"));
        }
    }

    // Draws the demo note through a real QPrinter that writes to a PDF file, then opens the result
    // to check that both pages came through at A4 size. This covers the drawing that the fake
    // printer skips.
    void printedPagesReadBack()
    {
        loadLecture(901);
        const auto got = PEXA_AWAIT(NoteDownload::fetchBytes(course->lectureData().notes.at(0).url.value()));
        QVERIFY(got.ok());
        QTemporaryDir dir;
        QPrinter out(QPrinter::HighResolution);
        out.setOutputFormat(QPrinter::PdfFormat);
        out.setOutputFileName(dir.filePath("printed.pdf"));
        QVERIFY(LectureCards::drawPdf(got.bytes, out));
        QPdfDocument back;
        back.load(dir.filePath("printed.pdf"));
        QCOMPARE(back.status(), QPdfDocument::Status::Ready);
        QCOMPARE(back.pageCount(), 2);
        // Sizes are compared in whole points, 595 by 842 for A4, so that small rounding
        // differences do not matter.
        QCOMPARE(back.pagePointSize(0).toSize(), QPageSize(QPageSize::A4).size(QPageSize::Point).toSize());
        // Bytes that are not a PDF make drawPdf return false.
        QVERIFY(!LectureCards::drawPdf("<html>not a pdf</html>", out));
    }

    void share_data()
    {
        QTest::addColumn<QString>("chosen"); // "" = cancelled
        QTest::addColumn<QString>("written");
        // The extension is added only where it is missing: "x" becomes "x.pdf", while "x.pdf" does
        // not become "x.pdf.pdf".
        QTest::newRow("no extension") << "x"
                                      << "x.pdf";
        QTest::newRow("with extension") << "x.pdf"
                                        << "x.pdf";
        QTest::newRow("cancelled") << ""
                                   << "";
    }
    void share()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        loadLecture(901);
        QTemporaryDir dir;
        // For the cancelled row the answer stays unset, as when the user closes the dialog.
        if (!chosen.isEmpty())
            saver.answer = dir.filePath(chosen);
        const bool shared = PEXA_AWAIT(LectureCards::instance().shareNoteDesktop(course->lectureData().notes.at(0)));
        QCOMPARE(shared, !written.isEmpty());
        QCOMPARE(saver.asked, 1);
        // The directory must hold exactly the one expected file, or none after a cancel, so a
        // partial or temporary copy would fail the test too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), written.isEmpty() ? QStringList() : QStringList{written});
        // No copy in the working directory.
        QVERIFY(!QFile::exists(QDir::current().filePath("note.pdf")));
        // A cancelled save is not reported as shared.
        QCOMPARE(noteActions().size(), shared ? 1 : 0);
        if (shared) {
            QCOMPARE(f.lastBody("note/note_actions").value("action").toString(), QString("shared"));
            QCOMPARE(f.shown(), QStringList{"file saved to: " + dir.filePath(written)});
            QCOMPARE(f.messages->last().at(1).toBool(), false); // green
        }
        QVERIFY(!Overlay::instance().loading());
    }

    void shareNeedsABoughtShareableNote()
    {
        loadLecture(901);
        // The dialog would answer with a path if it were asked, so the refusal has to come from
        // the note itself. With no question and no download, it comes before both steps.
        saver.answer = QDir::temp().filePath("never.pdf");
        QVERIFY(!PEXA_AWAIT(LectureCards::instance().shareNoteDesktop(course->lectureData().notes.at(2))));
        QVERIFY(!PEXA_AWAIT(LectureCards::instance().shareNoteDesktop(course->lectureData().notes.at(1))));
        QCOMPARE(saver.asked, 0);
        QVERIFY(f.requestsTo("files/note.pdf").isEmpty());
    }

    // ---- other files ----

    void otherFiles_data()
    {
        QTest::addColumn<int>("other");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("locked");
        // Opening and reporting are separate: a visitor can open the file but sends no watch
        // report. A file that is not bought runs the locked callback, while a refused address does
        // neither.
        QTest::newRow("signed in") << 0 << true << true << true << false;
        QTest::newRow("visitor") << 0 << false << true << false << false;
        QTest::newRow("a file: address") << 2 << true << false << false << false;
        QTest::newRow("not bought") << 3 << true << false << false << true;
    }
    void otherFiles()
    {
        QFETCH(int, other);
        QFETCH(bool, signedIn);
        QFETCH(bool, opened);
        QFETCH(bool, reported);
        QFETCH(bool, locked);
        loadLecture(901);
        // The token is removed after the lecture has loaded, so only the tap itself runs as a
        // visitor.
        if (!signedIn)
            constans().setToken(QString());
        bool lockedRan = false;
        // Taken as a copy, so the watched flag is read back from the controller's list further
        // down and not from this value.
        const auto file = course->lectureData().others.at(other);
        QCOMPARE(PEXA_AWAIT(LectureCards::instance().tapOther(file, [&] { lockedRan = true; })), opened);
        QCOMPARE(launched.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(launched.at(0), QUrl(file.url.value()));
        QCOMPARE(lockedRan, locked);
        QCOMPARE(f.requestsTo("other_file/change_watch_state").size(), reported ? 1 : 0);
        // The flag in the list follows the report: it turns to 1 only where the server was told.
        QCOMPARE(course->lectureData().others.at(other).isWatched.value_or(0), reported ? 1 : 0);
        QVERIFY(!Overlay::instance().loading());
    }

    void aRefusedWatchReportKeepsTheFileBlack()
    {
        loadLecture(901);
        QVERIFY(f.script("other_file/change_watch_state", QJsonObject{{"success", false}, {"message", "later"}}));
        // The file opened, so the result is true even though the report is refused; only the
        // watched flag stays 0. A bought file does not need the locked callback, so an empty one
        // is passed.
        QVERIFY(PEXA_AWAIT(LectureCards::instance().tapOther(course->lectureData().others.at(0), {})));
        QCOMPARE(course->lectureData().others.at(0).isWatched.value_or(0), 0);
    }

    // ---- close handler and page states ----

    void closeHandlerPops_data()
    {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<int>("depthAfter");
        // Depths include the home page below the stack. In the first row home, the lecture page
        // and the PDF make 3, and the pops take the lecture page too, leaving 1. In the second
        // only the lecture page goes, leaving 2. With no lecture page at all, the pops end at
        // home.
        QTest::newRow("a lecture page under the top") << QStringList{"/LectureDetails", "/PDFScreen"} << 1;
        QTest::newRow("the lecture page on top") << QStringList{"/FullImage", "/LectureDetails"} << 2;
        QTest::newRow("no lecture page: stops at the first") << QStringList{"/FullImage", "/PDFScreen"} << 1;
    }
    void closeHandlerPops()
    {
        QFETCH(QStringList, stack);
        QFETCH(int, depthAfter);
        Router::instance().toNamed(QString(routes::home));
        for (const auto &name : stack)
            QVERIFY(Router::instance().toNamed(name));
        // The overlay is raised first to show that the handler takes it down. The handler also
        // marks a video opening under way as cancelled.
        Overlay::instance().showLoading();
        QVERIFY(!LectureCards::instance().showExitPopup());
        QCOMPARE(Router::instance().depth(), depthAfter);
        QVERIFY(!Overlay::instance().loading());
        QVERIFY(constans().videoOpenCancelled());
    }

    void closingTheCoursePageClearsThePlayback()
    {
        loadLecture(901);
        auto state = std::make_unique<CourseDetailsState>();
        QCOMPARE(state->course(), course);
        QCOMPARE(state->groupIndex(), -1);
        QVERIFY(state->contentsHighlighted());
        state->observeLifecycle();
        QVERIFY(state->observingLifecycle());
        // All the playback values are moved off their defaults, so the checks after the reset
        // prove that the page's destructor restored them.
        course->setIsIntro(false);
        course->setCurrentVideo(course->lectureData().videos.at(0));
        course->setCurrentVideoIndex(0);
        course->setCurrentNote(course->lectureData().notes.at(0));
        state.reset();
        QVERIFY(!course->currentVideo());
        QVERIFY(!course->currentNote());
        QCOMPARE(course->currentVideoIndex(), -1);
        QVERIFY(course->isIntro());
    }

    void lecturePagesShareOneDeepLinkingController()
    {
        // Declared before the page states and so destroyed after them: their timers run on this
        // clock for their whole life.
        ScopedManualClock clock;
        auto first = std::make_unique<LectureDetailsState>();
        DeepLinkingController *links = ControllerRegistry::instance().find<DeepLinkingController>();
        auto second = std::make_unique<LectureDetailsState>();
        // The second page finds the controller of the first and does not register another.
        QCOMPARE(ControllerRegistry::instance().find<DeepLinkingController>(), links);
        // Closing without a running check cancels nothing.
        second.reset();
        QSignalSpy ticks(first.get(), &LectureDetailsState::videoCheckTick);
        // The interval is in milliseconds: 1000 gives three ticks in three seconds.
        first->startVideoCheck(1000);
        clock.advance(std::chrono::seconds(3));
        QCOMPARE(ticks.size(), 3);
        first->dispose();
        QVERIFY(!first->videoCheckRunning());
        // Three more seconds, to show that dispose() really stopped the check: the count stays at
        // 3.
        clock.advance(std::chrono::seconds(3));
        QCOMPARE(ticks.size(), 3);
    }

    // ---- text rules ----

    void textRules()
    {
        // A CRLF pair turns into one paragraph tag, with no trace of the carriage return.
        QCOMPARE(LectureRules::descriptionHtml("one\r\ntwo"), QString("one<p>two"));
        QCOMPARE(LectureRules::threadContent({{"message", "hello"}}), QString("hello"));
        QCOMPARE(LectureRules::threadContent({}), QString());
        // An entry with a type and no text yields its type with a mark on it, so a typed word such
        // as "voice" can be told from a voice message. unmarked() gives the bare type back.
        QVERIFY(LectureRules::isMarked(LectureRules::threadContent({{"type", "voice"}})));
        QCOMPARE(LectureRules::unmarked(LectureRules::threadContent({{"type", "sticker"}})), QString("sticker"));
        QCOMPARE(LectureRules::previewIcon("voice"), QString("assets/images/aud_msg.svg"));
        QCOMPARE(LectureRules::previewIcon("doc"), QString("assets/images/doc_msg.svg"));
        // Types without a preview icon, and a value that is not set, give an empty path.
        QCOMPARE(LectureRules::previewIcon("sticker"), QString());
        QCOMPARE(LectureRules::previewIcon(QVariant()), QString());
    }

    void dividerRule_data()
    {
        QTest::addColumn<int>("notes");
        QTest::addColumn<bool>("isLast");
        QTest::addColumn<bool>("divider");
        // The divider is left out in one case only, the last item with no notes after it. A single
        // note, or another item below, brings it back.
        QTest::newRow("last, no notes") << 0 << true << false;
        QTest::newRow("last, one note") << 1 << true << true;
        QTest::newRow("not last, no notes") << 0 << false << true;
    }
    void dividerRule()
    {
        QFETCH(int, notes);
        QFETCH(bool, isLast);
        QFETCH(bool, divider);
        QCOMPARE(LectureRules::dividerUnder(notes, isLast), divider);
    }
};

// Supplies main() and runs the private slots in order. The moc include has to follow the class,
// because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestLectureTabs)
#include "tst_lecturetabs.moc"
