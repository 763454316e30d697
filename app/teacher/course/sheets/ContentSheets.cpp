/*
 * Opens an item's settings sheet and a lecture's add sheet as dialogs and carries out the entries
 * chosen in them. The card's arguments travel to the settings sheet as a property; setArguments
 * splits them into id, item word and flags, entries() builds the list from these, and run()
 * dispatches the chosen action. Editing leads to a router page or the file edit sheet, while
 * visibility and deletion go to the shared CourseTeacherController. The sheet's view owns the
 * state object, so actions that go on after closing work on copied values.
 */
#include "teacher/course/sheets/ContentSheets.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/sheets/UpdateFileBottomSheetState.h"

#include <QQmlEngine>
#include <functional>

namespace {
// A missing key gives an invalid variant and a null from QML a null one. Both count as not given,
// which keeps an explicit `active: false` apart from no `active` at all.
bool given(const QVariant &v) { return v.isValid() && !v.isNull(); }

bool isElementWord(const QString &word)
{
    return word == ItemTypeWords::video || word == ItemTypeWords::note || word == ItemTypeWords::otherFile
           || word == ItemTypeWords::quizz;
}

QVariantMap entry(const QString &action, const QString &title, const QString &icon)
{
    // The title comes in untranslated and is translated here, so callers pass the English key.
    return {{QStringLiteral("action"), action},
            {QStringLiteral("title"), translate(title)},
            {QStringLiteral("icon"), icon}};
}

// `pageDepth`: the sheet waits hidden while a page is pushed over the one it was opened on.
int openSheet(const QString &source, const QVariantMap &properties, int pageDepth = 0)
{
    QVariantMap dialog{{QStringLiteral("childSource"), source}, {QStringLiteral("childProperties"), properties}};
    if (pageDepth > 0)
        dialog.insert(QStringLiteral("pageDepth"), pageDepth);
    return Overlay::instance().openDialog(DialogRequest{QStringLiteral("WindowsDialog"), dialog, false, {}, {}});
}

// The confirmation; its "Delete" runs `action`, then it closes itself.
void confirmDelete(std::function<void()> action)
{
    Overlay::instance().openDialog(DialogRequest{QStringLiteral("DeleteConformation"),
                                                 {},
                                                 false,
                                                 [action = std::move(action)](int, const QString &what) {
                                                     // Any other answer leaves the item alone.
                                                     if (what == QLatin1String("delete"))
                                                         action();
                                                 },
                                                 {}});
}

// A missing id becomes 0, so a single `<= 0` test covers both a missing and an unusable id.
qint64 headerId(const std::optional<qint64> &id) { return id.value_or(0); }
} // namespace

SettingBottomSheetState::SettingBottomSheetState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<CourseTeacherController>())
{
    // The visibility entry takes its title and picture from the controller, so a change there has
    // to make the sheet read its entries again.
    connect(m_controller, &CourseTeacherController::visibleViewChanged, this, &SettingBottomSheetState::entriesChanged);
}

int SettingBottomSheetState::open(const QVariantMap &arguments)
{
    // Without arguments there is no item to show; 0 stands for no dialog.
    if (arguments.isEmpty())
        return 0;
    return openSheet(ContentSheetPages::kSettingSheet, {{QStringLiteral("arguments"), arguments}});
}

void SettingBottomSheetState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    QVariant active;
    if (arguments.contains(QStringLiteral("positional"))) {
        const QVariantList positional = arguments.value(QStringLiteral("positional")).toList();
        // value() past the end of the list gives an invalid variant, so a short list ends in id 0
        // or an empty word rather than an out-of-range access.
        active = positional.value(0);
        m_id = positional.value(1).toInt();
        m_itemType = positional.value(2).toString();
        m_named = arguments.value(QStringLiteral("named")).toMap();
    } else {
        active = arguments.value(QStringLiteral("active"));
        m_id = arguments.value(QStringLiteral("id")).toInt();
        m_itemType = arguments.value(QStringLiteral("itemType")).toString();
        // The flat form has no inner map, so edit() finds names such as `typeFile` and `classid`
        // directly among the arguments.
        m_named = arguments;
    }
    m_currentCourse = m_named.value(QStringLiteral("currentCourse")).toBool();
    // Without `active` an element counts as shown (its card has no hidden mark), a tree item as hidden.
    if (m_controller)
        m_controller->setVisibleView(given(active) ? active.toBool() : isElementWord(m_itemType));
    Q_EMIT argumentsChanged();
    // Needed besides the controller's signal: the entries also depend on the item word and the
    // current-course flag, which can change while visibleView stays the same.
    Q_EMIT entriesChanged();
}

