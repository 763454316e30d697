/*
 * Loads the course tree's records from the server and turns them into groups of drag cards with a
 * parallel list of ids. Full loads take the server's order for both, while local changes go
 * through the `updateContent…` methods, where `keepOrder` preserves the order left by a drag.
 * `CourseDetails`, `SubCourseDetails` and `lectureDetails` lower the loading flag when they end.
 * The header loads only raise it, so one of those has to follow them.
 */
#include "teacher/course/CourseTeacherController.h"

#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "teacher/course/TeacherCourseLog.h"
#include "teacher/course/TeacherHomeLists.h"
#include "teacher/course/TreeReplies.h"

#include <QPointer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcTeacherCourse, "pexa.teacher.course")

const QString CourseTeacherController::kSubCourseCard = QStringLiteral("SubCourseTeacher");
// For entries whose `isOnline` is false; `entryGroups` gives the others it keeps `kSubCourseCard`.
const QString CourseTeacherController::kServiceCard = QStringLiteral("ServiceTeacher");
const QString CourseTeacherController::kLectureCard = QStringLiteral("LectureTeacher");
const QString CourseTeacherController::kCourseCard = QStringLiteral("CourseTeacher");

namespace {
QCoro::Task<std::optional<ApiReply>> fetch(const QString &path)
{
    return locator().get<NetworkService>().getwithTokenReply(path);
}

using teachercourse::idOf;
using teachercourse::readOrThrow;

// A full load: the flag up now, down with one `updated()` however the load ends.
auto fullLoad(CourseTeacherController *tree)
{
    // The caller has to keep the returned guard in a named variable until the load ends, since its
    // destruction lowers the flag.
    tree->setIsLoading(true);
    return finally([self = QPointer<CourseTeacherController>(tree)] {
        if (!self)
            return;
        self->setIsLoading(false);
        Q_EMIT self->updated();
    });
}
} // namespace

// The loading flag starts up, before any load has been asked for. The card groups are children of
// the controller and are deleted with it.
CourseTeacherController::CourseTeacherController(QObject *parent)
    : Controller(parent), m_isLoading(true), m_visibleView(true), m_contentsSubCourses(new DragDropGroups(this)),
      m_contentsServices(new DragDropGroups(this)), m_contentsLectures(new DragDropGroups(this)),
      m_contentsCurrentCourses(new DragDropGroups(this)), m_currentCourses(10, {}, this)
{
    homeTeacherController();
}

TeacherHomeLists *CourseTeacherController::homeTeacherController() const { return teachercourse::homeLists(); }

void CourseTeacherController::setLecture(Lectures lecture)
{
    m_currentLecture = std::move(lecture);
    Q_EMIT updated();
}

// ---- groups ----

CourseTeacherController::EntryGroups CourseTeacherController::entryGroups(const QList<SubCourses> &entries,
                                                                          qreal blankHeight)
{
    // Splits one list into terms and services, adding each card and its id together so that their
    // positions match.
    EntryGroups out;
    for (int i = 0; i < entries.size(); ++i) {
        const SubCourses &e = entries.at(i);
        // An entry with no `isOnline` value gets no card in either group.
        if (!e.isOnline)
            continue;
        // The last value is the place in the whole list, not in the group: for online, offline,
        // online the terms carry 0 and 2 and the service carries 1.
        DragDropGroups::Item card{*e.isOnline ? kSubCourseCard : kServiceCard, e.toMap(), 0, i};
        if (*e.isOnline) {
            out.terms.items.append(std::move(card));
            out.termIds.append(idOf(e.id));
        } else {
            out.services.items.append(std::move(card));
            out.serviceIds.append(idOf(e.id));
        }
    }
    // Blanks come last and have no id, so the positions of the real cards still match the ids.
    if (blankHeight > 0) {
        out.terms.items.append(DragDropGroups::Item::blank(blankHeight));
        out.services.items.append(DragDropGroups::Item::blank(blankHeight));
    }
    return out;
}

DragDropGroups::Group CourseTeacherController::lectureGroup(const QList<Lectures> &lectures)
{
    DragDropGroups::Group group;
    for (int i = 0; i < lectures.size(); ++i)
        group.items.append(DragDropGroups::Item{kLectureCard, lectures.at(i).toMap(), 0, i});
    return group;
}

