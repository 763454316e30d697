#include "teacher/home/HomeTeacherController.h"

#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"

#include "teacher/home/TeacherHomeLog.h"

#include <QPointer>

Q_LOGGING_CATEGORY(lcTeacherHome, "pexa.teacher.home")

// ---- Lists ----

namespace {
// The page's record; nothing after a status the network layer handled; an unreadable `data` fails.
template <class Page>
QCoro::Task<std::optional<Page>> fetchPage(QString path)
{
    auto request = locator().get<NetworkService>().getwithTokenReply(std::move(path));
    const auto reply = co_await std::move(request);
    if (!reply)
        co_return std::nullopt;
    auto read = reply->template record<Page>();
    if (!read.ok())
        throw models::ReadError(read.error);
    co_return std::move(*read.value);
}

// Page 0 takes the place of the list and its total; a later page follows the list.
template <class T, class Total>
void takePage(RecordList<T> &list, int &total, int page, std::optional<QList<T>> rows, const Total &newTotal,
              const char *listKey, const char *totalKey)
{
    if (!rows)
        throw models::ReadError(QStringLiteral("data.%1: missing").arg(QLatin1String(listKey)));
    if (page > 0) {
        list.append(*rows);
        return;
    }
    list.setRecords(std::move(*rows));
    if (!newTotal)
        throw models::ReadError(QStringLiteral("data.%1: missing").arg(QLatin1String(totalKey)));
    total = int(*newTotal);
}

// A page load: the first page's flag or the next page's up now, down with one
// `listsChanged()` however the load ends.
auto pageLoad(HomeTeacherController *home, bool first)
{
    first ? home->setIsLoading(true) : home->setIsLoadingMore(true);
    return finally([self = QPointer<HomeTeacherController>(home), first] {
        if (!self)
            return;
        first ? self->setIsLoading(false) : self->setIsLoadingMore(false);
        Q_EMIT self->listsChanged();
    });
}
} // namespace

HomeTeacherController::HomeTeacherController(QObject *parent)
    : Controller(parent), m_pageIndex(0), m_isLoading(true), m_isLoadingMore(false), m_allCourses(kPageSize, {}, this),
      m_allActiveCourses(kPageSize, {}, this)
{}

QCoro::Task<> HomeTeacherController::getCourses(int page)
{
    QPointer<HomeTeacherController> self(this);
    const auto done = pageLoad(this, page == 0);
    auto request = fetchPage<models::teacher::AllCourse>(
        QStringLiteral("teacher/courses?limit=%1&offset=%2").arg(kPageSize).arg(page));
    auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    takePage(m_allCourses, m_totalCourses, page, std::move(reply->courses), reply->totalCourses, "courses",
             "total_courses");
}

QCoro::Task<> HomeTeacherController::getActiveCourses(int page)
{
    QPointer<HomeTeacherController> self(this);
    const auto done = pageLoad(this, page == 0);
    auto request = fetchPage<models::teacher_home::AllActiveCourse>(
        QStringLiteral("teacher/active_classes?limit=%1&offset=%2").arg(kPageSize).arg(page));
    auto reply = co_await std::move(request);
    if (!self || !reply)
        co_return;
    takePage(m_allActiveCourses, m_totalActiveCourses, page, std::move(reply->activeClasses), reply->total,
             "active_classes", "total");
}

void HomeTeacherController::updateVisibleCourse(qint64 id)
{
    for (int row = 0; row < m_allCourses.count(); ++row)
        if (m_allCourses.at(row).id == id)
            m_allCourses.update(row, [](models::teacher::Courses &c) { c.active = !c.active.value_or(false); });
    Q_EMIT listsChanged();
}

void HomeTeacherController::deleteCousre(qint64 id)
{
    for (int row = m_allCourses.count() - 1; row >= 0; --row)
        if (m_allCourses.at(row).id == id)
            m_allCourses.removeAt(row);
    Q_EMIT listsChanged();
}

namespace HomeTeacherControllerBinding {
void dependencies()
{
    ControllerRegistry::instance().lazyPut<HomeTeacherController>([] { return new HomeTeacherController; });
}
} // namespace HomeTeacherControllerBinding