QVariantList SettingBottomSheetState::entries() const
{
    QVariantList out{
        entry(QStringLiteral("edit"), QStringLiteral("Edit"), QStringLiteral("assets/images/editGroup.svg"))};
    // Other items get three entries, with visibility between edit and delete. If the controller is
    // gone, the item is presented as hidden.
    if (m_itemType != ItemTypeWords::activeCourse && !m_currentCourse) {
        // The title names the change, the picture the present state.
        const bool visible = m_controller && m_controller->visibleView();
        out << entry(QStringLiteral("visibility"), visible ? QStringLiteral("Invisible") : QStringLiteral("Visible"),
                     visible ? QStringLiteral("assets/images/visible.svg")
                             : QStringLiteral("assets/images/invisible.svg"));
    }
    out << entry(QStringLiteral("delete"), QStringLiteral("Delete"), QStringLiteral("assets/images/delete.svg"));
    return out;
}

bool SettingBottomSheetState::run(const QString &action)
{
    if (action == QLatin1String("edit"))
        return edit();
    if (action == QLatin1String("visibility"))
        return toggleVisibility();
    if (action == QLatin1String("delete"))
        return remove();
    return false;
}

void SettingBottomSheetState::close() { Overlay::instance().close(m_dialogId); }

bool SettingBottomSheetState::edit()
{
    // Everything is read before the sheet closes: its view owns this object.
    const QString word = m_itemType;
    const int id = m_id;
    const QVariantMap named = m_named;
    const QPointer<CourseTeacherController> tree = m_controller;
    close();
    Router &router = Router::instance();
    if (word == ItemTypeWords::course)
        return router.toNamed(routes::newCourse, {{QStringLiteral("arguments"),
                                                   QVariantList{false, named.value(QStringLiteral("coursesData"))}}});
    if (word == ItemTypeWords::activeCourse)
        return router.toNamed(routes::newActiveCourse, {{QStringLiteral("arguments"), QVariantList{false, id}}});
    if (word == ItemTypeWords::subCourse || word == ItemTypeWords::classCourse) {
        const bool lecture = word == ItemTypeWords::classCourse;
        // The names and ids for these pages come from the headers the controller holds, not from
        // the card's arguments. A sub course needs the course header only; a class course needs
        // the term header as well.
        if (!tree || headerId(tree->currentCourseHeader().id) <= 0
            || (lecture && headerId(tree->currentSubCourse().id) <= 0)) {
            qCWarning(lcTeacherCourse) << "edit: the course or term header is not held; nothing opens for" << word;
            return false;
        }
        const auto &course = tree->currentCourseHeader();
        if (!lecture)
            return router.toNamed(routes::newSubCourse,
                                  {{QStringLiteral("courseName"), course.name.translated()},
                                   {QStringLiteral("courseId"), headerId(course.id)},
                                   {QStringLiteral("subCoursesData"), named.value(QStringLiteral("subCoursesData"))},
                                   {QStringLiteral("i"), named.value(QStringLiteral("i"))},
                                   {QStringLiteral("isNew"), false}});
        const auto &term = tree->currentSubCourse();
        return router.toNamed(routes::newLectureCourse,
                              {{QStringLiteral("courseName"), course.name.translated()},
                               {QStringLiteral("subCourseName"), term.name.translated()},
                               {QStringLiteral("subCourseId"), headerId(term.id)},
                               {QStringLiteral("lectureData"), named.value(QStringLiteral("lectureData"))},
                               {QStringLiteral("isNew"), false}});
    }
    // Tested before isElementWord, which accepts the quiz word too and would send it to the file
    // edit sheet.
    if (word == ItemTypeWords::quizz)
        return router.toNamed(routes::newQuizzes, {{QStringLiteral("id"), id}});
    // open() gives 0 when the element is not in the held lecture, and that becomes false here. The
    // settings sheet has been closed by then in either case.
    if (isElementWord(word))
        return UpdateFileBottomSheetState::open(named.value(QStringLiteral("typeFile")).toInt(),
                                                named.value(QStringLiteral("classid")).toInt(), id)
               != 0;
    return false;
}

