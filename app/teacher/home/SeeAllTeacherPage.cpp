#include "teacher/home/SeeAllTeacherPage.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/home/TeacherHomeLog.h"

SeeAllTeacherState::SeeAllTeacherState(QObject *parent) : QObject(parent)
{
    m_home = ControllerRegistry::instance().ensure<HomeTeacherController>();
}

void SeeAllTeacherState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    m_titleKey = arguments.value(QStringLiteral("title")).toString();
    m_isCourseActive = arguments.value(QStringLiteral("isCourseActive")).toBool();
    constans().setSeeAllTitle(m_titleKey);
    constans().setSeeAllIsActive(m_isCourseActive);
    Q_EMIT kindChanged();
}

QString SeeAllTeacherState::title() const { return translate(m_titleKey); }

RecordListModel *SeeAllTeacherState::items() const
{
    if (!m_home)
        return nullptr;
    return m_isCourseActive ? m_home->allActiveCoursesModel() : m_home->allCoursesModel();
}

int SeeAllTeacherState::held() const
{
    const RecordListModel *list = items();
    return list ? list->count() : 0;
}

const TotalPaging *SeeAllTeacherState::paging() const
{
    if (!m_home)
        return nullptr;
    return m_isCourseActive ? &m_home->activeCoursesPaging() : &m_home->coursesPaging();
}

void SeeAllTeacherState::start()
{
    m_page = 0;
    Q_EMIT pageChanged();
    detach(load(0), lcTeacherHome, "see-all first page", Report::Log);
}

QCoro::Task<> SeeAllTeacherState::load(int page)
{
    QPointer<SeeAllTeacherState> self(this);
    QPointer<HomeTeacherController> home = m_home;
    if (!home)
        co_return;
    auto request = m_isCourseActive ? home->getActiveCourses(page) : home->getCourses(page);
    auto loaded =
        reported(std::move(request), lcTeacherHome, page == 0 ? "see-all first page" : "see-all page", Report::Log);
    const bool ok = co_await std::move(loaded);
    if (self && page == 0 && m_failed != !ok) {
        m_failed = !ok;
        Q_EMIT pageChanged();
    }
}

void SeeAllTeacherState::endReached()
{
    const TotalPaging *p = paging();
    if (!p || m_home->isLoading() || m_home->isLoadingMore() || !p->hasMore(held()))
        return;
    m_page = p->nextPage();
    Q_EMIT pageChanged();
    detach(load(m_page), lcTeacherHome, m_page == 0 ? "see-all first page" : "see-all page", Report::Log);
}

bool SeeAllTeacherState::openNew()
{
    return Router::instance().toNamed(m_isCourseActive ? routes::newActiveCourse : routes::newCourse,
                                      {{QStringLiteral("arguments"), QVariantList{true}}});
}

bool SeeAllTeacherState::openCurrentCourses() { return Router::instance().toNamed(routes::currentCourses); }
