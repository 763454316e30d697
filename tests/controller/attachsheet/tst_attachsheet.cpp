/*
 * Drives the add-element sheet of a lecture from file choice to upload, without a window. A test
 * opens the sheet, sets the picker's answer and the names, then saves; the results are read from
 * the upload queue, the overlay, the router, the shown messages and the requests that reached the
 * fixture's server. Controllers, overlay, router, picker and language are shared through
 * singletons, so init() and cleanup() set them up and clear them around each test and each data
 * row. The queue starts with no budget, so saved items stay where they can be inspected until a
 * test grants some.
 */
#include "StandInFixture.h"

#include "core/controllers/MainController.h"
#include "core/router/RouteNames.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "models/teacher/UploadFileModel.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/elements/AttachBottomSheetState.h"
#include "teacher/course/elements/ManagerInnerElementLectureController.h"
#include "teacher/course/forms/NewCourseController.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr qint64 kGiB = 1024LL * 1024 * 1024;
constexpr qint64 kMiB = 1024LL * 1024;
// The lecture id that the sheet is opened with unless a test passes another; the live video rows
// show the server accepting it, while 0 means no lecture.
constexpr int kLecture = 5001;

// Every line the program logs while a test runs, debug lines included.
QStringList *g_log = nullptr;
QtMessageHandler g_previous = nullptr;
// Runs for the whole test run but keeps lines only while g_log points at a list, that is between
// init() and cleanup(). Every line is also passed on, so the normal test output stays complete.
void keepLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (g_log)
        g_log->append(text);
    g_previous(type, context, text);
}
} // namespace

