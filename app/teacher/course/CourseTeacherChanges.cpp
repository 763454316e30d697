/*
 * Carries a teacher's changes of the course tree to the server and brings the held lists and drag
 * cards in line with the answer. A drop shows at once: `reorder` moves card and id together, then
 * `sendOrders` posts the whole order and has the list read again if it is refused. Visibility
 * changes and deletions of tree items work the other way round and touch the held data only after
 * the server's success. Coroutines that write held data after a wait check a QPointer first, since
 * the controller may be gone by then, and `finally` guards lower the loading flags on each way
 * out.
 */
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "core/widgets/Overlay.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/course/ItemTypeWords.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/TeacherHomeLists.h"
#include "teacher/course/TreeReplies.h"

#include <QPointer>
#include <QUrlQuery>
#include <algorithm>
#include <type_traits>

// The operations that change the course tree on the server: orders after a drop,
// visibility, deletions; and the current courses and the subscriber lists.

using teachercourse::idOf;
using teachercourse::readOrThrow;

namespace {
NetworkService &net() { return locator().get<NetworkService>(); }

// "path?type=…&id=…" with both values encoded.
QString itemPath(const char *path, const QString &word, int id)
{
    // With the word `w` and id 7, "teacher/delete_item" becomes "teacher/delete_item?type=w&id=7".
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("type"), word);
    query.addQueryItem(QStringLiteral("id"), QString::number(id));
    return QLatin1String(path) + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

// Flips `active` of every entry with this id; true when one was there.
template <class T>
bool flip(std::optional<QList<T>> &list, int id)
{
    bool found = false;
    // An unset list stays unset; it is not turned into an empty one.
    if (!list)
        return false;
    for (T &entry : *list) {
        if (entry.id == id) {
            // An entry without a value counts as false, so unset becomes true, true becomes false
            // and false becomes true.
            entry.active = !entry.active.value_or(false);
            found = true;
        }
    }
    return found;
}

// Takes out every entry with this id, duplicates too; an unset list stays unset.
template <class T>
void removeId(std::optional<QList<T>> &list, int id)
{
    if (list)
        list->removeIf([id](const T &entry) { return entry.id == id; });
}

// The cards of `groups` with this id take `record`, in place.
void setRecords(DragDropGroups *groups, int id, const QVariantMap &record)
{
    // Cards are replaced by position, so an order left by a drag survives. Blank items are
    // skipped, as their missing id would read as 0.
    const auto &all = groups->groups();
    for (int g = 0; g < all.size(); ++g)
        for (int i = 0; i < all.at(g).items.size(); ++i)
            if (!all.at(g).items.at(i).isBlank()
                && all.at(g).items.at(i).record.value(QStringLiteral("id")).toInt() == id)
                groups->setRecord(g, i, record);
}
} // namespace

// ---- reordering ----

DragDropGroups *CourseTeacherController::groupsOf(OrderList list) const
{
    switch (list) {
    case Terms: return m_contentsSubCourses;
    case Services: return m_contentsServices;
    case LectureList: return m_contentsLectures;
    default: return m_contentsCurrentCourses;
    }
}

// Must map each list to the ids that belong to the cards `groupsOf` gives for it: position n in
// one is position n in the other, and `reorder` moves both with the same indexes.
QList<int> &CourseTeacherController::idsOf(OrderList list)
{
    switch (list) {
    case Terms: return m_subCoursesIds;
    case Services: return m_servicesIds;
    case LectureList: return m_lecturesIds;
    default: return m_currentCoursesIds;
    }
}

