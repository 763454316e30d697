#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/listmodels/TotalPaging.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/HomeModels.h"
#include "models/teacher/CourseTeacherModels.h"
#include "models/teacher/HomeTeacherModels.h"
#include "teacher/course/TeacherHomeLists.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The teacher home's state: the home payload (stories, the figures of one year,
// the latest classes and courses), the watched story groups, and the paged lists
// of all the teacher's courses and active classes with the server's totals. The
// course tree reaches the lists through TeacherHomeLists.
class HomeTeacherController : public Controller, public TeacherHomeLists
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")

    // ---- Home (HomeTeacherHome.cpp) ----
    // A home load is on its way (shared with the lists' first pages).
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    // A home or chart load is on its way.
    PEXA_PROPERTY(bool, isLoadingChart, setIsLoadingChart);
    // The stories row waits for its first groups.
    PEXA_PROPERTY(bool, isLoadingStories, setIsLoadingStories);
    // The year of the chart: the one on its way while a load runs, else the one held.
    PEXA_PROPERTY(int, year, setYear);
    // What the home draws of `homeData`; each list may be absent.
    Q_PROPERTY(bool hasStories READ hasStories NOTIFY homeDataChanged)
    Q_PROPERTY(QVariantList chart READ chart NOTIFY homeDataChanged)
    Q_PROPERTY(bool hasLatestCourses READ hasLatestCourses NOTIFY homeDataChanged)
    Q_PROPERTY(RecordListModel *latestCourses READ latestCoursesModel CONSTANT)
    Q_PROPERTY(bool hasLatestActiveClasses READ hasLatestActiveClasses NOTIFY homeDataChanged)
    Q_PROPERTY(RecordListModel *latestActiveClasses READ latestActiveClassesModel CONSTANT)

    // ---- Stories (HomeTeacherStories.cpp) ----
    // The story group on screen in the teacher's story pages.
    PEXA_PROPERTY(int, pageIndex, setPageIndex);
    Q_PROPERTY(QVariantList seenStories READ seenStoriesList NOTIFY seenStoriesChanged)

    // ---- Lists (HomeTeacherLists.cpp) ----
    // A further page of either list is on its way.
    PEXA_PROPERTY(bool, isLoadingMore, setIsLoadingMore);
    Q_PROPERTY(RecordListModel *allCourses READ allCoursesModel CONSTANT)
    Q_PROPERTY(int totalCourses READ totalCourses NOTIFY listsChanged)
    Q_PROPERTY(RecordListModel *allActiveCourses READ allActiveCoursesModel CONSTANT)
    Q_PROPERTY(int totalActiveCourses READ totalActiveCourses NOTIFY listsChanged)

public:
    // The page size of both lists.
    static constexpr int kPageSize = 25;
    // The first year the chart offers; every home load opens on it.
    static constexpr int kFirstChartYear = 2023;

    explicit HomeTeacherController(QObject *parent = nullptr);

    // ---- Home (HomeTeacherHome.cpp) ----
    // The home of 2023: a present `notification_count` becomes the app-wide count;
    // the watched groups are read again unless the request failed.
    QCoro::Task<> getHome();
    // Another year's home, held whole; the count and the watched groups stay.
    QCoro::Task<> getChart(int year);
    // The chart's arrows: a year's load, its failure told in the message bar.
    Q_INVOKABLE void loadChart(int year);

    const models::teacher_home::HomeTeacher &homeData() const { return m_homeData; }
    bool hasStories() const { return m_homeData.stories.has_value(); }
    QVariantList chart() const;
    bool hasLatestCourses() const { return m_homeData.courses.has_value(); }
    bool hasLatestActiveClasses() const { return m_homeData.activeClasses.has_value(); }
    RecordListModel *latestCoursesModel() { return &m_latestCourses; }
    RecordListModel *latestActiveClassesModel() { return &m_latestActiveClasses; }

    // ---- Stories (HomeTeacherStories.cpp) ----
    // The story groups of the home payload (none when it had no `stories`).
    const QList<models::home::StoryModel> &stories() const;
    int storyGroupCount() const { return int(stories().size()); }
    // The same seen list as the student's, under the same store key "stories".
    const QList<std::optional<int>> &seenStories() const { return m_seenStories; }
    QVariantList seenStoriesList() const;
    QCoro::Task<> changeStorySeenStatus(int id);
    QCoro::Task<> getSeenStoriesLocalStorage();
    // A bubble's tap: that group in the teacher's story pages.
    Q_INVOKABLE void onTapStory(int index);
    Q_INVOKABLE void onPageChanged(int index) { setPageIndex(index); }
    // A closed subscribe dialog: that file's `time_to_show` becomes 0, so its preview stays over.
    void endStoryPreview(int group, int file);

    // ---- Lists (HomeTeacherLists.cpp) ----
    // Page 0 replaces the held list and its total; a later page is appended.
    // A reply without its list (or a first page without its total) fails after what it could take.
    QCoro::Task<> getCourses(int page) override;
    QCoro::Task<> getActiveCourses(int page) override;
    void updateVisibleCourse(qint64 id) override;
    // Drops the held courses with this id and lowers the total by as many.
    void deleteCousre(qint64 id) override;

    RecordList<models::teacher::Courses> &allCourses() { return m_allCourses; }
    RecordList<models::teacher_home::ActiveClass> &allActiveCourses() { return m_allActiveCourses; }
    RecordListModel *allCoursesModel() { return &m_allCourses; }
    RecordListModel *allActiveCoursesModel() { return &m_allActiveCourses; }
    const TotalPaging &coursesPaging() const { return m_coursesPaging; }
    const TotalPaging &activeCoursesPaging() const { return m_activeCoursesPaging; }
    int totalCourses() const { return m_coursesPaging.total(); }
    int totalActiveCourses() const { return m_activeCoursesPaging.total(); }

Q_SIGNALS:
    // A home or chart load ended.
    void homeDataChanged();
    void seenStoriesChanged();
    // The lists or their totals changed, or a load of them ended.
    void listsChanged();

private:
    void takeHome(models::teacher_home::HomeTeacher home, int year);

    models::teacher_home::HomeTeacher m_homeData;
    // The year whose figures `m_homeData` holds.
    int m_heldYear = kFirstChartYear;
    RecordList<models::teacher::Courses> m_latestCourses;
    RecordList<models::teacher_home::ActiveClass> m_latestActiveClasses;
    QList<std::optional<int>> m_seenStories;
    RecordList<models::teacher::Courses> m_allCourses;
    RecordList<models::teacher_home::ActiveClass> m_allActiveCourses;
    TotalPaging m_coursesPaging;
    TotalPaging m_activeCoursesPaging;
};

// Registers the home's controller, made at its first lookup; one that is there stays.
namespace HomeTeacherControllerBinding {
void dependencies();
}
