/*
 * Fetches the teacher's courses and active classes page by page and edits the courses already
 * held. Both loads follow one path: pageLoad() raises a flag, fetchRecord() asks for the page, and
 * takePage() hands the rows to the paging object and throws if something was missing.
 * updateVisibleCourse() and deleteCousre() work on the held data without a request, and each
 * announces it through listsChanged().
 */
#include "teacher/home/HomeTeacherController.h"

#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"

#include "teacher/home/TeacherHomeFetch.h"
#include "teacher/home/TeacherHomeLog.h"

#include <QPointer>

Q_LOGGING_CATEGORY(lcTeacherHome, "pexa.teacher.home")

// ---- Lists ----

namespace {
// The reply's rows into the list; what the reply lacked fails after what it could take.
template <class T>
void takePage(TotalPaging &paging, RecordList<T> &list, int page, std::optional<QList<T>> rows,
              std::optional<qint64> total, const char *listKey, const char *totalKey)
{
    // Stays null only on the path that returns, so the throw has a key to name: a reply without
    // `courses` gives "data.courses: missing".
    const char *missing = nullptr;
    switch (paging.take(list, page, std::move(rows), total)) {
    case TotalPaging::Taken::Page: return;
    case TotalPaging::Taken::NoList: missing = listKey; break;
    case TotalPaging::Taken::NoTotal: missing = totalKey; break;
    }
    throw models::ReadError(QStringLiteral("data.%1: missing").arg(QLatin1String(missing)));
}

// A page load: the first page's flag or the next page's up now, down with one
// `listsChanged()` however the load ends.
auto pageLoad(HomeTeacherController *home, bool first)
{
    // The flag comes down when the returned object is destroyed, so a caller has to keep it in a
    // local for the whole load.
    first ? home->setIsLoading(true) : home->setIsLoadingMore(true);
    return finally([self = QPointer<HomeTeacherController>(home), first] {
        if (!self)
            return;
        first ? self->setIsLoading(false) : self->setIsLoadingMore(false);
        Q_EMIT self->listsChanged();
    });
}
} // namespace

// The three home flags start raised, so a page shown before the first load already counts as
// loading.
HomeTeacherController::HomeTeacherController(QObject *parent)
    : Controller(parent), m_isLoading(true), m_isLoadingChart(true), m_isLoadingStories(true), m_year(kFirstChartYear),
      m_pageIndex(0), m_isLoadingMore(false), m_latestCourses(kPageSize, {}, this),
      m_latestActiveClasses(kPageSize, {}, this), m_allCourses(kPageSize, {}, this),
      m_allActiveCourses(kPageSize, {}, this)
{}

QCoro::Task<> HomeTeacherController::getCourses(int page)
{
    QPointer<HomeTeacherController> self(this);
    const auto done = pageLoad(this, page == 0);
    auto request = teacherhome::fetchRecord<models::teacher::AllCourse>(
        QStringLiteral("teacher/courses?limit=%1&offset=%2").arg(kPageSize).arg(page));
    auto reply = co_await std::move(request);
    // Without a reply the list and its total stay as they are; the guard still lowers the flag.
    if (!self || !reply)
        co_return;
    takePage(m_coursesPaging, m_allCourses, page, std::move(reply->courses), reply->totalCourses, "courses",
             "total_courses");
}

QCoro::Task<> HomeTeacherController::getActiveCourses(int page)
{
    QPointer<HomeTeacherController> self(this);
    const auto done = pageLoad(this, page == 0);
    auto request = teacherhome::fetchRecord<models::teacher_home::AllActiveCourse>(
        QStringLiteral("teacher/active_classes?limit=%1&offset=%2").arg(kPageSize).arg(page));
    auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    takePage(m_activeCoursesPaging, m_allActiveCourses, page, std::move(reply->activeClasses), reply->total,
             "active_classes", "total");
}

void HomeTeacherController::updateVisibleCourse(qint64 id)
{
    // Flips each held row with this id; an absent `active` counts as false and becomes true.
    for (int row = 0; row < m_allCourses.count(); ++row)
        if (m_allCourses.at(row).id == id)
            m_allCourses.update(row, [](models::teacher::Courses &c) { c.active = !c.active.value_or(false); });
    Q_EMIT listsChanged();
}

void HomeTeacherController::deleteCousre(qint64 id)
{
    int removed = 0;
    // From the end, as a removal moves the later rows up: going forward, removing row 3 would turn
    // the old row 4 into row 3 and skip it.
    for (int row = m_allCourses.count() - 1; row >= 0; --row)
        if (m_allCourses.at(row).id == id && m_allCourses.removeAt(row))
            ++removed;
    // Lowered by the rows really removed; an id that isn't held lowers it by 0.
    m_coursesPaging.removed(removed);
    Q_EMIT listsChanged();
}

namespace HomeTeacherControllerBinding {
void dependencies()
{
    ControllerRegistry::instance().lazyPut<HomeTeacherController>([] { return new HomeTeacherController; });
}
} // namespace HomeTeacherControllerBinding
