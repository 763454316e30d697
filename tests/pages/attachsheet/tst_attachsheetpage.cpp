/*
 * Exercises the sheet for adding a lecture element from a small QML page, comparing what the sheet
 * shows with what ManagerInnerElementLectureController and the upload queue in MainController
 * hold. The environment, the page and the registered controllers are built once and shared, so
 * init clears what an earlier test may have left: the overlay, the form, live mode, the queue and
 * the picker's answer. A test calls open(), fills the form and then either saves, which closes the
 * sheet, or calls closeSheet(). The upload budget is zero throughout, so a saved file stays in the
 * queue where it can be inspected.
 */
#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TestEnvironment.h"

#include "core/controllers/MainController.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/elements/ManagerInnerElementLectureController.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

// The add-element sheet drawn over a test page that opens it as the lecture
// page's add sheet will (a button per kind), in both languages: its three
// forms, a chosen file, the note's inputs, the live form and its confirmation,
// driven by the mouse, the keyboard and the accessible Press action.
class TestAttachSheetPage : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    PageHarness m_page;
    // Holds the files handed to the picker; Qt removes the directory when the test object is
    // destroyed.
    QTemporaryDir m_files;
    MainController *m_main = nullptr;

    QQuickItem *item(const QString &name) const { return m_page.item(name); }
    QQuickItem *sheet() const { return item(QStringLiteral("attachBottomSheet")); }
    // Null as long as nothing has registered the controller, which init() allows for. Tests use it
    // only once a sheet is open.
    ManagerInnerElementLectureController *controller() const
    {
        return ControllerRegistry::instance().findOrNull<ManagerInnerElementLectureController>();
    }
    bool shown(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // Writes 1000 bytes of filler under the given name. Name and size are all there is to it: a
    // .pdf made here is not a readable PDF.
    QString file(const QString &name)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(1000, 'x'));
        return path;
    }
    void open(const char *button)
    {
        m_page.click(item(QString::fromLatin1(button)));
        // The sheet may not exist right after the click, so it is checked for null before its
        // visibility, and the page is then left to settle before further input.
        QTRY_VERIFY(sheet() && sheet()->isVisible());
        m_page.settle();
    }
    void closeSheet()
    {
        Overlay::instance().reset();
        // Waits until the sheet is gone and not just hidden, so that the next open() cannot find
        // the old one.
        QTRY_VERIFY(!sheet());
    }
    void typeInto(const char *field, const QString &text)
    {
        m_page.click(item(QString::fromLatin1(field)));
        m_page.type(text);
    }
    // Triggers the control's accessible Press action without a mouse event, so it fails for a
    // control that offers no action to a screen reader even if a click would work.
    static void press(QQuickItem *target)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(target);
        QVERIFY(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        m_env = std::make_unique<TestEnvironment>();
        LanguageStore::instance().setLang(PageHarness::lang());
        ControllerRegistry::instance().put(new CourseTeacherController);
        m_main = ControllerRegistry::instance().put(new MainController);
        // The 1LL makes the shift 64 bits wide; a 32-bit int cannot be shifted by 32. The limit
        // comes to 4,294,967,296.
        constans().setMaxQueueUpload(1LL << 32);
        constans().setUploadBudget(0); // nothing is sent
        // The first argument of openAttach is the kind, 1 for a video, 2 for a note and 3 for
        // another file. The second is the lecture's id, 5001, which
        // aChosenFileIsSavedIntoTheQueue() finds again in the queued item.
        QVERIFY(m_page.showPage({QStringLiteral("Pexa.Teacher.Course")}, R"(
Column {
    spacing: 12
    padding: 20
    Label { text: "Lecture 5001" }
    AppButton { objectName: "addVideo"; width: 220; height: 36; labelSize: 15; label: "Add a video"; onClicked: ElementSheets.openAttach(1, 5001) }
    AppButton { objectName: "addNote"; width: 220; height: 36; labelSize: 15; label: "Add a note"; onClicked: ElementSheets.openAttach(2, 5001) }
    AppButton { objectName: "addFile"; width: 220; height: 36; labelSize: 15; label: "Add a file"; onClicked: ElementSheets.openAttach(3, 5001) }
}
)"));
    }
    void cleanupTestCase()
    {
        // The page is dropped while the environment it was created in still exists.
        m_page.reset();
        m_env.reset();
    }
    void init()
    {
        Overlay::instance().reset();
        // The controller can outlive a sheet, so its form is started afresh by hand. Live mode is
        // switched off as well, because it survives closing the sheet, as the last test shows.
        if (auto *c = controller()) {
            c->onInit();
            c->setIsLiveMode(false);
        }
        // The queue is shared by the tests, and the saving test expects exactly one entry in it.
        m_main->clearUploads();
        constans().setUploadBudget(0);
        // Drops the previous test's answer, so no test picks a file it has not set up itself.
        ImagePicker::instance().setAnswer({});
    }

    void eachKindShowsItsForm_data()
    {
        // Titles and hints are given as English keys; the test translates them where the sheet
        // does.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("noteInputs");
        QTest::addColumn<bool>("liveSwitch");
        QTest::addColumn<QString>("extensionHint");
        QTest::newRow("video") << "addVideo"
                               << "attach_video"
                               << "Video" << false << true << "MOV.MP4.MPEG.MPG.AVI";
        QTest::newRow("note") << "addNote"
                              << "attach_note"
                              << "Notes" << true << false << "PDF";
        QTest::newRow("other file") << "addFile"
                                    << "attach_file"
                                    << "Other File" << false << false << "(jpg,png,zip,xlsx,pptx,docx,jpeg,bmp,gif)";
    }
    void eachKindShowsItsForm()
    {
        QFETCH(QString, button);
        QFETCH(QString, shot);
        QFETCH(QString, title);
        QFETCH(bool, noteInputs);
        QFETCH(bool, liveSwitch);
        QFETCH(QString, extensionHint);
        // The temporary byte array lives until the end of the full statement, so the pointer stays
        // valid for the whole call.
        open(button.toLatin1().constData());
        QCOMPARE(item("attachTitle")->property("text").toString(), translate(title));
        // The description fields and the sharing mark belong to notes alone and the live switch to
        // videos alone, while the upload box is there for all three kinds.
        QCOMPARE(shown("descriptionEnField"), noteInputs);
        QCOMPARE(shown("canShareBox"), noteInputs);
        QCOMPARE(shown("liveSwitch"), liveSwitch);
        QVERIFY(shown("uploadBox"));
        // Only the hint for other files goes through translation. The video and note hints are
        // bare extension lists and read the same in both languages.
        QCOMPARE(item("extensionHint")->property("text").toString(),
                 button == "addFile" ? translate(extensionHint) : extensionHint);
        QCOMPARE(item("attachSaveButton")->property("text").toString(), translate("Save"));
        // The title is measured against the sheet and not the window, as the sheet is the frame it
        // is laid out in.
        const QString fault = readingSideFault(item("attachTitle"), sheet(), PageHarness::lang() == "ar");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        m_page.verifyNamedControls();
        m_page.shot(shot + "_empty");
        closeSheet();
    }

    void aChosenFileIsSavedIntoTheQueue()
    {
        const QString path = file(QStringLiteral("Chapter one summary.pdf"));
        // The answer stands in for the file dialog and has to be set before the upload box is
        // pressed. The path is captured by value because the picker keeps the function beyond this
        // test, until init() replaces it.
        ImagePicker::instance().setAnswer([path] { return path; });
        open("addNote");
        press(item("uploadBox")); // the screen reader's tap opens the dialog
        QTRY_VERIFY(shown("pickedFileName"));
        QCOMPARE(item("pickedFileName")->property("text").toString(), QStringLiteral("Chapter one summary.pdf"));
        typeInto("nameEnField", QStringLiteral("Chapter one"));
        typeInto("nameArField", QStringLiteral("الفصل الأول"));
        typeInto("descriptionEnField", QStringLiteral("Limits and continuity"));
        typeInto("descriptionArField", QStringLiteral("النهايات والاتصال"));
        QVERIFY(controller()->descriptionArFilled());
        // Tab from the last input reaches the mark, Space ticks it.
        m_page.press(Qt::Key_Tab);
        QTRY_VERIFY(item("canShareBox")->hasActiveFocus());
        m_page.press(Qt::Key_Space);
        QVERIFY(controller()->shareAllowed());
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("attach_note_filled"));
        // Return on the focused button saves.
        item("attachSaveButton")->forceActiveFocus();
        m_page.press(Qt::Key_Return);
        // The sheet closing by itself is the sign that the form was accepted.
        QTRY_VERIFY(!sheet());
        // With a budget of zero the item is not sent, so it is still in the queue to be compared.
        QCOMPARE(m_main->uploadList().size(), 1);
        const auto &queued = m_main->uploadList().first().item;
        QCOMPARE(queued.name_en, QStringLiteral("Chapter one"));
        QCOMPARE(queued.description_ar, QStringLiteral("النهايات والاتصال"));
        // The ticked mark travels as the text "1", not as a boolean.
        QCOMPARE(queued.can_share, QStringLiteral("1"));
        // The queued item's class_id carries the lecture id that the button passed to openAttach.
        QCOMPARE(queued.class_id, 5001);
    }

    void aTapOnTheChosenFileRemovesIt()
    {
        const QString path = file(QStringLiteral("lesson-1-introduction-to-differential-calculus.mp4"));
        ImagePicker::instance().setAnswer([path] { return path; });
        open("addVideo");
        m_page.click(item("uploadBox"));
        // Once a file is chosen, removeFileBox is offered; removing the file must bring uploadBox
        // back and clear the controller's file as well.
        QTRY_VERIFY(shown("removeFileBox"));
        typeInto("nameEnField", QStringLiteral("Introduction"));
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("attach_video_file"));
        m_page.click(item("removeFileBox"));
        QTRY_VERIFY(shown("uploadBox"));
        QVERIFY(!controller()->hasPickedFile());
        closeSheet();
    }

    void theLiveSwitchLeadsToTheConfirmation()
    {
        open("addVideo");
        typeInto("nameEnField", QStringLiteral("Weekly review"));
        QQuickItem *live = item("liveSwitch");
        // The switch is given focus and toggled with Space, so this path covers the keyboard and
        // not the mouse.
        live->forceActiveFocus();
        m_page.press(Qt::Key_Space);
        QTRY_VERIFY(controller()->isLiveMode());
        // A live lecture has no file to choose, so the upload box and the size hint disappear and
        // the button reads Start in place of Save.
        QVERIFY(!shown("uploadBox"));
        QVERIFY(!shown("sizeHint"));
        QCOMPARE(item("attachSaveButton")->property("text").toString(), translate("Start"));
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("attach_video_live"));

        m_page.click(item("attachSaveButton"));
        // Start does not begin the stream at once: the confirmation takes the place of the form
        // within the same sheet.
        QTRY_VERIFY(shown("confirmStreamingBackDrop"));
        QVERIFY(!shown("attachForm"));
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("attach_live_confirm"));
        press(item("confirmStreamingCancel"));
        QTRY_VERIFY(shown("attachForm"));
        // Cancelling only leaves the confirmation; live mode, the switch and the typed name must
        // all be as they were.
        QVERIFY(controller()->isLiveMode());
        QVERIFY(item("liveSwitch")->property("checked").toBool());
        QCOMPARE(controller()->nameEnController(), QStringLiteral("Weekly review"));

        // A second opening clears only the confirmation.
        m_page.click(item("attachSaveButton"));
        QTRY_VERIFY(shown("confirmStreamingBackDrop"));
        // The sheet is closed while the confirmation is up, so the next opening has to come back
        // to the form and not to the confirmation.
        closeSheet();
        open("addVideo");
        QVERIFY(shown("attachForm"));
        QVERIFY(item("liveSwitch")->property("checked").toBool());
        closeSheet();
    }
};

QTEST_MAIN(TestAttachSheetPage)
#include "tst_attachsheetpage.moc"
