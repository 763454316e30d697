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

QVariant idOf(const QVariant &row) { return row.toMap().value(QStringLiteral("id")); }
} // namespace

// ---- SeeAllItems ----

QVariant SeeAllItems::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    if (role == PositionRole)
        return index.row();
    if (role != RecordRole)
        return {};
    QVariant &row = m_rows[index.row()];
    if (!row.isValid() && m_make)
        row = m_make(index.row());
    return row;
}

QHash<int, QByteArray> SeeAllItems::roleNames() const { return {{RecordRole, "record"}, {PositionRole, "position"}}; }

void SeeAllItems::sync(const QVariantList &rows)
{
    QVariantList ids;
    ids.reserve(rows.size());
    for (const QVariant &row : rows)
        ids.append(idOf(row));
    // Made already: every row is compared, and a changed one is told.
    syncLazily(ids, [rows](int i) { return rows.value(i); });
    for (int i = 0; i < rows.size(); ++i)
        m_rows[i] = rows[i];
}

void SeeAllItems::syncLazily(const QVariantList &ids, RowMaker make)
{
    const int old = int(m_ids.size());
    int same = 0;
    while (same < old && same < ids.size() && m_ids[same] == ids[same])
        ++same;
    if (same == old && ids.size() >= old) {
        // The same rows, and maybe more: the rows a view has read are compared
        // with the new list; the others are made from it when read.
        m_make = std::move(make);
        for (int i = 0; i < old; ++i) {
            if (!m_rows[i].isValid())
                continue;
            const QVariant now = m_make(i);
            if (now != m_rows[i]) {
                m_rows[i] = now;
                Q_EMIT dataChanged(index(i), index(i), {RecordRole});
            }
        }
        if (ids.size() > old) {
            beginInsertRows({}, old, int(ids.size()) - 1);
            m_ids = ids;
            m_rows.resize(ids.size());
            endInsertRows();
            Q_EMIT countChanged();
        }
        return;
    }
    beginResetModel();
    m_ids = ids;
    m_rows = QVariantList(ids.size());
    m_make = std::move(make);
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
    const int resets = m_items.resets();
    syncRows();
    // New rows from the start (a reload, a heart's reload elsewhere): the paging starts again with them.
    if (m_items.resets() != resets && m_page != 0) {
        m_page = 0;
        Q_EMIT pageChanged();
    }
}

void SeeAllState::syncRows()
{
    switch (m_kind) {
    case SeeAllKind::Courses:
        if (auto *c = courses()) {
            const QList<models::home::Course> list = c->allCourses().courses;
            QVariantList ids;
            ids.reserve(list.size());
            for (const models::home::Course &course : list)
                ids.append(QVariant(course.id.value_or(0)));
            m_items.syncLazily(ids, [list](int i) { return QVariant(list.value(i).toMap()); });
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
    if (self)
        syncItems();
}

void SeeAllState::start()
{
    // The rows follow the controllers from the page's creation on; converting
    // a thousand records again here would only stall the page's second frame.
    if (m_items.count() == 0)
        syncItems();
    detach(load(0), lcSeeAll, "first page", Report::Log);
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
    auto page = load(next);
    co_await std::move(page);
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
