/*
 * Keeps the texts and the chosen file of the add and edit sheets, checks a file against its kind,
 * and sends a live video or changed texts to the server. The text setters share one helper that
 * keeps value, filled flag and signal in step, and the pickers share one coroutine that fills in
 * the chosen file. A check that refuses a file stores its message before it asks the sheet to
 * close. The two requests run under a loading overlay; a good reply opens the stream screen or
 * brings the held course data in line with what was sent.
 */
#include "teacher/course/elements/ManagerInnerElementLectureController.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/ImagePicker.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/TeacherHomeLists.h"
#include "teacher/course/elements/LectureElementKinds.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>

using lectureelements::byKind;
using lectureelements::byWord;

// The course tree's controller is looked up once, here; one registered later is not picked up. It
// may be null from the start or become null when that controller is destroyed, so check it before
// each use.
ManagerInnerElementLectureController::ManagerInnerElementLectureController(QObject *parent)
    : Controller(parent), m_courseTeacher(ControllerRegistry::instance().findOrNull<CourseTeacherController>())
{
    if (!m_courseTeacher)
        qCWarning(lcTeacherCourse) << "element sheets' controller made without the course tree's controller";
}

ManagerInnerElementLectureController::~ManagerInnerElementLectureController() = default;

void ManagerInnerElementLectureController::emptyInputs()
{
    setNameEnController({});
    setNameArController({});
    setDescriptionEnController({});
    setDescriptionArController({});
    setPickedFileName({});
    setPickedFilePath({});
    setShareAllowed(false);
}

void ManagerInnerElementLectureController::onInit()
{
    // emptyInputs leaves the picked-file flag as it is, so the flag is cleared separately below.
    emptyInputs();
    setHasPickedFile(false);
}

void ManagerInnerElementLectureController::onClose() { emptyInputs(); }

namespace {
// Takes the fields by reference because a free function cannot reach the controller's private
// members; each setter passes its own text and flag pair.
void setInput(QString &text, bool &filled, const QString &value, ManagerInnerElementLectureController *c)
{
    // An unchanged text emits nothing, which keeps a two-way binding with an input field from
    // going round in circles.
    if (text == value)
        return;
    // Both fields are written before the signal: the texts and the filled flags share
    // inputsChanged, so a handler reading either one finds them in agreement.
    text = value;
    filled = !value.isEmpty();
    Q_EMIT c->inputsChanged();
}
} // namespace

void ManagerInnerElementLectureController::setNameEnController(const QString &text)
{
    setInput(m_nameEn, m_nameEnFilled, text, this);
}

void ManagerInnerElementLectureController::setNameArController(const QString &text)
{
    setInput(m_nameAr, m_nameArFilled, text, this);
}

void ManagerInnerElementLectureController::setDescriptionEnController(const QString &text)
{
    setInput(m_descriptionEn, m_descriptionEnFilled, text, this);
}

void ManagerInnerElementLectureController::setDescriptionArController(const QString &text)
{
    setInput(m_descriptionAr, m_descriptionArFilled, text, this);
}

// ---- the file ----

QCoro::Task<> ManagerInnerElementLectureController::pickWith(int filter, bool overlay)
{
    // The controller can be destroyed while the dialog is open; the guarded pointer lets the code
    // after the await notice that.
    QPointer<ManagerInnerElementLectureController> self(this);
    if (overlay)
        BotToastOverride();
    // Runs on every way out, including a cancel. It captures the bool and not the controller, so
    // it still works when the controller is gone.
    const auto done = finally([overlay] {
        if (overlay)
            closeAllLoading();
    });
    auto pick = ImagePicker::instance().pickFile(ImagePicker::Filter(filter));
    const QString path = co_await std::move(pick);
    if (!self || path.isEmpty())
        co_return;
    // The flag is set last, so whatever reacts to hasPickedFile already finds the size, path and
    // name of the new file.
    setPickedFileSize(QFileInfo(path).size());
    setPickedFilePath(path);
    setPickedFileName(lectureelements::fileNameOf(path));
    setHasPickedFile(true);
}