// Applies a drop to the cards and ids first and queues the new order for the server afterwards, so
// the page does not wait for the request.
void CourseTeacherController::reorder(OrderList list, int oldItem, int oldGroup, int newItem, int newGroup)
{
    QList<int> &ids = idsOf(list);
    const int cards = int(ids.size());
    // One group per area; a card never goes below the blank item, and a drop past
    // the last card makes it the last one, so cards and ids stay in step.
    if (oldGroup != 0 || newGroup != 0 || oldItem < 0 || oldItem >= cards)
        return;
    // With 3 cards and a blank as the fourth item, a drop at 3 becomes 2. The check above has
    // already turned an empty list away, so the upper bound is at least 0, as std::clamp needs.
    newItem = std::clamp(newItem, 0, cards - 1);
    // The cards move first: if they refuse, the ids stay untouched and nothing is sent.
    if (newItem == oldItem || !groupsOf(list)->moveItem(oldItem, 0, newItem, 0))
        return;
    // Ids 5, 8, 9 with a move from 0 to 2 become 8, 9, 5.
    ids.move(oldItem, newItem);
    // The current courses are also held as a row model, which has to follow the drop. The records
    // of the other lists keep their order, and `keepOrder` sorts the cards by the ids at the next
    // rebuild.
    if (list == CurrentCourseList)
        m_currentCourses.move(oldItem, newItem);
    // Holds the complete order, not a single move, so a later drop may overwrite one still waiting
    // without losing anything.
    m_orders[list].waiting = ids;
    // A running `sendOrders` finds the waiting order in its own loop; a second one beside it could
    // let an older order reach the server last.
    if (!m_orders[list].sending)
        detach(sendOrders(list), lcTeacherCourse, "card order", Report::Log);
    Q_EMIT updated();
}

// This handler and the three after it differ only in the list they name; `reorder` holds the
// checks for all of them.
void CourseTeacherController::onItemReorder(int oldItem, int oldGroup, int newItem, int newGroup)
{
    reorder(Terms, oldItem, oldGroup, newItem, newGroup);
}

void CourseTeacherController::onItemReorderServices(int oldItem, int oldGroup, int newItem, int newGroup)
{
    reorder(Services, oldItem, oldGroup, newItem, newGroup);
}

void CourseTeacherController::onItemReorderLecture(int oldItem, int oldGroup, int newItem, int newGroup)
{
    reorder(LectureList, oldItem, oldGroup, newItem, newGroup);
}

void CourseTeacherController::onItemReorderCurrentCourses(int oldItem, int oldGroup, int newItem, int newGroup)
{
    reorder(CurrentCourseList, oldItem, oldGroup, newItem, newGroup);
}

// Moving a whole group changes only the cards' side: no id moves and nothing goes to the server.
// The same holds for the three handlers that follow.
void CourseTeacherController::onListReorder(int oldGroup, int newGroup)
{
    if (m_contentsSubCourses->moveGroup(oldGroup, newGroup))
        Q_EMIT updated();
}

void CourseTeacherController::onListServices(int oldGroup, int newGroup)
{
    if (m_contentsServices->moveGroup(oldGroup, newGroup))
        Q_EMIT updated();
}

void CourseTeacherController::onListReorderLecture(int oldGroup, int newGroup)
{
    if (m_contentsLectures->moveGroup(oldGroup, newGroup))
        Q_EMIT updated();
}

void CourseTeacherController::onListReorderCurrentCourses(int oldGroup, int newGroup)
{
    if (m_contentsCurrentCourses->moveGroup(oldGroup, newGroup))
        Q_EMIT updated();
}

// Sends the orders of one list one after another until none waits. If drops A, B and C come while
// A is on its way, A is sent and then C; B has been overwritten.
QCoro::Task<> CourseTeacherController::sendOrders(OrderList list)
{
    QPointer<CourseTeacherController> self(this);
    // Terms and services share one word because both are entries of the same sub-course list,
    // split only by `isOnline`.
    const QString word = list == LectureList         ? QString(ItemTypeWords::classCourse)
                         : list == CurrentCourseList ? QString(ItemTypeWords::course)
                                                     : QString(ItemTypeWords::subCourse);
    m_orders[list].sending = true;
    // `sending` has to come down however the loop ends; left up, it would make `reorder` queue
    // later drops without anyone sending them.
    const auto done = finally([self, list] {
        if (self)
            self->m_orders[list].sending = false;
    });
    while (m_orders[list].waiting) {
        // Emptied before the request starts, so that an order found here afterwards is known to be
        // a newer drop.
        const QList<int> ids = *std::exchange(m_orders[list].waiting, std::nullopt);
        auto order = reported(showOrder(ids, word), lcTeacherCourse, "card order", Report::Log);
        const auto taken = co_await std::move(order);
        // The controller can be destroyed during the wait, and the loop condition reads its
        // members.
        if (!self)
            co_return;
        // No rollback of a refused order: the list is read again from the server, unless a newer order waits.
        if (taken != true && !m_orders[list].waiting) {
            auto reload = reported(reloadList(list), lcTeacherCourse, "list after a refused order", Report::Log);
            co_await std::move(reload);
            if (!self)
                co_return;
        }
    }
}

