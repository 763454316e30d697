#include "student/home/seeall/SeeAllState.h"

#include "core/values/Constans.h"
#include "models/UserModels.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSeeAll, "pexa.seeall")

namespace {
CourseController *courses() { return ControllerRegistry::instance().findOrNull<CourseController>(); }

HomeController *home() { return ControllerRegistry::instance().findOrNull<HomeController>(); }

} // namespace

// ---- Paging ----

bool seeAllWantsPage(const SeeAllPaging &p)
{
    // The end is seen again and again while a page is on its way.
    if (p.isLoading || p.loadingMore)
        return false;
    switch (p.kind) {
    case SeeAllKind::Courses: return p.loaded < p.totalCourses.value_or(0);
    case SeeAllKind::Packages: return p.hasMorePackages;
    case SeeAllKind::Teachers: return false;
    }
    return false;
}

// ---- SeeAllState ----

SeeAllState::SeeAllState(QObject *parent) : QObject(parent)
{
    const auto followResets = [this](RecordListModel *list) {
        connect(list, &QAbstractItemModel::modelReset, this, [this, list] { listReset(list); });
    };
    if (auto *c = courses()) {
        followResets(c->courseList());
        followResets(c->packageList());
        connect(c, &CourseController::isLoadingChanged, this, &SeeAllState::loadingChanged);
        connect(c, &CourseController::loadingMoreChanged, this, &SeeAllState::loadingChanged);
    }
    if (auto *h = home()) {
        followResets(h->teacherList());
        connect(h, &HomeController::isLoadingChanged, this, &SeeAllState::loadingChanged);
    }
}

bool SeeAllState::listLoading() const
{
    if (m_kind == SeeAllKind::Teachers) {
        const HomeController *h = home();
        return h && h->isLoading();
    }
    const CourseController *c = courses();
    return c && c->isLoading();
}

QString SeeAllState::sectionTitle() { return constans().sectionData.title.translated(); }

QString SeeAllState::unvTitle() { return constans().unvData.title.translated(); }

bool SeeAllState::loadingMore() const
{
    const CourseController *c = courses();
    return c && c->loadingMore();
}

SeeAllState::~SeeAllState() { leave(); }

void SeeAllState::setIsCourse(bool on)
{
    if (on == isCourse())
        return;
    m_kind = on ? SeeAllKind::Courses : (m_kind == SeeAllKind::Courses ? SeeAllKind::Teachers : m_kind);
    Q_EMIT kindChanged();
    Q_EMIT loadingChanged();
}

void SeeAllState::setIsPackages(bool on)
{
    // Courses win when both flags are set.
    if (on == isPackages() || (on && isCourse()))
        return;
    m_kind = on ? SeeAllKind::Packages : SeeAllKind::Teachers;
    Q_EMIT kindChanged();
}

int SeeAllState::filterType() const
{
    return int(m_kind == SeeAllKind::Packages ? FilterType::Packages : FilterType::Courses);
}

RecordListModel *SeeAllState::items() const
{
    switch (m_kind) {
    case SeeAllKind::Courses:
        if (auto *c = courses())
            return c->courseList();
        break;
    case SeeAllKind::Packages:
        if (auto *c = courses())
            return c->packageList();
        break;
    case SeeAllKind::Teachers:
        if (auto *h = home())
            return h->teacherList();
        break;
    }
    return nullptr;
}

int SeeAllState::loadedCount() const
{
    const RecordListModel *list = items();
    return list ? list->count() : 0;
}

void SeeAllState::listReset(const RecordListModel *list)
{
    if (list != items() || m_page == 0)
        return;
    m_page = 0;
    Q_EMIT pageChanged();
}

QCoro::Task<> SeeAllState::load(int page)
{
    if (m_kind == SeeAllKind::Teachers) {
        if (auto *h = home()) {
            auto teachers = reported(h->getTeachers(), lcSeeAll, "teachers load", Report::Log);
            co_await std::move(teachers);
        }
        co_return;
    }
    CourseController *c = courses();
    if (!c)
        co_return;
    auto list = m_kind == SeeAllKind::Courses
                    ? reported(c->getCourses(page), lcSeeAll, "courses load", Report::Log)
                    : reported(c->getPackages(page, page == 0), lcSeeAll, "packages load", Report::Log);
    co_await std::move(list);
}

void SeeAllState::start() { detach(load(0), lcSeeAll, "first page", Report::Log); }

QCoro::Task<> SeeAllState::nextPage()
{
    CourseController *c = courses();
    if (m_asking || !c)
        co_return;
    SeeAllPaging p;
    p.kind = m_kind;
    p.isLoading = c->isLoading();
    p.loadingMore = c->loadingMore();
    p.hasMorePackages = c->hasMorePackages();
    p.loaded = loadedCount();
    if (m_kind == SeeAllKind::Courses)
        p.totalCourses = c->totalCourses();
    if (!seeAllWantsPage(p))
        co_return;
    QPointer<SeeAllState> self(this);
    const int next = m_page + 1;
    const int before = p.loaded;
    m_asking = true;
    auto page = load(next);
    co_await std::move(page);
    if (!self)
        co_return;
    m_asking = false;
    // Counted only when the page came: a refused one is asked for again.
    const int after = loadedCount();
    const bool arrived = after > before || (m_kind == SeeAllKind::Packages && !c->hasMorePackages());
    if (arrived) {
        m_page = next;
        Q_EMIT pageChanged();
    }
}

void SeeAllState::endReached() { detach(nextPage(), lcSeeAll, "next page", Report::Log); }

bool SeeAllState::subjectTap(int position)
{
    HomeController *h = home();
    if (!h || !h->onSubjectTap(position, filterType(), true))
        return false;
    // The teacher list follows the new subject as well.
    if (m_kind == SeeAllKind::Teachers)
        detach(h->getTeachers(), lcSeeAll, "teachers load", Report::Log);
    m_page = 0;
    Q_EMIT pageChanged();
    return true;
}

void SeeAllState::leave()
{
    if (m_left)
        return;
    m_left = true;
    if (auto *c = courses())
        c->setStopPackageTimers(true);
}