DragDropGroups::Group CourseTeacherController::currentCourseGroup(const QList<Courses> &courses, qreal blankHeight)
{
    DragDropGroups::Group group;
    for (int i = 0; i < courses.size(); ++i)
        group.items.append(DragDropGroups::Item{kCourseCard, courses.at(i).toMap(), 0, i});
    if (blankHeight > 0)
        group.items.append(DragDropGroups::Item::blank(blankHeight));
    return group;
}

// Sorts freshly built cards by the held ids, then rewrites the ids from the result. With 7, 3, 9
// held and cards 3, 7, 12, the ranks are 1, 0, 3, which gives 7, 3, 12 for cards and ids: 9 is
// dropped and 12 goes last.
void CourseTeacherController::keepOrder(DragDropGroups::Group &group, QList<int> &held)
{
    QList<DragDropGroups::Item> cards;
    QList<DragDropGroups::Item> blanks;
    // Blanks are set aside because they have no id to rank by and must stay behind the cards.
    for (DragDropGroups::Item &item : group.items)
        (item.isBlank() ? blanks : cards).append(std::move(item));
    const auto rank = [&held](const DragDropGroups::Item &item) {
        const qsizetype at = held.indexOf(item.record.value(QStringLiteral("id")).toInt());
        return at < 0 ? held.size() : at;
    };
    // Stable, because unknown ids all share the rank `held.size()` and should keep the order they
    // came in.
    std::stable_sort(cards.begin(), cards.end(), [&rank](const DragDropGroups::Item &a, const DragDropGroups::Item &b) {
        return rank(a) < rank(b);
    });
    // Cleared only after the sort, as `rank` reads it by reference.
    held.clear();
    for (const DragDropGroups::Item &card : std::as_const(cards))
        held.append(card.record.value(QStringLiteral("id")).toInt());
    group.items = cards + blanks;
}

// Returns a copy, empty when the list is unset; a changed list has to be written back to
// `m_subCourserDetails`.
QList<CourseTeacherController::SubCourses> CourseTeacherController::entries() const
{
    return m_subCourserDetails.subCourses.value_or(QList<SubCourses>());
}

// Rebuilds only the terms. After a change that may concern services, `updateContentService` has to
// run too.
void CourseTeacherController::updateContentSubCourses()
{
    DragDropGroups::Group terms = entryGroups(entries()).terms;
    keepOrder(terms, m_subCoursesIds);
    m_contentsSubCourses->setGroups({terms});
    Q_EMIT updated();
}

void CourseTeacherController::updateContentService()
{
    DragDropGroups::Group services = entryGroups(entries()).services;
    keepOrder(services, m_servicesIds);
    m_contentsServices->setGroups({services});
    Q_EMIT updated();
}

void CourseTeacherController::updateContentLectures()
{
    DragDropGroups::Group lectures = lectureGroup(m_subCourseDetailsModel.lectures.value_or(QList<Lectures>()));
    keepOrder(lectures, m_lecturesIds);
    m_contentsLectures->setGroups({lectures});
    Q_EMIT updated();
}

void CourseTeacherController::applyCourseContents(models::teacher::SubCourserDetails details)
{
    // Ids and cards come from the same records, so a drag always finds its id.
    m_subCourserDetails = std::move(details);
    EntryGroups groups = entryGroups(entries());
    // The held order is overwritten, not merged through `keepOrder`; this is how a refused drop
    // goes back to the server's order. The notice is left to the caller.
    m_subCoursesIds = groups.termIds;
    m_servicesIds = groups.serviceIds;
    m_contentsSubCourses->setGroups({groups.terms});
    m_contentsServices->setGroups({groups.services});
}

// ---- loads ----

QCoro::Task<> CourseTeacherController::currentCourseDetails(int id)
{
    QPointer<CourseTeacherController> self(this);
    // Only raised here; `CourseDetails` takes it down when it ends.
    setIsLoading(true);
    auto request = fetch(QStringLiteral("teacher/course/details?course_id=%1").arg(id));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    m_currentCourseHeader = readOrThrow<Courses>(*reply);
    Q_EMIT updated();
}

QCoro::Task<> CourseTeacherController::CourseDetails(int id)
{
    QPointer<CourseTeacherController> self(this);
    // Without a reply the old contents stay, but the flag still comes down and `updated()` is
    // sent.
    const auto done = fullLoad(this);
    auto request = fetch(QStringLiteral("teacher/sub_courses?course_id=%1").arg(id));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    applyCourseContents(readOrThrow<models::teacher::SubCourserDetails>(*reply));
}