QCoro::Task<> ManagerInnerElementLectureController::uploadIntroFromGallary()
{
    return pickWith(int(ImagePicker::Filter::Video), false);
}

QCoro::Task<> ManagerInnerElementLectureController::pickFile() { return pickWith(int(ImagePicker::Filter::Any), true); }

QCoro::Task<> ManagerInnerElementLectureController::uploadOtherFromGallary()
{
    return pickWith(int(ImagePicker::Filter::Any), false);
}

QCoro::Task<> ManagerInnerElementLectureController::pickForKind(int kind)
{
    // This method is no coroutine itself and just passes on the task of the chosen picker. For
    // another kind the lambda yields a task that is already finished, so a caller can await the
    // result in every case.
    switch (kind) {
    case 1: return uploadIntroFromGallary();
    case 2: return pickFile();
    case 3: return uploadOtherFromGallary();
    default: return []() -> QCoro::Task<> { co_return; }();
    }
}

void ManagerInnerElementLectureController::removeFile()
{
    // The flag goes first, so no handler sees a file marked as picked whose name and path are
    // already empty.
    setHasPickedFile(false);
    setPickedFileName({});
    setPickedFilePath({});
}

// ---- the checks ----

bool ManagerInnerElementLectureController::refuse(const QString &message)
{
    // The message has to be in place before the signal, since a handler of the signal may read it
    // at once. The constant false lets the checks end in "passes || refuse(...)".
    setCheckMessage(message);
    Q_EMIT sheetCloseRequested();
    return false;
}

bool ManagerInnerElementLectureController::checkExt(const QString &word, const QString &extension)
{
    const auto *kind = byWord(word);
    if (!kind)
        return false;
    // refuse runs only when the extension is not in the list. For "note", "pdf" is true, while
    // "docx" and also "PDF" are refused, because the comparison is case-sensitive.
    return kind->extensions.contains(extension) || refuse(kind->extensionRefusal);
}

std::optional<qint64> ManagerInnerElementLectureController::readableSize(const QString &path)
{
    const QFileInfo file(path);
    // isFile also turns away folders. Nothing is returned instead of 0, because 0 is the proper
    // size of an empty file.
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return std::nullopt;
    return file.size();
}

bool ManagerInnerElementLectureController::checkSize(const QString &word, const QString &path)
{
    const auto *kind = byWord(word);
    if (!kind)
        return false;
    // Measured from the disk and not taken from pickedFileSize, so a file that grew after it was
    // picked is judged by its present size.
    const auto size = readableSize(path);
    if (!size)
        return false;
    // For a note, 104857600 bytes pass and 104857601 are refused.
    return *size <= kind->maxBytes || refuse(kind->sizeRefusal);
}

// ---- live video ----

QCoro::Task<> ManagerInnerElementLectureController::createLiveVideo(int lectureId, QString arabicName,
                                                                    QString englishName)
{
    // The server would make an element for lecture 0: nothing is sent without a lecture.
    if (lectureId <= 0) {
        showCustomSnackBar(translate(QStringLiteral("No lecture is open")));
        co_return;
    }
    BotToastOverride();
    const auto done = finally([] { closeAllLoading(); });
    const JsonBody body{{QStringLiteral("class_id"), lectureId},
                        {QStringLiteral("name_en"), englishName},
                        {QStringLiteral("name_ar"), arabicName},
                        {QStringLiteral("is_live"), 1}};
    // The request shows a refusal's message itself; the reply holds the key and is never logged.
    auto request = reported(
        locator().get<NetworkService>().postwithtokenReply(QStringLiteral("teacher/courses/elements/create"), body),
        lcTeacherCourse, "live video", Report::Log);
    // Nothing after this await touches a member, so this coroutine needs no guarded pointer to the
    // controller, unlike updateElement.
    const auto reply = co_await std::move(request);
    if (!reply || !reply->succeeded())
        co_return;
    const QJsonObject data = reply->json().toObject().value(QStringLiteral("data")).toObject();
    const QJsonValue link = data.value(QStringLiteral("rtmp_link"));
    const QJsonValue key = data.value(QStringLiteral("stream_key"));
    const QJsonValue id = data.value(QStringLiteral("id"));
    // The types are checked first because toString and toInt would turn a missing or wrongly typed
    // value into an empty text or 0, and the stream screen would open with those.
    if (!link.isString() || !key.isString() || !id.isDouble()) {
        qCWarning(lcTeacherCourse) << "live video: the reply lacks the ingest address, the key or the id";
        co_return;
    }
    Router::instance().toNamed(routes::streamScreen, {{QStringLiteral("rtmpLink"), link.toString()},
                                                      {QStringLiteral("streamKey"), key.toString()},
                                                      {QStringLiteral("videoId"), id.toInt()}});
}

