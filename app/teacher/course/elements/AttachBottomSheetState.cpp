/*
 * Drives one opening of the sheet that adds an element to a lecture, from its texts to the queued
 * upload. The sheet's kind selects a row of the element kinds table, and the texts, checks and
 * upload item are taken from that row. Names, descriptions, the chosen file and live mode are held
 * by the shared controller, not here. A save runs through save(), trySave() and queueFile(), whose
 * result says whether to close; a live video leaves that path for a confirmation and ends in
 * confirmLive() or cancelLive().
 */
#include "teacher/course/elements/AttachBottomSheetState.h"

#include "core/controllers/MainController.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "models/teacher/UploadFileModel.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/elements/LectureElementKinds.h"

#include <QQmlEngine>
#include <exception>

using lectureelements::byKind;

// The controller is shared through the registry, so a confirmation left showing by an earlier
// opening has to be cleared here. What was typed or chosen before is left as it is.
AttachBottomSheetState::AttachBottomSheetState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<ManagerInnerElementLectureController>())
{
    m_controller->setShowLiveConfirm(false);
    // A refused check closes this sheet; inside a save only once the save is done with it.
    connect(m_controller, &ManagerInnerElementLectureController::sheetCloseRequested, this, [this] {
        // The request can arrive from inside checkExt() or checkSize(), while queueFile() is still
        // running on this object, so it is only noted here and save() acts on it at the end.
        if (m_saving)
            m_closeWanted = true;
        else
            close();
    });
}

int AttachBottomSheetState::open(int elementKind, int parentLectureId)
{
    const QVariantMap properties{{QStringLiteral("elementKind"), elementKind},
                                 {QStringLiteral("parentLectureId"), parentLectureId}};
    return Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                          {{QStringLiteral("childSource"), ElementSheetPages::kAttachSheet},
                                           {QStringLiteral("childProperties"), properties}});
}

void AttachBottomSheetState::setElementKind(int kind)
{
    if (m_kind == kind)
        return;
    // The one signal refreshes every text of the sheet, since they are all computed from the kind
    // on each read.
    m_kind = kind;
    Q_EMIT kindChanged();
}

namespace {
QString shown(const QString &text, bool translated) { return translated ? translate(text) : text; }
} // namespace

// The kind's word is left untranslated because the controller's checks take it as their key. A
// kind without a table row, such as the initial 0 if none matches, gives an empty text here and in
// the getters below.
QString AttachBottomSheetState::typeWord() const
{
    const auto *k = byKind(m_kind);
    return k ? k->word : QString();
}

QString AttachBottomSheetState::title() const
{
    const auto *k = byKind(m_kind);
    return k ? translate(k->title) : QString();
}

QString AttachBottomSheetState::uploadText() const
{
    const auto *k = byKind(m_kind);
    return k ? translate(QStringLiteral("Upload")) + translate(k->uploadSuffix) : QString();
}

QString AttachBottomSheetState::nameLabel() const
{
    const auto *k = byKind(m_kind);
    return k ? translate(k->nameLabel) : QString();
}

QString AttachBottomSheetState::arabicNameLabel() const
{
    const auto *k = byKind(m_kind);
    return k ? translate(k->arabicNameLabel) : QString();
}

QString AttachBottomSheetState::sizeHint() const
{
    const auto *k = byKind(m_kind);
    // The size keeps its own order inside a line of the other direction.
    return k ? translate(QStringLiteral("Max Size ")) + QChar(0x2068) + shown(k->sizeHint, k->sizeHintTranslated)
                   + QChar(0x2069)
             : QString();
}

QString AttachBottomSheetState::extensionHint() const
{
    const auto *k = byKind(m_kind);
    return k ? shown(k->extensionHint, k->extensionHintTranslated) : QString();
}

void AttachBottomSheetState::pick()
{
    if (m_controller)
        detach(m_controller->pickForKind(m_kind), lcTeacherCourse, "file choice", Report::Log);
}

void AttachBottomSheetState::setSaveStarted(bool started)
{
    if (m_saveStarted == started)
        return;
    m_saveStarted = started;
    Q_EMIT saveStartedChanged();
}

void AttachBottomSheetState::close() { Overlay::instance().close(m_dialogId); }