QCoro::Task<> CourseTeacherController::currentSubCourseDetails(int id)
{
    QPointer<CourseTeacherController> self(this);
    setIsLoading(true);
    auto request = fetch(QStringLiteral("teacher/sub_course/details?sub_course_id=%1").arg(id));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    m_currentSubCourse = readOrThrow<SubCourses>(*reply);
    Q_EMIT updated();
}

QCoro::Task<> CourseTeacherController::SubCourseDetails(int id)
{
    QPointer<CourseTeacherController> self(this);
    const auto done = fullLoad(this);
    auto request = fetch(QStringLiteral("teacher/classes?sub_course_id=%1").arg(id));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    m_subCourseDetailsModel = readOrThrow<models::teacher::SubCourseDetailsModel>(*reply);
    const QList<Lectures> lectures = m_subCourseDetailsModel.lectures.value_or(QList<Lectures>());
    // Ids and cards are both taken from this reply, so an order left by a drag gives way to the
    // server's.
    m_lecturesIds.clear();
    for (const Lectures &l : lectures)
        m_lecturesIds.append(idOf(l.id));
    m_contentsLectures->setGroups({lectureGroup(lectures)});
}

// `index` counts in the whole entry list, not among the cards of one kind. A valid one replaces
// that entry; another, such as -1, puts the record first.
void CourseTeacherController::insterNewSubCourse(const SubCourses &record, int index)
{
    QList<SubCourses> list = entries();
    if (index >= 0 && index < list.size()) {
        // The ids are left alone, so `keepOrder` finds the card's old place by its id. If
        // `isOnline` has changed, the card moves to the end of the other group.
        list[index] = record;
    } else {
        list.prepend(record);
        // First among the cards of its kind, whatever order a drag left.
        QList<int> &ids = record.isOnline == std::optional<bool>(false) ? m_servicesIds : m_subCoursesIds;
        // A record with `isOnline` unset lands in the terms' ids, but it gets no card, and
        // `keepOrder` drops the id again.
        ids.prepend(idOf(record.id));
    }
    m_subCourserDetails.subCourses = std::move(list);
    updateContentSubCourses();
    updateContentService();
}

void CourseTeacherController::insterNewLecture(const Lectures &record)
{
    QList<Lectures> list = m_subCourseDetailsModel.lectures.value_or(QList<Lectures>());
    list.append(record);
    m_subCourseDetailsModel.lectures = std::move(list);
    // Added before the rebuild, so the new lecture is ranked last among the held ids.
    m_lecturesIds.append(idOf(record.id));
    updateContentLectures();
}

QCoro::Task<> CourseTeacherController::currentLectureDetails(int id, bool showLoader)
{
    QPointer<CourseTeacherController> self(this);
    if (showLoader)
        setIsLoading(true);
    auto request = fetch(QStringLiteral("teacher/class/details?class_id=%1").arg(id));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    // Only the lecture's own record is taken from the reply, or an empty one if it is missing; the
    // element lists in `m_lectureDetailsTeacher` stay as they were.
    m_currentLecture =
        readOrThrow<models::lecture_details::LectureDetailsTeacher>(*reply).lectures.value_or(Lectures());
    Q_EMIT updated();
}

QCoro::Task<> CourseTeacherController::lectureDetails(int id, bool showLoader)
{
    QPointer<CourseTeacherController> self(this);
    if (showLoader)
        setIsLoading(true);
    // Set only once the new details are in place, so a failed load sends no notice. It is declared
    // before the guard, which refers to it.
    bool replaced = false;
    const auto done = finally([self, &replaced] {
        if (!self)
            return;
        // Lowered after a quiet reload too, although that one did not raise it.
        self->setIsLoading(false);
        if (replaced)
            Q_EMIT self->updated();
    });
    auto request = fetch(QStringLiteral("teacher/class/details?class_id=%1").arg(id));
    const auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    // Read into a local first, so that the check below can throw before anything held has changed.
    auto details = readOrThrow<models::lecture_details::LectureDetailsTeacher>(*reply);
    // A quiet reload missing a list keeps the shown lecture whole.
    if (!showLoader && (!details.videos || !details.others || !details.quizzes || !details.notes))
        throw models::ReadError(QStringLiteral("data: a quiet reload without all four element lists"));
    m_lectureDetailsTeacher = std::move(details);
    // Taken from the member because `details` has been moved from; both records then come from the
    // same reply.
    m_currentLecture = m_lectureDetailsTeacher.lectures.value_or(Lectures());
    replaced = true;
}