// Chooses the load that refills the given list; terms and services share one, since
// `CourseDetails` replaces both.
QCoro::Task<> CourseTeacherController::reloadList(OrderList list)
{
    switch (list) {
    case Terms:
    case Services: {
        // The id comes from the loaded course header, or from the id kept in `constans()` while
        // the header has none.
        const int course = m_currentCourseHeader.id ? idOf(m_currentCourseHeader.id) : constans().teacherCourseId();
        co_await CourseDetails(course);
        break;
    }
    case LectureList: {
        // The same choice for the sub-course: the loaded record's id first, the kept one
        // otherwise.
        const int subCourse = m_currentSubCourse.id ? idOf(m_currentSubCourse.id) : constans().teacherSubCourseId();
        co_await SubCourseDetails(subCourse);
        break;
    }
    default: co_await getCurrentCourses(); break;
    }
}

// Posts the order and tells whether the server took it. The arguments are taken by value because
// the coroutine still needs its own copies after a suspension.
QCoro::Task<bool> CourseTeacherController::showOrder(QList<int> ids, QString word)
{
    // The ids 8, 9, 5 travel as order_array[0]=8, order_array[1]=9 and order_array[2]=5, next to
    // the type.
    NetworkService::Fields fields{{QStringLiteral("type"), word}};
    for (qsizetype n = 0; n < ids.size(); ++n)
        fields.append({QStringLiteral("order_array[%1]").arg(n), QString::number(ids.at(n))});
    auto request = net().postListwithtokenReply(QStringLiteral("teacher/courses/show_order"), fields);
    const ApiReply reply = co_await std::move(request);
    if (!reply.succeeded())
        co_return false;
    // After an accepted order the home lists are read again when they exist. This is awaited, so
    // `sendOrders` posts the next waiting order only afterwards.
    if (TeacherHomeLists *home = homeTeacherController())
        co_await home->getCourses(0);
    co_return true;
}

// ---- visibility ----

void CourseTeacherController::toggleVisibleView()
{
    setVisibleView(!m_visibleView);
    Q_EMIT updated();
}

// Turns over the held copy of an item once the server has changed its own; the word chooses the
// list. An id that is not held changes nothing here.
void CourseTeacherController::flipVisibility(int id, const QString &word)
{
    if (word == ItemTypeWords::course) {
        if (TeacherHomeLists *home = homeTeacherController())
            home->updateVisibleCourse(id);
    } else if (word == ItemTypeWords::subCourse) {
        // The flip comes before `entries()` is read, because that returns a copy and would
        // otherwise hand the old value to the cards.
        flip(m_subCourserDetails.subCourses, id);
        for (const SubCourses &e : entries())
            if (e.id == id) {
                // An entry has its card among the terms or among the services, so both groups are
                // tried; the one without this id is left as it is.
                setRecords(m_contentsSubCourses, id, e.toMap());
                setRecords(m_contentsServices, id, e.toMap());
            }
    } else if (word == ItemTypeWords::classCourse) {
        // Again the record first, then its card in place, so the lectures are not rebuilt and keep
        // their order.
        flip(m_subCourseDetailsModel.lectures, id);
        for (const Lectures &l : m_subCourseDetailsModel.lectures.value_or(QList<Lectures>()))
            if (l.id == id)
                setRecords(m_contentsLectures, id, l.toMap());
    } else if (word == ItemTypeWords::video) {
        // Lecture elements have no drag cards here, so flipping the held entry is enough; the
        // notice comes from `changeStatus`.
        flip(m_lectureDetailsTeacher.videos, id);
    } else if (word == ItemTypeWords::note) {
        flip(m_lectureDetailsTeacher.notes, id);
    } else if (word == ItemTypeWords::otherFile) {
        flip(m_lectureDetailsTeacher.others, id);
    } else if (word == ItemTypeWords::quizz) {
        flip(m_lectureDetailsTeacher.quizzes, id);
    }
}