bool SettingBottomSheetState::toggleVisibility()
{
    if (!m_controller || !ItemTypeWords::hasVisibility(m_itemType))
        return false;
    // The change is not awaited, so true means it was started, not that it was accepted. The sheet
    // stays open, and its entry follows visibleView.
    detach(m_controller->changeStatus(m_id, m_itemType), lcTeacherCourse, "visibility change", Report::Log);
    return true;
}

bool SettingBottomSheetState::remove()
{
    // The confirmation is answered later, when this object may be gone with its sheet. The lambdas
    // below therefore capture copies, and the QPointer turns null if the controller is destroyed
    // first.
    const QPointer<CourseTeacherController> tree = m_controller;
    const QString word = m_itemType;
    const int id = m_id;
    const bool currentCourse = m_currentCourse;
    if (word == ItemTypeWords::activeCourse) {
        // Confirmation and sheet close together; the deletion goes on behind them.
        const int sheet = m_dialogId;
        // The close stands outside the controller test, so the sheet goes away even when there is
        // no controller left to delete with.
        confirmDelete([tree, id, sheet] {
            if (tree)
                detach(tree->deleteActiveCourse(id), lcTeacherCourse, "active class deletion", Report::Log);
            Overlay::instance().close(sheet);
        });
        return true;
    }
    // Checked before anything closes or opens, so a word that cannot be deleted leaves the sheet
    // as it is. The active course has its own deletion call and never gets to this test.
    if (!ItemTypeWords::deletable(word))
        return false;
    // A lecture or a file stays under the confirmation: the deletion closes it when answered.
    if (word == ItemTypeWords::course || word == ItemTypeWords::subCourse || word == ItemTypeWords::quizz)
        close();
    // Only the local copies are used from here on, since closing the sheet may have destroyed this
    // object.
    confirmDelete([tree, currentCourse, id, word] {
        if (tree)
            detach(tree->deleteItem(currentCourse, id, word), lcTeacherCourse, "deletion", Report::Log);
    });
    return true;
}

ContentSheets *ContentSheets::create(QQmlEngine *, QJSEngine *)
{
    static auto *one = new ContentSheets;
    // The engine would otherwise own what create() returns and delete it on its own teardown,
    // leaving the static pointer dangling for a later engine.
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

int ContentSheets::openSettings(const QVariantMap &arguments) { return SettingBottomSheetState::open(arguments); }

int ContentSheets::openLectureAdd(const QVariantMap &shownLecture)
{
    // The present depth goes with the dialog, which is what lets addEntry push a page over it.
    // Opened at depth 2, the sheet hides while the quiz page makes it 3 and shows again back at 2.
    return openSheet(ContentSheetPages::kLectureAddSheet, {{QStringLiteral("shownLecture"), shownLecture}},
                     Router::instance().depth());
}

QVariantList ContentSheets::lectureAddEntries()
{
    // The action is the kind addEntry expects, and the order on screen is 1, 2, 4, 3. These
    // numbers differ from UploadProgressNodes::kind, where 4 is the other file and not the quiz.
    return {entry(QStringLiteral("1"), QStringLiteral("Videos"), QStringLiteral("assets/images/videogroup.svg")),
            entry(QStringLiteral("2"), QStringLiteral("Notes"), QStringLiteral("assets/images/notegroup.svg")),
            entry(QStringLiteral("4"), QStringLiteral("Quizz"), QStringLiteral("assets/images/quizzes.svg")),
            entry(QStringLiteral("3"), QStringLiteral("Other File"), QStringLiteral("assets/images/otherfile.svg"))};
}

bool ContentSheets::addEntry(int kind, int lectureId, int dialogId)
{
    // The quiz page opens over the sheet, which shows again when the page is left.
    if (kind == 4)
        return Router::instance().toNamed(routes::newQuizzes);
    // Refused before the close below, so an unknown kind leaves the add sheet open.
    if (kind < 1 || kind > 3)
        return false;
    Overlay::instance().close(dialogId);
    return AttachBottomSheetState::open(kind, lectureId) != 0;
}
