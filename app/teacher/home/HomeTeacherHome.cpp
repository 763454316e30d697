/*
 * Loads the home payload of a year and swaps it in whole. getHome() and getChart() raise their
 * flags, fetch, and hand a reply to takeHome(); a guard then restores the year, lowers the flags
 * and announces the change however the load ends. takeHome() itself emits no homeDataChanged(), so
 * a caller needs such a guard.
 */
#include "teacher/home/HomeTeacherController.h"

#include "core/state/Detached.h"
#include "core/values/Constans.h"
#include "teacher/home/TeacherHomeFetch.h"
#include "teacher/home/TeacherHomeLog.h"

#include <QPointer>

// ---- Home ----

namespace {
QString homePath(int year) { return QStringLiteral("teacher/home?year=%1").arg(year); }
} // namespace

QVariantList HomeTeacherController::chart() const
{
    QVariantList out;
    out.reserve(m_homeData.chart.size());
    for (const qint64 figure : m_homeData.chart)
        out.append(figure);
    return out;
}

void HomeTeacherController::takeHome(models::teacher_home::HomeTeacher home, int year)
{
    m_homeData = std::move(home);
    m_heldYear = year;
    // An absent list empties its model, so no rows of the former payload remain.
    m_latestCourses.refresh(m_homeData.courses.value_or(QList<models::teacher::Courses>{}));
    m_latestActiveClasses.refresh(m_homeData.activeClasses.value_or(QList<models::teacher_home::ActiveClass>{}));
}

QCoro::Task<> HomeTeacherController::getHome()
{
    QPointer<HomeTeacherController> self(this);
    setIsLoading(true);
    setIsLoadingChart(true);
    // With groups already held, a reload doesn't put the stories row back to waiting.
    if (!m_homeData.stories)
        setIsLoadingStories(true);
    // Must come before the request, whose path is built from m_year.
    setYear(kFirstChartYear);
    // A load that took nothing leaves the year of the figures still held.
    const auto done = finally([self] {
        if (!self)
            return;
        self->setYear(self->m_heldYear);
        self->setIsLoading(false);
        self->setIsLoadingStories(false);
        self->setIsLoadingChart(false);
        Q_EMIT self->homeDataChanged();
    });
    auto request =
        teacherhome::fetchRecord<models::teacher_home::HomeTeacher>(homePath(m_year), teacherhome::Refusal::IsNothing);
    auto home = co_await std::move(request);
    if (!self)
        co_return;
    if (home) {
        if (home->notificationCount)
            constans().setNotificationCount(int(*home->notificationCount));
        takeHome(std::move(*home), kFirstChartYear);
    }
    // Runs after an empty reply too; a thrown failure skips it. The guard is still pending here,
    // so the flags come down only after this read.
    auto seen = getSeenStoriesLocalStorage();
    co_await std::move(seen);
}

QCoro::Task<> HomeTeacherController::getChart(int year)
{
    QPointer<HomeTeacherController> self(this);
    setIsLoadingChart(true);
    setYear(year);
    const auto done = finally([self] {
        if (!self)
            return;
        // If 2025 is asked for while 2024 is held, the year shows 2025 during the load and, after
        // a failure, 2024 again.
        self->setYear(self->m_heldYear);
        self->setIsLoadingChart(false);
        Q_EMIT self->homeDataChanged();
    });
    auto request =
        teacherhome::fetchRecord<models::teacher_home::HomeTeacher>(homePath(year), teacherhome::Refusal::IsNothing);
    auto home = co_await std::move(request);
    if (self && home)
        takeHome(std::move(*home), year);
}

void HomeTeacherController::loadChart(int year) { detach(getChart(year), lcTeacherHome, "chart", Report::Message); }
