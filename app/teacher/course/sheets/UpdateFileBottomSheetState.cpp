/*
 * Opens the edit sheet for a video, note or other file and decides what saving it does. open() has
 * fill() look the element up in the lecture held by CourseTeacherController and copy its texts
 * into the inputs of ManagerInnerElementLectureController, which the sheet shares with the add
 * sheet's state. trySave() later checks those inputs and either renames the element or queues a
 * new file for it.
 */
#include "teacher/course/sheets/UpdateFileBottomSheetState.h"

#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/utils/Validator.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/elements/LectureElementKinds.h"
#include "teacher/course/sheets/ContentSheets.h"

#include <QPointer>

using lectureelements::byKind;

namespace {
// What the sheet shows of a held element.
struct Held
{
    Name name;
    Name description;
    bool canShare = false;
    QString url;
};

// Any element type with id, name and url fits. `if constexpr` drops the note's branch for the
// others, so they need no description or canShare member.
template <class T>
std::optional<Held> findIn(const std::optional<QList<T>> &list, int id)
{
    for (const T &e : list.value_or(QList<T>())) {
        if (e.id != id)
            continue;
        Held held{e.name, {}, false, e.url.value_or(QString())};
        if constexpr (std::is_same_v<T, models::lecture_details::Note>) {
            held.description = e.description;
            // A missing canShare counts as not shared.
            held.canShare = e.canShare.value_or(0) != 0;
        }
        return held;
    }
    return std::nullopt;
}

// The rename's answer closes the sheet when the server took it; a refusal leaves it open.
QCoro::Task<> renameThenClose(QPointer<ManagerInnerElementLectureController> controller, QString word, int elementId,
                              QString fileUrl, int dialogId)
{
    if (!controller)
        co_return;
    auto rename = controller->updateElement(word, elementId, fileUrl);
    // Only the coroutine's own copies are used after this wait, so the sheet and its state object
    // may be gone when the answer comes.
    if (co_await std::move(rename))
        Overlay::instance().close(dialogId);
}
} // namespace

UpdateFileBottomSheetState::UpdateFileBottomSheetState(QObject *parent) : AttachBottomSheetState(parent) {}

std::optional<QString> UpdateFileBottomSheetState::fill(int elementKind, int elementId)
{
    // Looked up without creating one: a controller made just now would hold no lecture to search.
    auto *tree = ControllerRegistry::instance().findOrNull<CourseTeacherController>();
    if (!tree)
        return std::nullopt;
    const auto &details = tree->lectureDetailsTeacher();
    // A kind outside 1 to 3 ends like an element that is not found, before any input is touched.
    const std::optional<Held> held = elementKind == 1   ? findIn(details.videos, elementId)
                                     : elementKind == 2 ? findIn(details.notes, elementId)
                                     : elementKind == 3 ? findIn(details.others, elementId)
                                                        : std::nullopt;
    if (!held)
        return std::nullopt;
    auto *c = ControllerRegistry::instance().ensure<ManagerInnerElementLectureController>();
    // The element's present file stands in for a picked one: the flag is set while the path stays
    // empty. trySave() reads the empty path as "no new file", so a path left from an earlier pick
    // has to be cleared here.
    c->setHasPickedFile(true);
    c->setPickedFilePath(QString());
    // Every input from this element, so an unchanged save sends its own texts.
    c->setNameEnController(held->name.en.value_or(QString()));
    c->setNameArController(held->name.ar.value_or(QString()));
    c->setDescriptionEnController(held->description.en.value_or(QString()));
    c->setDescriptionArController(held->description.ar.value_or(QString()));
    c->setShareAllowed(held->canShare);
    // An element without a url gets no file name, and trySave() then refuses until a file is
    // picked.
    c->setPickedFileName(held->url.isEmpty() ? QString() : lectureelements::fileNameOf(held->url));
    return held->url;
}

int UpdateFileBottomSheetState::open(int elementKind, int parentLectureId, int elementId)
{
    const std::optional<QString> url = fill(elementKind, elementId);
    // This tests whether the element was found, not whether its url has text: an element with an
    // empty url still opens the sheet.
    if (!url) {
        qCInfo(lcTeacherCourse) << "edit: element" << elementId << "is not in the held lecture; nothing opens";
        return 0;
    }
    const QVariantMap properties{{QStringLiteral("elementKind"), elementKind},
                                 {QStringLiteral("parentLectureId"), parentLectureId},
                                 {QStringLiteral("elementId"), elementId},
                                 {QStringLiteral("elementFileUrl"), *url}};
    return Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                          {{QStringLiteral("childSource"), ContentSheetPages::kUpdateFileSheet},
                                           {QStringLiteral("childProperties"), properties}});
}

QString UpdateFileBottomSheetState::itemWord() const
{
    switch (elementKind()) {
    case 1: return QString(ItemTypeWords::video);
    case 2: return QString(ItemTypeWords::note);
    case 3: return QString(ItemTypeWords::otherFile);
    default: return {};
    }
}

QString UpdateFileBottomSheetState::editTitle() const
{
    const auto *k = byKind(elementKind());
    if (!k)
        return {};
    // Only the other file's title goes through the tables.
    return k->kind == 3 ? translate(k->title) : k->title;
}

bool UpdateFileBottomSheetState::trySave()
{
    const auto *kind = byKind(elementKind());
    auto *c = m_controller.data();
    if (!kind || !c)
        return true;
    const QString en = c->nameEnController();
    // The English name is checked first, so with both names empty the message speaks of the
    // English one only.
    if (en.isEmpty() || c->nameArController().isEmpty()) {
        showCustomSnackBar(
            Validator::validateValue(translate(en.isEmpty() ? kind->nameLabel : kind->arabicNameLabel), QString()));
        return false;
    }
    if (c->pickedFileName().isEmpty()) {
        showCustomSnackBar(Validator::validateValue(itemWord(), QString()));
        return false;
    }
    if (c->pickedFilePath().isEmpty()) {
        // The false returned below is no refusal here: the rename is still running, and
        // renameThenClose closes the sheet itself once the server has accepted it.
        detach(renameThenClose(c, itemWord(), m_elementId, m_elementFileUrl, m_dialogId), lcTeacherCourse,
               "element rename", Report::Log);
        return false;
    }
    // A filled path means a new file was picked, so it is queued as an update under the element's
    // id instead of a plain rename.
    return queueFile(QStringLiteral("update"), QString::number(m_elementId));
}
