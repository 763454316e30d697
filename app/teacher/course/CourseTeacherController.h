#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/widgets/shared/DragDropGroups.h"
#include "models/LectureDetailsModels.h"
#include "models/teacher/CourseTeacherModels.h"
#include "models/teacher/SubscribersModels.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TeacherHomeLists;

// The teacher's course tree: the open course with its terms and services, the
// open term with its lectures, the open lecture, the current courses and the
// subscriber lists, and the card groups the tree pages show. One instance
// serves every page of the tree; its records stay between pages, hidden behind
// the pages' placeholders while `isLoading` is up. Records change as a whole,
// followed by one `updated()`.
class CourseTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the teacher's pages")

    // Raised by every load; a full load lowers it when it ends, whatever the outcome.
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    // Visibility of the item whose settings sheet is open.
    PEXA_PROPERTY(bool, visibleView, setVisibleView);

    Q_PROPERTY(QVariantMap subCourserDetails READ subCourserDetailsMap NOTIFY updated)
    Q_PROPERTY(QVariantMap subCourseDetailsModel READ subCourseDetailsModelMap NOTIFY updated)
    Q_PROPERTY(QVariantMap lectureDetailsTeacher READ lectureDetailsTeacherMap NOTIFY updated)
    Q_PROPERTY(QVariantMap currentCourseHeader READ currentCourseHeaderMap NOTIFY updated)
    Q_PROPERTY(QVariantMap currentSubCourse READ currentSubCourseMap NOTIFY updated)
    Q_PROPERTY(QVariantMap currentLecture READ currentLectureMap NOTIFY updated)
    Q_PROPERTY(QVariantMap subscribersCourse READ subscribersCourseMap NOTIFY updated)
    Q_PROPERTY(QVariantMap subscribersSubCourse READ subscribersSubCourseMap NOTIFY updated)
    Q_PROPERTY(QVariantMap subscribersLecture READ subscribersLectureMap NOTIFY updated)
    // The card groups, rebuilt from the records (never edited in place by a load).
    Q_PROPERTY(DragDropGroups *contentsSubCourses READ contentsSubCourses CONSTANT)
    Q_PROPERTY(DragDropGroups *contentsServices READ contentsServices CONSTANT)
    Q_PROPERTY(DragDropGroups *contentsLectures READ contentsLectures CONSTANT)
    Q_PROPERTY(DragDropGroups *contentsCurrentCourses READ contentsCurrentCourses CONSTANT)
    Q_PROPERTY(RecordListModel *currentCourses READ currentCoursesModel CONSTANT)
    // The ids of each group's cards, in card order.
    Q_PROPERTY(QList<int> subCoursesIds READ subCoursesIds NOTIFY updated)
    Q_PROPERTY(QList<int> servicesIds READ servicesIds NOTIFY updated)
    Q_PROPERTY(QList<int> lecturesIds READ lecturesIds NOTIFY updated)
    Q_PROPERTY(QList<int> currentCoursesIds READ currentCoursesIds NOTIFY updated)