// Asks the server to turn an item's visibility over and repeats the change locally only when it
// was not refused.
QCoro::Task<> CourseTeacherController::changeStatus(int id, QString word)
{
    // Checked before the loader goes up, so an unsupported word leaves no trace on the page.
    if (!ItemTypeWords::hasVisibility(word)) {
        qCWarning(lcTeacherCourse) << "no visibility request for the word" << word;
        co_return;
    }
    QPointer<CourseTeacherController> self(this);
    Overlay &overlay = Overlay::instance();
    overlay.showLoading();
    setIsLoading(true);
    // Declared before the guard that refers to it: locals are destroyed in reverse order, so it
    // still exists when the guard runs.
    bool stepBack = true;
    const auto done = finally([self, &overlay, &stepBack] {
        // Closed before the controller is checked, since the overlay's loader was raised above and
        // has to come down even when the page is gone.
        overlay.closeLoading();
        if (!self)
            return;
        self->setIsLoading(false);
        // Closes the sheet the change was asked from.
        if (stepBack)
            overlay.backStep();
        Q_EMIT self->updated();
    });
    // One attempt: a retried toggle that had arrived would flip the item back.
    auto request = net().getwithTokenOnceReply(itemPath("teacher/change_status", word, id));
    const auto reply = co_await std::move(request);
    if (!self)
        co_return;
    // Refused: the request showed the message once; nothing flips and the sheet stays.
    if (!reply || reply->success == false) {
        stepBack = false;
        co_return;
    }
    // Runs before the guard, so its `updated()` finds the flipped values.
    flipVisibility(id, word);
    toggleVisibleView();
}

// ---- deletion ----

void CourseTeacherController::removeItem(bool inCurrentCourses, int id, const QString &word)
{
    Overlay &overlay = Overlay::instance();
    // This method is not a coroutine and cannot wait, so the reloads are started detached and
    // finish after it has returned.
    const auto start = [](QCoro::Task<> task, const char *what) {
        detach(std::move(task), lcTeacherCourse, what, Report::Log);
    };
    if (word == ItemTypeWords::course) {
        // The same course word serves two places: the current courses held here and the lists of
        // the home page.
        if (inCurrentCourses) {
            const auto same = [id](const Courses &c) { return c.id == id; };
            // The row is searched again after each removal because the later rows have moved up;
            // the loop ends when no row has the id.
            for (int row = m_currentCourses.indexOf(same); row >= 0; row = m_currentCourses.indexOf(same))
                m_currentCourses.removeAt(row);
            m_currentCoursesIds.removeAll(id);
            updateContentCurrentCourses();
        } else if (TeacherHomeLists *home = homeTeacherController()) {
            home->deleteCousre(id);
        }
    } else if (word == ItemTypeWords::subCourse) {
        // The deleted entry can be a term or a service, so its id is taken from both id lists and
        // both groups are rebuilt.
        removeId(m_subCourserDetails.subCourses, id);
        m_subCoursesIds.removeAll(id);
        m_servicesIds.removeAll(id);
        updateContentSubCourses();
        updateContentService();
    } else if (word == ItemTypeWords::classCourse) {
        // Copied before the removal, because the reloads below need its course and sub-course ids.
        // A lecture that is not held starts no reload.
        std::optional<Lectures> gone;
        for (const Lectures &l : m_subCourseDetailsModel.lectures.value_or(QList<Lectures>()))
            if (l.id == id)
                gone = l;
        removeId(m_subCourseDetailsModel.lectures, id);
        m_lecturesIds.removeAll(id);
        updateContentLectures();
        overlay.backStep();
        if (gone) {
            start(CourseDetails(idOf(gone->courseId)), "course after a lecture deletion");
            start(SubCourseDetails(idOf(gone->subCourseId)), "term after a lecture deletion");
        }
    } else if (word == ItemTypeWords::video || word == ItemTypeWords::note) {
        if (word == ItemTypeWords::video)
            removeId(m_lectureDetailsTeacher.videos, id);
        else
            removeId(m_lectureDetailsTeacher.notes, id);
        overlay.backStep();
        // The element is already gone from the held list; the lecture and its term are read again
        // as well.
        start(lectureDetails(idOf(m_currentLecture.id)), "lecture after an element deletion");
        start(SubCourseDetails(idOf(m_currentLecture.subCourseId)), "term after an element deletion");
    } else if (word == ItemTypeWords::otherFile) {
        // Other files and quizzes only leave the held list, with no reload. A quiz takes no back
        // step either.
        removeId(m_lectureDetailsTeacher.others, id);
        overlay.backStep();
    } else if (word == ItemTypeWords::quizz) {
        removeId(m_lectureDetailsTeacher.quizzes, id);
    }
}

