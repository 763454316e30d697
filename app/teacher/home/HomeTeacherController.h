#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/HomeModels.h"
#include "models/teacher/CourseTeacherModels.h"
#include "models/teacher/HomeTeacherModels.h"
#include "teacher/course/TeacherHomeLists.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The teacher home's state: the story groups, and the paged lists of all the
// teacher's courses and active classes with the server's totals. The course
// tree reaches the lists through TeacherHomeLists.
class HomeTeacherController : public Controller, public TeacherHomeLists
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")

    // ---- Stories (HomeTeacherStories.cpp) ----
    // The story group on screen in the teacher's story pages.
    PEXA_PROPERTY(int, pageIndex, setPageIndex);

    // ---- Lists (HomeTeacherLists.cpp) ----
    // A first page (page 0) of either list is on its way.
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    // A further page of either list is on its way.
    PEXA_PROPERTY(bool, isLoadingMore, setIsLoadingMore);
    Q_PROPERTY(RecordListModel *allCourses READ allCoursesModel CONSTANT)
    Q_PROPERTY(int totalCourses READ totalCourses NOTIFY listsChanged)
    Q_PROPERTY(RecordListModel *allActiveCourses READ allActiveCoursesModel CONSTANT)
    Q_PROPERTY(int totalActiveCourses READ totalActiveCourses NOTIFY listsChanged)

public:
    // The page size of both lists.
    static constexpr int kPageSize = 25;

    explicit HomeTeacherController(QObject *parent = nullptr);

    // ---- Stories (HomeTeacherStories.cpp) ----
    // The story groups of the teacher home payload.
    const QList<models::home::StoryModel> &stories() const { return m_stories; }
    void setStories(QList<models::home::StoryModel> stories) { m_stories = std::move(stories); }
    int storyGroupCount() const { return int(m_stories.size()); }
    // The same seen list as the student's, under the same store key "stories".
    const QList<std::optional<int>> &seenStories() const { return m_seenStories; }
    QCoro::Task<> changeStorySeenStatus(int id);
    QCoro::Task<> getSeenStoriesLocalStorage();

    // ---- Lists (HomeTeacherLists.cpp) ----
    // Page 0 replaces the held list and its total; a later page is appended.
    // A reply without its list (or a first page without its total) fails after what it could take.
    QCoro::Task<> getCourses(int page) override;
    QCoro::Task<> getActiveCourses(int page) override;
    void updateVisibleCourse(qint64 id) override;
    void deleteCousre(qint64 id) override;

    RecordList<models::teacher::Courses> &allCourses() { return m_allCourses; }
    RecordList<models::teacher_home::ActiveClass> &allActiveCourses() { return m_allActiveCourses; }
    RecordListModel *allCoursesModel() { return &m_allCourses; }
    RecordListModel *allActiveCoursesModel() { return &m_allActiveCourses; }
    int totalCourses() const { return m_totalCourses; }
    int totalActiveCourses() const { return m_totalActiveCourses; }

Q_SIGNALS:
    void seenStoriesChanged();
    // The lists or their totals changed, or a load of them ended.
    void listsChanged();

private:
    QList<models::home::StoryModel> m_stories;
    QList<std::optional<int>> m_seenStories;
    RecordList<models::teacher::Courses> m_allCourses;
    RecordList<models::teacher_home::ActiveClass> m_allActiveCourses;
    int m_totalCourses = 0;
    int m_totalActiveCourses = 0;
};

// Registers the home's controller, made at its first lookup; one that is there stays.
namespace HomeTeacherControllerBinding {
void dependencies();
}