public:
    using Courses = models::teacher::Courses;
    using SubCourses = models::teacher::SubCourses;
    using Lectures = models::teacher::Lectures;

    // The blank item after the term and service cards: room to drop after the last one.
    static constexpr qreal kBlankHeight = 300;
    // The card kinds of the groups' items.
    static const QString kSubCourseCard;
    static const QString kServiceCard;
    static const QString kLectureCard;

    // Finds the teacher home's lists (making a lazy registration of them).
    explicit CourseTeacherController(QObject *parent = nullptr);

    // The teacher home's lists that a change of the tree refreshes; null when none is registered.
    TeacherHomeLists *homeTeacherController() const;

    // ---- loads: each lowers or keeps `isLoading` as it says and throws its failure ----
    // Header of the course; `isLoading` stays raised for the contents load that follows.
    QCoro::Task<> currentCourseDetails(int id);
    // Terms and services of the course: the record, both id lists and both groups.
    QCoro::Task<> CourseDetails(int id);
    QCoro::Task<> currentSubCourseDetails(int id);
    // Lectures of the term: the record, the id list and the group.
    QCoro::Task<> SubCourseDetails(int id);
    // `showLoader` false: a quiet reload that never raises the flag and fails
    // when the reply lacks one of the element lists.
    QCoro::Task<> currentLectureDetails(int id, bool showLoader = true);
    QCoro::Task<> lectureDetails(int id, bool showLoader = true);

    // The groups, built afresh from the held records, in the order the cards were left in.
    Q_INVOKABLE void updateContentSubCourses();
    Q_INVOKABLE void updateContentService();
    Q_INVOKABLE void updateContentLectures();
    // A saved term or service: index -1 puts it first in the held course's list,
    // another index replaces that entry; the cards follow, keeping a dragged order.
    void insterNewSubCourse(const SubCourses &record, int index = -1);
    // A saved lecture, last in the held term's list and its cards.
    void insterNewLecture(const Lectures &record);

    // ---- changes of the tree (CourseTeacherChanges.cpp) ----
    // A card dropped at a new place: card and id move together and the list's new
    // order goes to the server. Each area holds one group: a group move sends nothing.
    Q_INVOKABLE void onItemReorder(int oldItem, int oldGroup, int newItem, int newGroup);
    Q_INVOKABLE void onListReorder(int oldGroup, int newGroup);
    Q_INVOKABLE void onItemReorderServices(int oldItem, int oldGroup, int newItem, int newGroup);
    Q_INVOKABLE void onListServices(int oldGroup, int newGroup);
    Q_INVOKABLE void onItemReorderLecture(int oldItem, int oldGroup, int newItem, int newGroup);
    Q_INVOKABLE void onListReorderLecture(int oldGroup, int newGroup);
    Q_INVOKABLE void onItemReorderCurrentCourses(int oldItem, int oldGroup, int newItem, int newGroup);
    Q_INVOKABLE void onListReorderCurrentCourses(int oldGroup, int newGroup);
    // Sends one order; true when the server took it (the first page of the course list is then reloaded).
    QCoro::Task<bool> showOrder(QList<int> ids, QString word);
    // Hides or shows one item; the sheet it was asked from closes once the server took it.
    QCoro::Task<> changeStatus(int id, QString word);
    Q_INVOKABLE void toggleVisibleView();
    // `inCurrentCourses`: the course card stands in the current-courses list.
    QCoro::Task<> deleteItem(bool inCurrentCourses, int id, QString word);
    QCoro::Task<> deleteActiveCourse(int id);
    // An element renamed on the server: the held one of that word ("Video", "Note",
    // "OtherFile") and id takes the names, a note also the descriptions and the
    // can-share mark; an id not held changes nothing. One change notice.
    void updateInLecture(const QString &word, int id, const Name &name, const QString &fileUrl, bool canShare,
                         const Name &description);
    // The teacher's current courses, their ids and their group of cards.
    QCoro::Task<> getCurrentCourses();
    Q_INVOKABLE void updateContentCurrentCourses();
    QCoro::Task<> subscribersCourseDetails(int id);
    QCoro::Task<> subscribersSubCourseDetails(int id);
    QCoro::Task<> subscribersLectureDetails(int id);
    const models::subscribers::SubscribersCourse &subscribersCourse() const { return m_subscribersCourse; }
    const models::subscribers::SubscribersSubCourse &subscribersSubCourse() const { return m_subscribersSubCourse; }
    const models::subscribers::SubscribersLecture &subscribersLecture() const { return m_subscribersLecture; }

    const models::teacher::SubCourserDetails &subCourserDetails() const { return m_subCourserDetails; }
    const models::teacher::SubCourseDetailsModel &subCourseDetailsModel() const { return m_subCourseDetailsModel; }
    const models::lecture_details::LectureDetailsTeacher &lectureDetailsTeacher() const
    {
        return m_lectureDetailsTeacher;
    }
    const Courses &currentCourseHeader() const { return m_currentCourseHeader; }
    const SubCourses &currentSubCourse() const { return m_currentSubCourse; }
    const Lectures &currentLecture() const { return m_currentLecture; }
    // The open lecture under the name the conversation pages use.
    const Lectures &lecture() const { return m_currentLecture; }
    void setLecture(Lectures lecture);

    QVariantMap subCourserDetailsMap() const { return m_subCourserDetails.toMap(); }
    QVariantMap subCourseDetailsModelMap() const { return m_subCourseDetailsModel.toMap(); }
    QVariantMap lectureDetailsTeacherMap() const { return m_lectureDetailsTeacher.toMap(); }
    QVariantMap currentCourseHeaderMap() const { return m_currentCourseHeader.toMap(); }
    QVariantMap currentSubCourseMap() const { return m_currentSubCourse.toMap(); }
    QVariantMap currentLectureMap() const { return m_currentLecture.toMap(); }
    QVariantMap subscribersCourseMap() const { return m_subscribersCourse.toMap(); }
    QVariantMap subscribersSubCourseMap() const { return m_subscribersSubCourse.toMap(); }
    QVariantMap subscribersLectureMap() const { return m_subscribersLecture.toMap(); }

    DragDropGroups *contentsSubCourses() const { return m_contentsSubCourses; }
    DragDropGroups *contentsServices() const { return m_contentsServices; }
    DragDropGroups *contentsLectures() const { return m_contentsLectures; }
    DragDropGroups *contentsCurrentCourses() const { return m_contentsCurrentCourses; }
    RecordList<Courses> &currentCourses() { return m_currentCourses; }
    RecordListModel *currentCoursesModel() { return &m_currentCourses; }

    QList<int> subCoursesIds() const { return m_subCoursesIds; }
    QList<int> servicesIds() const { return m_servicesIds; }
    QList<int> lecturesIds() const { return m_lecturesIds; }
    QList<int> currentCoursesIds() const { return m_currentCoursesIds; }

    // The groups of a course's entries: terms (`is_online` true) and services
    // (false), each card carrying its place in the whole list; an entry
    // without `is_online` is in neither. `blankHeight` > 0 adds the blank item.
    struct EntryGroups
    {
        DragDropGroups::Group terms;
        DragDropGroups::Group services;
        QList<int> termIds;
        QList<int> serviceIds;
    };
    static EntryGroups entryGroups(const QList<SubCourses> &entries, qreal blankHeight = kBlankHeight);
    static DragDropGroups::Group lectureGroup(const QList<Lectures> &lectures);
    static DragDropGroups::Group currentCourseGroup(const QList<Courses> &courses, qreal blankHeight = kBlankHeight);
    // The cards of `group` in the order of `held`, ids not held after them in their
    // own order, blank items last; `held` becomes the ids of the cards in that order.
    static void keepOrder(DragDropGroups::Group &group, QList<int> &held);
    static const QString kCourseCard;