// Deletes an item on the server and, after a success, lets `removeItem` clear it from the held
// lists.
QCoro::Task<> CourseTeacherController::deleteItem(bool inCurrentCourses, int id, QString word)
{
    if (!ItemTypeWords::deletable(word)) {
        qCWarning(lcTeacherCourse) << "no deletion request for the word" << word;
        co_return;
    }
    QPointer<CourseTeacherController> self(this);
    Overlay &overlay = Overlay::instance();
    overlay.showLoading();
    // Destroyed at the end, so `updated()` goes out after the removal and the message.
    const auto done = finally([self, &overlay] {
        overlay.closeLoading();
        if (self)
            Q_EMIT self->updated();
    });
    // One attempt here too: a repeat of a deletion that had arrived would name an item already
    // gone.
    auto request = net().getwithTokenOnceReply(itemPath("teacher/delete_item", word, id));
    const auto reply = co_await std::move(request);
    // A refusal was shown once by the request, and nothing closes.
    if (!self || !reply || !reply->succeeded())
        co_return;
    removeItem(inCurrentCourses, id, word);
    // After the back steps, so that it stays on screen.
    showCustomSnackBar(reply->message, false);
}

QCoro::Task<> CourseTeacherController::deleteActiveCourse(int id)
{
    Overlay &overlay = Overlay::instance();
    overlay.showLoading();
    // Down on every way out, a failed reload too.
    const auto done = finally([&overlay] { overlay.closeLoading(); });
    // The exception is kept and thrown later because C++ allows no `co_await` inside a catch
    // block, and the reload below has to run after a failure too.
    std::exception_ptr failure;
    try {
        auto request = net().getwithTokenOnceReply(QStringLiteral("teacher/active_classes/delete?active_class_id=")
                                                   + QString::number(id));
        const auto reply = co_await std::move(request);
        if (reply && reply->succeeded()) {
            // The sheet closes first, so the message stays; a sheet already closed
            // with its confirmation leaves no step to take, and the page stays.
            if (overlay.dialogCount() > 0)
                overlay.backStep();
            showCustomSnackBar(reply->message, false);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Read again after success, refusal and failure alike, so the home page shows what the server
    // holds.
    if (TeacherHomeLists *home = homeTeacherController()) {
        auto reload = home->getActiveCourses(0);
        co_await std::move(reload);
    }
    // Reached only if the reload did not throw; otherwise the reload's exception is the one that
    // leaves.
    if (failure)
        std::rethrow_exception(failure);
}

// ---- an element renamed ----

void CourseTeacherController::updateInLecture(const QString &word, int id, const Name &name, const QString &fileUrl,
                                              bool canShare, const Name &description)
{
    auto &details = m_lectureDetailsTeacher;
    bool found = false;
    // One generic lambda for three element types; it also renames duplicates of the id.
    const auto rename = [&](auto &list) {
        if (!list)
            return;
        for (auto &entry : *list)
            if (entry.id == id) {
                entry.name = name;
                // An empty address means the file was not replaced, so the old one stays.
                if (!fileUrl.isEmpty())
                    entry.url = fileUrl;
                // Decided at compile time, so the other element types need not have these fields.
                // For them `description` and `canShare` are ignored.
                if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, models::lecture_details::Note>) {
                    entry.description = description;
                    entry.canShare = canShare ? 1 : 0;
                }
                found = true;
            }
    };
    if (word == ItemTypeWords::video)
        rename(details.videos);
    else if (word == ItemTypeWords::note)
        rename(details.notes);
    else if (word == ItemTypeWords::otherFile)
        rename(details.others);
    // No notice when the word or the id matched nothing.
    if (found)
        Q_EMIT updated();
}

// ---- current courses and subscribers ----

void CourseTeacherController::updateContentCurrentCourses()
{
    // Builds the cards from the held records, then sorts them by the held ids, so a rebuild does
    // not undo a drag.
    DragDropGroups::Group group = currentCourseGroup(m_currentCourses.records());
    keepOrder(group, m_currentCoursesIds);
    m_contentsCurrentCourses->setGroups({group});
    Q_EMIT updated();
}

QCoro::Task<> CourseTeacherController::getCurrentCourses()
{
    QPointer<CourseTeacherController> self(this);
    // Emptied before the request, so a failed load leaves an empty list. While the ids are empty,
    // `reorder` turns down every drop.
    m_currentCourses.clear();
    m_currentCoursesIds.clear();
    setIsLoading(true);
    // Rebuilt whatever happens, so no card stays without its id.
    const auto done = finally([self] {
        if (!self)
            return;
        self->updateContentCurrentCourses();
        self->setIsLoading(false);
        Q_EMIT self->updated();
    });
    auto request = net().getwithTokenReply(QStringLiteral("teacher/current_courses"));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    const QList<Courses> courses = readOrThrow<QList<Courses>>(*reply);
    // Records and ids are filled from the same reply in the same order; the guard then builds the
    // cards from both.
    m_currentCourses.setRecords(courses);
    for (const Courses &c : courses)
        m_currentCoursesIds.append(idOf(c.id));
}

namespace {
// A subscriber load: the record emptied and the flag up, the record replaced by a reply,
// the flag down with one notice. Emptied first, so that a failed load never shows the
// subscribers of the item opened before under this item's name.
template <class T>
QCoro::Task<> loadSubscribers(CourseTeacherController *tree, T &field, QString path)
{
    // `field` is a member of the tree, so the reference is valid only while the tree lives. That
    // is why `self` is checked before the write after the wait.
    QPointer<CourseTeacherController> self(tree);
    field = T{};
    tree->setIsLoading(true);
    // Sent right after the emptying, so that the old rows leave the page before the wait.
    Q_EMIT tree->updated();
    const auto done = finally([self] {
        if (!self)
            return;
        self->setIsLoading(false);
        Q_EMIT self->updated();
    });
    auto request = net().getwithTokenReply(std::move(path));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    field = readOrThrow<T>(*reply);
}
} // namespace

// Not a coroutine itself: it hands on the task of `loadSubscribers`. The three loads differ only
// in the record they fill and the path they ask; id 12 ends this one in "?course_id=12".
QCoro::Task<> CourseTeacherController::subscribersCourseDetails(int id)
{
    return loadSubscribers(this, m_subscribersCourse,
                           QStringLiteral("teacher/courses/subscribers?course_id=") + QString::number(id));
}

QCoro::Task<> CourseTeacherController::subscribersSubCourseDetails(int id)
{
    return loadSubscribers(this, m_subscribersSubCourse,
                           QStringLiteral("teacher/courses/sub_course_subscribers?sub_course_id=")
                               + QString::number(id));
}

QCoro::Task<> CourseTeacherController::subscribersLectureDetails(int id)
{
    return loadSubscribers(this, m_subscribersLecture,
                           QStringLiteral("teacher/courses/class_subscribers?class_id=") + QString::number(id));
}