// Runs one save attempt. An exception is logged and closes the sheet, as a finished save does.
// `m_saving` is lowered before close() so that a later close request is no longer held back.
void AttachBottomSheetState::save()
{
    // Once an attempt has got as far as the file checks, further presses do nothing, which keeps
    // one opening from queueing the same file twice.
    if (m_saveStarted)
        return;
    m_saving = true;
    m_closeWanted = false;
    bool closeNow = false;
    try {
        closeNow = trySave();
    } catch (const std::exception &e) {
        qCWarning(lcTeacherCourse) << "element save failed:" << e.what();
        closeNow = true;
    }
    m_saving = false;
    // Nothing of this object is touched after the sheet is closed.
    if (closeNow || m_closeWanted)
        close();
}

// The order of the checks matters: names come first because both paths need one, and live mode
// comes before the file check because a live video has no file to choose. One name in either
// language is enough. A missing kind or controller closes the sheet, as nothing could be saved.
bool AttachBottomSheetState::trySave()
{
    const auto *kind = byKind(m_kind);
    auto *c = m_controller.data();
    if (!kind || !c)
        return true;
    if (c->nameEnController().isEmpty() && c->nameArController().isEmpty()) {
        showCustomSnackBar(Validator::validateValue(translate(kind->nameLabel), QString()));
        return false;
    }
    if (kind->kind == 1 && c->isLiveMode()) {
        c->setShowLiveConfirm(true);
        return false;
    }
    const QString path = c->pickedFilePath();
    if (path.isEmpty()) {
        showCustomSnackBar(kind->word + QStringLiteral(" is required "));
        return false;
    }
    auto *main = ControllerRegistry::instance().find<MainController>();
    return queueFile(QStringLiteral("create"), main->nextCreateId());
}

// Expects a chosen file and at least one name, which trySave() has already checked; neither is
// tested again here.
bool AttachBottomSheetState::queueFile(const QString &funType, const QString &itemId)
{
    const auto *kind = byKind(m_kind);
    auto *c = m_controller.data();
    if (!kind || !c)
        return true;
    const QString path = c->pickedFilePath();
    // Set before the checks, and left set when the extension or size is refused: those refusals
    // rely on the controller's close request to end the sheet. Only the unreadable file lowers it
    // again, so another file can be chosen and saved.
    setSaveStarted(true);
    if (!c->checkExt(kind->word, lectureelements::extensionOf(path))) {
        showCustomSnackBar(c->checkMessage());
        return false;
    }
    // A file gone or unreadable since it was chosen leaves the sheet usable.
    const auto size = ManagerInnerElementLectureController::readableSize(path);
    if (!size) {
        setSaveStarted(false);
        showCustomSnackBar(translate(QStringLiteral("The file could not be read")));
        return false;
    }
    if (!c->checkSize(kind->word, path)) {
        showCustomSnackBar(c->checkMessage());
        return false;
    }
    auto *main = ControllerRegistry::instance().find<MainController>();
    const auto item = models::teacher::UploadFileModel::make(
        funType, itemId, kind->kind, m_parentLectureId, *size, path, c->nameEnController(), c->nameArController(),
        c->shareAllowed(), c->descriptionEnController(), c->descriptionArController());
    // A refused item (it could never fit the quota) is told by the queue; the sheet closes either way.
    main->addUpload(item);
    return true;
}

void AttachBottomSheetState::confirmLive()
{
    auto *c = m_controller.data();
    if (!c) {
        close();
        return;
    }
    // A single name serves both languages: with English empty and Arabic "X", both become "X".
    const QString en = c->nameEnController().isEmpty() ? c->nameArController() : c->nameEnController();
    const QString ar = c->nameArController().isEmpty() ? c->nameEnController() : c->nameArController();
    const int lectureId = m_parentLectureId;
    // The lecture id and names are copied into locals first, because closing may end this object
    // while the request still runs. createLiveVideo() takes the Arabic name before the English
    // one.
    close();
    detach(c->createLiveVideo(lectureId, ar, en), lcTeacherCourse, "live video", Report::Log);
}

void AttachBottomSheetState::cancelLive()
{
    if (m_controller)
        m_controller->setShowLiveConfirm(false);
}

ElementSheets *ElementSheets::create(QQmlEngine *, QJSEngine *)
{
    static auto *one = new ElementSheets;
    // Without C++ ownership the QML engine could delete the object, and the static pointer would
    // then dangle for the next caller.
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

int ElementSheets::openAttach(int elementKind, int parentLectureId)
{
    return AttachBottomSheetState::open(elementKind, parentLectureId);
}