Q_SIGNALS:
    void updated();

private:
    QList<SubCourses> entries() const;
    void applyCourseContents(models::teacher::SubCourserDetails details);

    // The four lists whose order the teacher changes; one order request at a
    // time for each, and only the latest waiting order is sent after it.
    enum OrderList { Terms, Services, LectureList, CurrentCourseList, OrderLists };
    struct OrderQueue
    {
        bool sending = false;
        std::optional<QList<int>> waiting;
    };
    DragDropGroups *groupsOf(OrderList list) const;
    QList<int> &idsOf(OrderList list);
    void reorder(OrderList list, int oldItem, int oldGroup, int newItem, int newGroup);
    QCoro::Task<> sendOrders(OrderList list);
    QCoro::Task<> reloadList(OrderList list);
    void flipVisibility(int id, const QString &word);
    void removeItem(bool inCurrentCourses, int id, const QString &word);
    OrderQueue m_orders[OrderLists];

    models::teacher::SubCourserDetails m_subCourserDetails;
    models::teacher::SubCourseDetailsModel m_subCourseDetailsModel;
    models::lecture_details::LectureDetailsTeacher m_lectureDetailsTeacher;
    Courses m_currentCourseHeader;
    SubCourses m_currentSubCourse;
    Lectures m_currentLecture;
    models::subscribers::SubscribersCourse m_subscribersCourse;
    models::subscribers::SubscribersSubCourse m_subscribersSubCourse;
    models::subscribers::SubscribersLecture m_subscribersLecture;
    DragDropGroups *m_contentsSubCourses;
    DragDropGroups *m_contentsServices;
    DragDropGroups *m_contentsLectures;
    DragDropGroups *m_contentsCurrentCourses;
    RecordList<Courses> m_currentCourses;
    QList<int> m_subCoursesIds;
    QList<int> m_servicesIds;
    QList<int> m_lecturesIds;
    QList<int> m_currentCoursesIds;
};
