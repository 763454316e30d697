#pragma once

#include <QCoro/QCoroTask>
#include <QtGlobal>
#include <functional>

// What the course tree asks of the teacher home's course and class lists once the
// server took a change: page reloads and local edits. The teacher home's controller
// implements it and installs its source at start, so the tree reaches the lists
// without using the home.
class TeacherHomeLists
{
public:
    virtual ~TeacherHomeLists() = default;
    virtual QCoro::Task<> getCourses(int page) = 0;
    virtual QCoro::Task<> getActiveCourses(int page) = 0;
    // Flips `active` of the held courses with this id.
    virtual void updateVisibleCourse(qint64 id) = 0;
    // Drops the held courses with this id and lowers the total by as many.
    virtual void deleteCousre(qint64 id) = 0;
};

namespace teachercourse {
struct HomeListsSource
{
    // The registered lists (a lazy registration is made now), or null.
    std::function<TeacherHomeLists *()> find;
    // The route binding that registers them on first lookup, keeping one that is there.
    std::function<void()> binding;
};
void setHomeLists(HomeListsSource source);
TeacherHomeLists *homeLists();
// For the routes that open a course page from a card; nothing before a source is installed.
void homeListsBinding();
} // namespace teachercourse