QCoro::Task<bool> ManagerInnerElementLectureController::updateElement(QString word, int elementId, QString fileUrl)
{
    // Needed after the await: the sheet's controller may be gone by the time the server answers.
    QPointer<ManagerInnerElementLectureController> self(this);
    Overlay &overlay = Overlay::instance();
    overlay.showLoading();
    const auto done = finally([&overlay] { overlay.closeLoading(); });
    const bool note = word == ItemTypeWords::note;
    // What is sent is what the held lecture takes on success.
    const QString nameEn = m_nameEn, nameAr = m_nameAr, descriptionEn = m_descriptionEn,
                  descriptionAr = m_descriptionAr;
    // Read for every word but sent just for a note. `fileUrl` is not sent at all; it only goes to
    // the held lecture after success.
    const bool share = m_shareAllowed;
    MultipartForm form;
    form.addField(QStringLiteral("id"), QString::number(elementId));
    form.addField(QStringLiteral("name_en"), nameEn);
    form.addField(QStringLiteral("name_ar"), nameAr);
    form.addField(QStringLiteral("description_en"), descriptionEn);
    form.addField(QStringLiteral("description_ar"), descriptionAr);
    form.addField(QStringLiteral("type"), word);
    if (note)
        form.addField(QStringLiteral("can_share"), share ? QStringLiteral("1") : QStringLiteral("0"));
    auto send = locator().get<NetworkService>().postWithFormData(QStringLiteral("teacher/courses/elements/update"),
                                                                 std::move(form));
    const NetworkService::Result reply = co_await std::move(send);
    if (!reply || !reply->isObject()) {
        qCWarning(lcTeacherCourse) << "element update: no reply";
        showCustomSnackBar(translate(QStringLiteral("The changes were not saved")));
        co_return false;
    }
    const QJsonObject envelope = reply->toObject();
    // toBool is true only for a JSON true; a missing field or a number such as 1 counts as a
    // refusal.
    if (!envelope.value(QStringLiteral("success")).toBool())
        co_return false;
    // The server has already taken the change here, so a vanished controller or course tree skips
    // only the local update; the message and the true result still follow.
    if (self && self->m_courseTeacher)
        self->m_courseTeacher->updateInLecture(word, elementId, {nameAr, nameEn}, fileUrl, share,
                                               {descriptionAr, descriptionEn});
    showCustomSnackBar(envelope.value(QStringLiteral("message")).toString(), false);
    co_return true;
}

namespace ManagerInnerElementLectureControllerBinding {
void dependencies()
{
    // Only the recipe is registered. The constructor looks for the course tree's controller when
    // this one is first looked up, so that controller may be registered after this call.
    ControllerRegistry::instance().lazyPut<ManagerInnerElementLectureController>(
        [] { return new ManagerInnerElementLectureController; });
}

void lecturePage()
{
    teachercourse::homeListsBinding();
    dependencies();
}
} // namespace ManagerInnerElementLectureControllerBinding