// The add-element sheet of a lecture without its view: one opening is one
// AttachBottomSheetState over the registered controller, as the sheet makes it;
// the sheet is a dialog of the overlay, so a closed sheet is a dialog gone.
class AttachSheetTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Lives as long as the test object, so files stay on disk between tests unless a test removes
    // them; a reused name is truncated and resized by file().
    QTemporaryDir m_files;
    // Does not own: the controller is handed to the registry in init(), and the pointer is cleared
    // before the fixture is torn down.
    MainController *m_main = nullptr;
    // Stays alive after its dialog has closed, which lets a test press save again or ask
    // saveStarted() on a closed sheet.
    std::unique_ptr<AttachBottomSheetState> m_sheet;
    QStringList m_log;

    // Needs an earlier open() in the same test, because m_sheet is null until then.
    ManagerInnerElementLectureController *controller() const { return m_sheet->controller(); }

    // A file of `bytes` bytes that takes no room on the disk.
    QString file(const QString &name, qint64 bytes = 64)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        // resize() sets the length without writing data, which lets the 2 GiB rows run quickly. A
        // failure only warns here; the path is returned all the same and the test fails later on
        // the size it reads.
        if (!out.open(QIODevice::WriteOnly) || !out.resize(bytes))
            qWarning("cannot make %s", qPrintable(path));
        return path;
    }
    // Opens the sheet of `kind` over the page, as a dialog of the overlay.
    void open(int kind, int lecture = kLecture)
    {
        // The new state is built before the assignment destroys the previous one, so on a second
        // open() in a test both exist for a moment. Kind, lecture and dialog id are set before the
        // test touches the sheet.
        m_sheet = std::make_unique<AttachBottomSheetState>();
        m_sheet->setElementKind(kind);
        m_sheet->setParentLectureId(lecture);
        m_sheet->setDialogId(Overlay::instance().openDialog(QStringLiteral("WindowsDialog")));
    }
    // Exactly one dialog counts as open, so a test that opens a second sheet must clear the first
    // dialog from the overlay beforehand.
    bool sheetOpen() const { return Overlay::instance().dialogCount() == 1; }
    void choose(const QString &path)
    {
        // The answer replaces the system dialog, and an empty path plays the part of a cancelled
        // one. The await returns only when the pick has finished, so callers can check the
        // controller at once.
        ImagePicker::instance().setAnswer([path] { return path; });
        PEXA_AWAIT(controller()->pickForKind(m_sheet->elementKind()));
    }
    void name(const QString &en, const QString &ar)
    {
        controller()->setNameEnController(en);
        controller()->setNameArController(ar);
    }
    // Returns copies in queue order, so an item taken from the list remains valid after the queue
    // has sent and dropped the original.
    QList<models::teacher::UploadFileModel> queued() const
    {
        QList<models::teacher::UploadFileModel> out;
        for (const auto &e : m_main->uploadList())
            out << e.item;
        return out;
    }
    // Nothing is sent: the budget is spent, the quota is `quota`.
    void holdQueue(qint64 quota)
    {
        constans().setMaxQueueUpload(quota);
        // A budget of zero keeps even the smallest file waiting, while the quota still decides
        // whether a save is accepted at all. Tests that want a real upload raise both values.
        constans().setUploadBudget(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY(f.startServer());
        // The returned handler has to be kept, since keepLine() forwards every line to it and
        // cleanupTestCase() puts it back.
        g_previous = qInstallMessageHandler(keepLine);
    }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }
    // Runs before every data row too, so each row starts with a new registry content, English
    // messages and an empty log. The sheet's own controller is deliberately absent here:
    // routeBindingsRegisterTheController() begins by checking that it is not registered.
    void init()
    {
        QVERIFY(f.init());
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        LanguageStore::instance().setLang(QStringLiteral("en"));
        auto &registry = ControllerRegistry::instance();
        // Registered before any sheet opens, because the sheet's controller is expected to hold
        // this very instance.
        registry.put(new CourseTeacherController);
        m_main = registry.put(new MainController);
        // 3 GiB lies above the largest size limit of 2 GiB, so by default a refusal comes from the
        // file checks and not from the quota.
        holdQueue(3 * kGiB);
        m_log.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("pexa.*=true"));
        // Set last, so that lines logged by the set-up above are not kept.
        g_log = &m_log;
    }
    void cleanup()
    {
        // Recording stops first, so nothing logged during the teardown is appended to m_log.
        g_log = nullptr;
        QLoggingCategory::setFilterRules({});
        ImagePicker::instance().setAnswer({});
        // The sheet goes before f.cleanup(), while the controller it works on has not yet been
        // torn down by the fixture.
        m_sheet.reset();
        m_main = nullptr;
        f.cleanup();
    }

    // The lecture page's and the course form's routes register the controller, made at its first lookup.
    void routeBindingsRegisterTheController_data()
    {
        QTest::addColumn<int>("binding");
        QTest::newRow("lecture page") << 0;
        QTest::newRow("course form") << 1;
    }
    void routeBindingsRegisterTheController()
    {
        QFETCH(int, binding);
        auto &registry = ControllerRegistry::instance();
        QVERIFY(!registry.isRegistered<ManagerInnerElementLectureController>());
        // Only one of the two bindings runs per row, so each must register the controller by
        // itself.
        binding == 0 ? ManagerInnerElementLectureControllerBinding::lecturePage() : NewCourseBinding::dependencies();
        QVERIFY(registry.isRegistered<ManagerInnerElementLectureController>());
        auto *made = registry.find<ManagerInnerElementLectureController>();
        // The lookup also has to connect the new controller to the course controller that init()
        // registered.
        QCOMPARE(made->courseTeacherController(), registry.find<CourseTeacherController>());
        open(2);
        QCOMPARE(controller(), made); // the sheet takes the registered one
    }

    // ---- the file checks ----

    void fileChecks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("quota");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<QString>("message");
        // Larger than any file in the table, which leaves the size limits as the only bound for
        // the rows that use it. The limits are inclusive: 2147483648 bytes pass for a video and
        // 2147483649 do not; for a note the pair is 104857600 and 104857601.
        const qint64 big = 3 * kGiB;
        QTest::newRow("video of 2 GiB") << 1 << "clip.mp4" << 2 * kGiB << big << true << "";
        QTest::newRow("video a byte over")
            << 1 << "clip.mp4" << 2 * kGiB + 1 << big << false << "Video size should be less than 2Gb";
        QTest::newRow("note of 100 MiB, capital PDF") << 2 << "Notes.PDF" << 100 * kMiB << big << true << "";
        QTest::newRow("note a byte over")
            << 2 << "notes.pdf" << 100 * kMiB + 1 << big << false << "Note size should be less than 100Mb";
        QTest::newRow("other file of 2 GiB, a doc") << 3 << "a.doc" << 2 * kGiB << big << true << "";
        QTest::newRow("other file a byte over")
            << 3 << "a.zip" << 2 * kGiB + 1 << big << false << "File size should be less than 2Gb";
        // Size is no issue at 64 bytes, so these rows isolate the extension check; a name without
        // a dot is refused like a wrong extension.
        QTest::newRow("a name without a dot") << 2 << "notes" << qint64(64) << big << false << "Extension must be pdf";
        QTest::newRow("a video as a note") << 2 << "a.mp4" << qint64(64) << big << false << "Extension must be pdf";
        QTest::newRow("a text as a video")
            << 1 << "a.txt" << qint64(64) << big << false << "Extention must be MOV.MP4.MPEG.MPG.AVI";
        QTest::newRow("a text as an other file")
            << 3 << "a.txt" << qint64(64) << big << false
            << "Extension must be jpg,png,zip,doc,xls,xlsx,ppt,pptx,docx,jpeg,bmp,gif";
        // The queue sends only what is below its free budget, so the quota itself never fits.
        QTest::newRow("note of the stand-in's whole quota")
            << 2 << "full.pdf" << 100 * kMiB << 100 * kMiB << false << "uploadTooLarge";
    }
    void fileChecks()
    {
        QFETCH(int, kind);
        QFETCH(QString, fileName);
        QFETCH(qint64, bytes);
        QFETCH(qint64, quota);
        QFETCH(bool, queued);
        QFETCH(QString, message);
        holdQueue(quota);
        open(kind);
        choose(file(fileName, bytes));
        // The size is recorded when the file is chosen, also for a file that ends up refused.
        QCOMPARE(controller()->pickedFileSize(), bytes);
        name(QStringLiteral("Lesson"), QString());
        m_sheet->save();
        // The column variable hides the method of the same name, hence the explicit this.
        QCOMPARE(this->queued().size(), queued ? 1 : 0);
        if (queued)
            QCOMPARE(this->queued().first().size, bytes);
        // The table holds only the translation key for this case, because the shown text is the
        // translation followed by the element's name, here "Lesson".
        if (message == QLatin1String("uploadTooLarge"))
            message = translate(message) + QStringLiteral(" Lesson");
        QCOMPARE(f.shown(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(!sheetOpen()); // closed on a save and on every refusal
        // Some of these files claim more than 2 GiB, so they are not left in the directory for the
        // rest of the run.
        QFile::remove(m_files.filePath(fileName));
    }

    // A word the checks do not match, such as "Video" with a capital, gives false even for an
    // extension the video sheet accepts. It neither asks the sheet to close nor leaves a message,
    // unlike a real refusal.
    void checksOfAnotherWordAreSilent()
    {
        open(1);
        QSignalSpy closing(controller(), &ManagerInnerElementLectureController::sheetCloseRequested);
        QVERIFY(!controller()->checkExt(QStringLiteral("Video"), QStringLiteral("mp4")));
        QVERIFY(!controller()->checkSize(QStringLiteral("OtherFile"), file(QStringLiteral("x.mp4"))));
        QCOMPARE(closing.count(), 0);
        QCOMPARE(controller()->checkMessage(), QString());
        QVERIFY(sheetOpen());
    }

    // ---- the save ----

    void saveRefusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("nameEn");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("no names, English") << 1 << "en"
                                           << "" << true << "The Video Name field is required";
        QTest::newRow("no names, Arabic") << 1 << "ar"
                                          << "" << true << "حقل اسم الفيديو مطلوب";
        // Both the names and the file are missing here, and the name message is expected: names
        // are checked before the file.
        QTest::newRow("no names on the other-file sheet") << 3 << "en"
                                                          << "" << false << "The File Name field is required";
        QTest::newRow("names without a file on the note sheet") << 2 << "en"
                                                                << "Chapter 1" << false << "note is required ";
    }
    // Missing input is treated differently from a bad file: the sheet stays open and saving can be
    // repeated, whereas a refusal in fileChecks() closes it.
    void saveRefusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, lang);
        QFETCH(QString, nameEn);
        QFETCH(bool, withFile);
        QFETCH(QString, message);
        // Set before the sheet opens, so the whole row runs in one language; init() returns it to
        // English for the next.
        LanguageStore::instance().setLang(lang);
        open(kind);
        if (withFile)
            choose(file(QStringLiteral("a.mp4")));
        name(nameEn, QString());
        m_sheet->save();
        QCOMPARE(f.shown(), QStringList{message});
        QVERIFY(queued().isEmpty());
        QVERIFY(sheetOpen());
        QVERIFY(!m_sheet->saveStarted()); // the sheet can still save
    }

    void aSaveQueuesOneItemThatTheQueueSends()
    {
        open(2);
        const QString path = file(QStringLiteral("chapter.pdf"), 2048);
        choose(path);
        name(QString(), QStringLiteral("الفصل الأول"));
        controller()->setDescriptionEnController(QStringLiteral("First chapter"));
        controller()->setShareAllowed(true);
        m_sheet->save();
        // The dialog is already gone but the state object is not, so this call reaches save()
        // again and must add nothing to the queue.
        m_sheet->save(); // a second quick press
        QVERIFY(!sheetOpen());
        QVERIFY(f.shown().isEmpty());

        QCOMPARE(m_main->waitingUploads().size(), 1);
        QCOMPARE(queued().size(), 1);
        const auto item = queued().first();
        QCOMPARE(m_main->uploadViewList().first().item.id, item.id);
        QCOMPARE(item.funType, QStringLiteral("create"));
        QCOMPARE(item.class_id, kLecture);
        QCOMPARE(item.type, QStringLiteral("note"));
        QCOMPARE(item.fileNameToSend, QStringLiteral("note"));
        QCOMPARE(item.name_en, QStringLiteral("الفصل الأول")); // the Arabic name on both sides
        QCOMPARE(item.name_ar, QStringLiteral("الفصل الأول"));
        QCOMPARE(item.can_share, QStringLiteral("1"));
        QCOMPARE(item.description_en, QStringLiteral("First chapter"));
        QCOMPARE(item.path, path);
        QCOMPARE(item.size, 2048);
        // The queued item carries an empty token; the request below shows the sign-in travelling
        // in the Authorization header instead.
        QCOMPARE(QString::fromStdString(item.toJson()["api_token"].get<std::string>()), QString());

        // With room in the quota the queue sends it: the file in the field named by the word.
        constans().setMaxQueueUpload(100 * kMiB);
        // The 2048 byte file is far below this budget, so the next uploadInIos() call can start
        // it.
        constans().setUploadBudget(100 * kMiB);
        m_main->uploadInIos();
        QTRY_COMPARE(f.requestsTo(QStringLiteral("teacher/courses/elements/create")).size(), 1);
        const QJsonObject request = f.requestsTo(QStringLiteral("teacher/courses/elements/create")).first().toObject();
        // The file's part is named by fileNameToSend, "note" for this kind, while its filename
        // keeps the name on disk.
        const QStringList names = StandInFixture::parts(request);
        QVERIFY2(names.contains(QStringLiteral("note")), qPrintable(names.join(',')));
        QCOMPARE(StandInFixture::parts(request, QStringLiteral("filename")),
                 QStringList{QStringLiteral("chapter.pdf")});
        QCOMPARE(StandInFixture::header(request, QStringLiteral("Authorization")),
                 QStringLiteral("Bearer teacher-token-201"));
        // The item leaves the queue only after the upload has been handled, some time after the
        // request arrives, so the check has to wait.
        QTRY_VERIFY(queued().isEmpty());
    }

    void cancelledDialogKeepsTheEarlierFile()
    {
        open(1);
        const QString path = file(QStringLiteral("first.mp4"), 100);
        choose(path);
        // The empty path is a cancelled second dialog; path, name and size must all still describe
        // the first file.
        choose(QString());
        QVERIFY(controller()->hasPickedFile());
        QCOMPARE(controller()->pickedFilePath(), path);
        QCOMPARE(controller()->pickedFileName(), QStringLiteral("first.mp4"));
        QCOMPARE(controller()->pickedFileSize(), 100);
        QVERIFY(!Overlay::instance().loading());
    }

    // Each kind's dialog and its filter; the note's shows the loading overlay while it is open.
    void eachKindAsksItsDialog_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<QString>("patterns");
        QTest::newRow("video") << 1 << false << "(*.mov *.mp4 *.mpeg *.mpg *.avi";
        QTest::newRow("note") << 2 << true << "(*)";
        QTest::newRow("other file") << 3 << false << "(*)";
    }
    void eachKindAsksItsDialog()
    {
        QFETCH(int, kind);
        QFETCH(bool, overlay);
        QFETCH(QString, patterns);
        open(kind);
        ImagePicker &picker = ImagePicker::instance();
        // Without a preset answer the picker emits pickRequested, which is where the test looks at
        // the filters and the overlay.
        picker.setAnswer({});
        bool shownWhileOpen = false;
        QStringList filters;
        const auto asked = connect(&picker, &ImagePicker::pickRequested, this, [&] {
            shownWhileOpen = Overlay::instance().loading();
            filters = picker.nameFilters();
            // Queued so that the cancellation arrives after this handler has returned; without it
            // nothing would end the dialog and the await below would not finish.
            QMetaObject::invokeMethod(&picker, "cancelled", Qt::QueuedConnection);
        });
        PEXA_AWAIT(controller()->pickForKind(kind));
        // The handler captures local variables by reference, so it must not stay connected to the
        // picker, which outlives this method.
        disconnect(asked);
        QCOMPARE(filters.size(), 1);
        // A substring match is enough: the video pattern has no closing bracket, so further
        // patterns may follow it, while "(*)" means that all files are offered.
        QVERIFY2(filters.first().contains(patterns), qPrintable(filters.first()));
        QCOMPARE(shownWhileOpen, overlay);
        QVERIFY(!Overlay::instance().loading());
        QVERIFY(!controller()->hasPickedFile());
    }

    void removeFileForgetsTheChoice()
    {
        open(3);
        choose(file(QStringLiteral("sheet.xlsx")));
        controller()->removeFile();
        QVERIFY(!controller()->hasPickedFile());
        QCOMPARE(controller()->pickedFileName(), QString());
        QCOMPARE(controller()->pickedFilePath(), QString());
        // With a name given, the save gets past the name check and reports the missing file, which
        // proves that removeFile() reached the state save() uses.
        name(QStringLiteral("Sheet"), QString());
        m_sheet->save();
        QCOMPARE(f.shown(), QStringList{QStringLiteral("file is required ")});
    }

    void aFileGoneSinceItWasChosenLeavesTheSheetUsable()
    {
        open(1);
        const QString path = file(QStringLiteral("gone.mp4"));
        choose(path);
        // The choice still holds path and size, so the loss shows only when save() reads the file.
        // That failure must reset saveStarted(), or the second save below would be ignored.
        QFile::remove(path);
        name(QStringLiteral("Gone"), QString());
        m_sheet->save();
        QCOMPARE(f.shown(), QStringList{QStringLiteral("The file could not be read")});
        QVERIFY(sheetOpen());
        QVERIFY(!m_sheet->saveStarted());
        choose(file(QStringLiteral("back.mp4")));
        m_sheet->save();
        QCOMPARE(queued().size(), 1);
        QVERIFY(!sheetOpen());
    }

    // Names, file, mark and switch stay in the controller from one opening to the next.
    void inputsOutliveTheSheetAndOnlyTheConfirmationIsCleared()
    {
        // The first opening ends at the live confirmation, not in the queue, because live mode is
        // on for a video.
        open(1);
        choose(file(QStringLiteral("kept.mp4")));
        name(QStringLiteral("Kept"), QStringLiteral("محفوظ"));
        controller()->setIsLiveMode(true);
        m_sheet->save();
        QVERIFY(controller()->showLiveConfirm());
        // Removes the first dialog, so that sheetOpen() counts only the note sheet opened next.
        Overlay::instance().reset();

        open(2); // the note sheet: the switch left on does not count there
        QVERIFY(!controller()->showLiveConfirm());
        QVERIFY(controller()->isLiveMode());
        QCOMPARE(controller()->nameEnController(), QStringLiteral("Kept"));
        QVERIFY(controller()->nameEnFilled());
        choose(file(QStringLiteral("kept.pdf")));
        m_sheet->save();
        QCOMPARE(queued().size(), 1);
        QCOMPARE(queued().first().type, QStringLiteral("note"));
        QVERIFY(!sheetOpen());
    }

    // The flags follow the text in both directions, and onInit() empties the texts together with
    // their flags.
    void filledFlagsFollowEveryChange()
    {
        open(2);
        auto *c = controller();
        c->setNameEnController(QStringLiteral("a"));
        c->setDescriptionArController(QStringLiteral("ب"));
        QVERIFY(c->nameEnFilled());
        QVERIFY(!c->nameArFilled());
        QVERIFY(c->descriptionArFilled());
        c->setNameEnController(QString());
        QVERIFY(!c->nameEnFilled());
        c->onInit();
        QVERIFY(!c->descriptionArFilled());
        QCOMPARE(c->descriptionArController(), QString());
    }

    // ---- live video ----

    void cancelSendsNothingAndKeepsTheForm()
    {
        open(1);
        name(QStringLiteral("Live class"), QString());
        controller()->setIsLiveMode(true);
        m_sheet->save();
        QVERIFY(controller()->showLiveConfirm());
        m_sheet->cancelLive();
        QVERIFY(!controller()->showLiveConfirm());
        QVERIFY(controller()->isLiveMode());
        QCOMPARE(controller()->nameEnController(), QStringLiteral("Live class"));
        QVERIFY(sheetOpen());
        QVERIFY(f.requestsTo(QStringLiteral("teacher/courses/elements/create")).isEmpty());
    }

    void liveVideo_data()
    {
        QTest::addColumn<QString>("nameEn");
        QTest::addColumn<QString>("nameAr");
        QTest::addColumn<int>("lecture");
        QTest::addColumn<QJsonObject>("script"); // empty: the stand-in answers
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("shown");
        // Zero demands that no request is sent; any other number demands at least one.
        QTest::addColumn<int>("requests");
        QTest::newRow("only the English name") << "Live class"
                                               << "" << kLecture << QJsonObject() << true << QStringList() << 1;
        QTest::newRow("only the Arabic name") << ""
                                              << "بث" << kLecture << QJsonObject() << true << QStringList() << 1;
        QTest::newRow("refused") << "Live"
                                 << "" << kLecture
                                 << QJsonObject{{"status", 200},
                                                {"body", QJsonObject{{"success", false}, {"message", "Live is off"}}}}
                                 << false << QStringList{"Live is off"} << 1;
        // The connection is cut on every try: no page opens and no message is shown.
        QTest::newRow("dropped") << "Live"
                                 << "" << kLecture << QJsonObject{{"drop", true}} << false << QStringList() << 2;
        QTest::newRow("a reply without the key")
            << "Live"
            << "" << kLecture
            << QJsonObject{{"status", 200},
                           {"body", QJsonObject{{"success", true},
                                                {"data", QJsonObject{{"id", 9}, {"rtmp_link", "rtmp://h/live"}}}}}}
            << false << QStringList() << 1;
        // Lecture 0 is refused before anything is sent, with the controller's own message.
        QTest::newRow("no lecture") << "Live"
                                    << "" << 0 << QJsonObject() << false << QStringList{"No lecture is open"} << 0;
    }
    void liveVideo()
    {
        QFETCH(QString, nameEn);
        QFETCH(QString, nameAr);
        QFETCH(int, lecture);
        QFETCH(QJsonObject, script);
        QFETCH(bool, opened);
        QFETCH(QStringList, shown);
        QFETCH(int, requests);
        const QString path = QStringLiteral("teacher/courses/elements/create");
        if (!script.isEmpty())
            QVERIFY(f.failAlways(path, script));
        Router::instance().reset();
        // Puts a known page on the router, so that reaching the stream screen can only come from
        // the confirmed live video.
        Router::instance().toNamed(QString(routes::fullImage));
        open(1, lecture);
        name(nameEn, nameAr);
        controller()->setIsLiveMode(true);
        m_sheet->save();
        QVERIFY(controller()->showLiveConfirm());
        // Saving only raises the question; the request belongs to confirmLive().
        QVERIFY(f.requestsTo(path).isEmpty());
        m_sheet->confirmLive();
        QVERIFY(!sheetOpen());
        // The dialog closes at once, but the request runs on, so the result is checked only after
        // the loading overlay has gone.
        QTRY_VERIFY(!Overlay::instance().loading());
        if (requests == 0)
            QCOMPARE(f.requestsTo(path).size(), 0);
        else
            QTRY_VERIFY(f.requestsTo(path).size() >= 1);
        QCOMPARE(f.shown(), shown);
        QCOMPARE(Router::instance().current() == QString(routes::streamScreen), opened);
        if (requests > 0) {
            const QJsonObject body = f.lastBody(path);
            // One name fills both languages: with an empty English name and "بث" in Arabic, both
            // fields carry "بث". The whole body is compared, so an additional field would fail the
            // row too.
            const QString both = nameEn.isEmpty() ? nameAr : nameEn;
            QCOMPARE(body, (QJsonObject{{"class_id", lecture}, {"name_en", both}, {"name_ar", both}, {"is_live", 1}}));
        }
        if (!opened)
            return;
        const QVariantMap args = Router::instance().arguments();
        // A QVariantMap lists its keys in ascending order, which is why this list is alphabetical.
        QCOMPARE(args.keys(), (QStringList{"rtmpLink", "streamKey", "videoId"}));
        const QString key = args.value("streamKey").toString();
        QVERIFY(key.startsWith("lecture"));
        QCOMPARE(args.value("rtmpLink").toString(),
                 qEnvironmentVariable("PEXA_RTMP_INGEST", "rtmp://127.0.0.1:1935/live"));
        // The key is built from the video's id, so a video with id 12 has the key "lecture12".
        QCOMPARE(key, QStringLiteral("lecture%1").arg(args.value("videoId").toInt()));
        // The stream key must not appear in any log line. The filter rules from init() switch the
        // debug lines on, so those are searched as well.
        for (const QString &line : std::as_const(m_log))
            QVERIFY2(!line.contains(key), qPrintable(line));
        QVERIFY(!m_log.isEmpty()); // the request itself was logged
    }

    // Posts straight through the network service, because the controller stops at lecture 0 and
    // would never let the server's own refusal be seen.
    void theStandInRefusesALiveVideoWithoutALecture()
    {
        QJsonObject body{{"class_id", 0}, {"name_en", "x"}, {"name_ar", "x"}, {"is_live", 1}};
        auto reply = PEXA_AWAIT(locator().get<NetworkService>().postwithtokenReply(
            QStringLiteral("teacher/courses/elements/create"), JsonBody(body)));
        QVERIFY(reply && !reply->succeeded());
        QCOMPARE(reply->message, QStringLiteral("The lecture was not found"));
    }
};

// Starts a QCoreApplication without a GUI, which is enough for the event loop that network
// replies, queued calls and awaits need. The include after it brings in the moc output for the
// Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(AttachSheetTest)
#include "tst_attachsheet.moc"
