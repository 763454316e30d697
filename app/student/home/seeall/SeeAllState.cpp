#include "student/home/seeall/SeeAllState.h"

#include "core/constatns/Constans.h"
#include "models/UserModels.h"
#include "core/state/ControllerRegistry.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSeeAll, "pexa.seeall")

namespace {
CourseController *courses()
{
    auto &reg = ControllerRegistry::instance();
    return reg.isRegistered<CourseController>() ? reg.find<CourseController>() : nullptr;
}

HomeController *home()
{
    auto &reg = ControllerRegistry::instance();
    return reg.isRegistered<HomeController>() ? reg.find<HomeController>() : nullptr;
}

QCoro::Task<> quietly(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcSeeAll) << "load failed:" << e.what();
    }
}

QVariant idOf(const QVariant &row) { return row.toMap().value(QStringLiteral("id")); }
} // namespace

// ---- SeeAllItems ----

QVariant SeeAllItems::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == PositionRole)
        return index.row();
    if (role == RecordRole)
        return m_rows[index.row()];
    return {};
}

QHash<int, QByteArray> SeeAllItems::roleNames() const { return {{RecordRole, "record"}, {PositionRole, "position"}}; }

void SeeAllItems::sync(const QVariantList &rows)
{
    const int old = int(m_rows.size());
    int same = 0;
    while (same < old && same < rows.size() && idOf(m_rows[same]) == idOf(rows[same]))
        ++same;
    if (same == old && rows.size() >= old) {
        for (int i = 0; i < old; ++i)
            if (m_rows[i] != rows[i]) {
                m_rows[i] = rows[i];
                Q_EMIT dataChanged(index(i), index(i), {RecordRole});
            }
        if (rows.size() > old) {
            beginInsertRows({}, old, int(rows.size()) - 1);
            for (int i = old; i < rows.size(); ++i)
                m_rows.append(rows[i]);
            endInsertRows();
            Q_EMIT countChanged();
        }
        return;
    }
    beginResetModel();
    m_rows = rows;
    ++m_resets;
    endResetModel();
    Q_EMIT countChanged();
}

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
    if (auto *c = courses()) {
        connect(c, &CourseController::allCoursesChanged, this, &SeeAllState::syncItems);
        connect(c, &CourseController::packagesChanged, this, &SeeAllState::syncItems);
        connect(c, &CourseController::isLoadingChanged, this, &SeeAllState::loadingChanged);
        connect(c, &CourseController::loadingMoreChanged, this, &SeeAllState::loadingChanged);
    }
    if (auto *h = home()) {
        connect(h, &HomeController::teachersChanged, this, &SeeAllState::syncItems);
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
    syncItems();
    Q_EMIT kindChanged();
    Q_EMIT loadingChanged();
}

void SeeAllState::setIsPackages(bool on)
{
    // Courses win when both flags are set.
    if (on == isPackages() || (on && isCourse()))
        return;
    m_kind = on ? SeeAllKind::Packages : SeeAllKind::Teachers;
    syncItems();
    Q_EMIT kindChanged();
}

int SeeAllState::filterType() const
{
    return int(m_kind == SeeAllKind::Packages ? FilterType::Packages : FilterType::Courses);
}

void SeeAllState::syncItems()
{
    switch (m_kind) {
    case SeeAllKind::Courses:
        if (auto *c = courses()) {
            const QVariantList list = c->allCoursesMap().value(QStringLiteral("courses")).toList();
            m_items.sync(list);
        }
        break;
    case SeeAllKind::Packages:
        if (auto *c = courses())
            m_items.sync(c->packagesMaps());
        break;
    case SeeAllKind::Teachers:
        if (auto *h = home())
            m_items.sync(h->teacherMaps());
        break;
    }
}

QCoro::Task<> SeeAllState::load(int page)
{
    QPointer<SeeAllState> self(this);
    if (m_kind == SeeAllKind::Teachers) {
        if (auto *h = home())
            co_await quietly(h->getTeachers());
        co_return;
    }
    CourseController *c = courses();
    if (!c)
        co_return;
    if (m_kind == SeeAllKind::Courses)
        co_await quietly(c->getCourses(page));
    else
        co_await quietly(c->getPackages(page, page == 0));
    if (self)
        syncItems();
}

void SeeAllState::start()
{
    // The rows follow the controllers from the page's creation on; converting
    // a thousand records again here would only stall the page's second frame.
    if (m_items.count() == 0)
        syncItems();
    quietly(load(0));
}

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
    if (m_kind == SeeAllKind::Courses) {
        p.loaded = int(c->allCourses().courses.size());
        p.totalCourses = c->allCourses().totalCourses;
    } else {
        p.loaded = int(c->packagesMaps().size());
    }
    if (!seeAllWantsPage(p))
        co_return;
    QPointer<SeeAllState> self(this);
    const int next = m_page + 1;
    const int before = p.loaded;
    m_asking = true;
    co_await load(next);
    if (!self)
        co_return;
    m_asking = false;
    // Counted only when the page came: a refused one is asked for again.
    const int after =
        m_kind == SeeAllKind::Courses ? int(c->allCourses().courses.size()) : int(c->packagesMaps().size());
    const bool arrived = after > before || (m_kind == SeeAllKind::Packages && !c->hasMorePackages());
    if (arrived) {
        m_page = next;
        Q_EMIT pageChanged();
    }
}

void SeeAllState::endReached() { quietly(nextPage()); }

bool SeeAllState::subjectTap(int position)
{
    HomeController *h = home();
    if (!h || !h->onSubjectTap(position, filterType(), true))
        return false;
    // The teacher list follows the new subject as well.
    if (m_kind == SeeAllKind::Teachers)
        quietly(h->getTeachers());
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
