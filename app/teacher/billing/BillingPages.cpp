/*
 * Drives three teacher billing pages: the lists of active classes, courses and pay links, the
 * subscribers of one billed item, and the filtered search. The page states hold counters and busy
 * flags, while the rows live in one registered controller that they share. Page 0 is loaded first;
 * reaching a list's end asks for the next page, and the counter advances only if rows were added.
 * The loads are coroutines that the plain start and end-reached methods detach. After a wait they
 * check that the page state still exists, and where needed the controller too, before going on.
 */
#include "teacher/billing/BillingPages.h"

#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"

#include "teacher/billing/TeacherBillingLog.h"

#include <QScopeGuard>

namespace {
BillingTeacherController *findController()
{
    // The first page state to be created registers the controller, and later ones find that same
    // instance. They therefore see each other's rows and filter settings.
    auto &registry = ControllerRegistry::instance();
    if (!registry.isRegistered<BillingTeacherController>())
        BillingTeacherControllerBinding::dependencies();
    return registry.find<BillingTeacherController>();
}

// One further page of a list: asked only while rows are missing and none is on
// its way; the counter moves on only when the page brought rows.
template <std::size_t N, class Load>
QCoro::Task<> nextPage(QPointer<QObject> alive, std::array<int, N> &pages, std::array<bool, N> &busy, std::size_t tab,
                       BillingList *list, Load load)
{
    // The busy flag is kept per tab, so a load in one list does not hold back another. An end
    // reached again during a load is dropped, not queued.
    if (!list || busy[tab] || !list->present() || !list->hasMore())
        co_return;
    // With counter 0 and 20 rows held, page 1 is asked. If 35 rows are there afterwards, the
    // counter becomes 1; if there are still 20, it stays 0 and the next end reached asks for page
    // 1 again.
    const int held = list->rowsModel()->count();
    const int next = pages[tab] + 1;
    busy[tab] = true;
    // The guard clears the flag on every way out, an exception included, so a failed load does not
    // block its tab. The flag belongs to the page state, so it is touched only while that still
    // exists.
    const auto done = qScopeGuard([alive, &busy, tab] {
        if (alive)
            busy[tab] = false;
    });
    // The loader was passed by value and so lives in this coroutine's frame. Its task reads the
    // lambda's captures across the wait, which would dangle if only a reference were held.
    auto task = load(next);
    co_await std::move(task);
    if (alive && list->rowsModel()->count() > held)
        pages[tab] = next;
}
} // namespace

// ---------------------------------------------------------------- billing page

BillingTeacherState::BillingTeacherState(QObject *parent)
    : QObject(parent), m_selectedTab(0), m_controller(findController())
{}

QCoro::Task<> BillingTeacherState::firstPages()
{
    QPointer<BillingTeacherState> self(this);
    QPointer<BillingTeacherController> c = m_controller;
    if (!c)
        co_return;
    // The three lists load one after another, not together. Either object may be destroyed during
    // a wait, so both are checked before the next request.
    auto classes = c->getBillingActiveClass(0);
    co_await std::move(classes);
    if (!self || !c)
        co_return;
    auto courses = c->getBillingCourses(0);
    co_await std::move(courses);
    if (!self || !c)
        co_return;
    auto links = c->getBillingPayLink(0);
    co_await std::move(links);
}

QCoro::Task<> BillingTeacherState::open(QVariant value)
{
    QPointer<BillingTeacherState> self(this);
    auto loads = firstPages();
    co_await std::move(loads);
    if (!self)
        co_return;
    bool ok = false;
    // The tab is chosen after the lists have loaded. A value of 2, or the text "2", opens the
    // third tab; 3, -1, a word or no value opens the first.
    const int tab = value.toInt(&ok);
    setSelectedTab(ok && tab >= 0 && tab <= 2 ? tab : 0);
}

QCoro::Task<> BillingTeacherState::refresh()
{
    // This is not a coroutine itself: the counters are reset at the call, before the first request
    // goes out. Otherwise the next end reached would continue from the old page number.
    m_pages = {0, 0, 0};
    return firstPages();
}

QCoro::Task<> BillingTeacherState::reachedEnd(int tab)
{
    // An unknown tab gets a task that finishes at once, so the caller can await or detach the
    // result in either case.
    if (!m_controller || tab < 0 || tab > 2)
        return []() -> QCoro::Task<> { co_return; }();
    BillingTeacherController *c = m_controller;
    // The order must match the tab numbers and the branches in the loader below, or one list's row
    // count would steer another list's requests.
    BillingList *lists[] = {c->activeClassList(), c->coursesList(), c->payLinkList()};
    return nextPage(QPointer<QObject>(this), m_pages, m_busy, std::size_t(tab), lists[tab],
                    [c = QPointer<BillingTeacherController>(c), tab](int page) -> QCoro::Task<> {
                        if (!c)
                            co_return;
                        if (tab == 0)
                            co_await c->getBillingActiveClass(page);
                        else if (tab == 1)
                            co_await c->getBillingCourses(page);
                        else
                            co_await c->getBillingPayLink(page);
                    });
}

void BillingTeacherState::start(const QVariant &value)
{
    detach(open(value), lcTeacherBilling, "billing first pages", Report::Message);
}

void BillingTeacherState::startRefresh() { detach(refresh(), lcTeacherBilling, "billing refresh", Report::Message); }

void BillingTeacherState::endReached(int tab)
{
    detach(reachedEnd(tab), lcTeacherBilling, "billing next page", Report::Message);
}

// ---------------------------------------------------------------- billed item

const QStringList BillingItemState::kKinds{QStringLiteral("Course"), QStringLiteral("SubCourse"),
                                           QStringLiteral("Service"), QStringLiteral("ClassCourse")};

BillingItemState::BillingItemState(QObject *parent) : QObject(parent), m_selectedTab(0), m_controller(findController())
{}

void BillingItemState::setCourse(const QVariantMap &course)
{
    if (m_course == course)
        return;
    m_course = course;
    Q_EMIT courseChanged();
}

qint64 BillingItemState::courseId() const { return m_course.value(QStringLiteral("id")).toLongLong(); }

BillingList *BillingItemState::listOf(int tab) const
{
    // A tab number is an index into kKinds: 0 is "Course" and 3 is "ClassCourse". Reordering that
    // list changes which subscribers a tab shows.
    if (!m_controller || tab < 0 || tab >= kKinds.size())
        return nullptr;
    return m_controller->subscribersOf(kKinds.at(tab));
}

QCoro::Task<> BillingItemState::open()
{
    QPointer<BillingItemState> self(this);
    QPointer<BillingTeacherController> c = m_controller;
    if (!c)
        co_return;
    // Another course's subscribers never show under this one.
    c->clearSubscribers();
    m_pages = {0, 0, 0, 0};
    // The id is read once, so setting another course during the waits cannot mix two courses in
    // one round of loads.
    const qint64 id = courseId();
    for (const QString &kind : kKinds) {
        auto load = c->getBillingSubscribers(0, kind, id);
        co_await std::move(load);
        if (!self || !c)
            co_return;
    }
}

QCoro::Task<> BillingItemState::reachedEnd(int tab)
{
    if (!m_controller || tab < 0 || tab >= kKinds.size())
        return []() -> QCoro::Task<> { co_return; }();
    // Kind and course id are copied when the end is reached, so the request keeps to the course
    // shown at that moment.
    return nextPage(QPointer<QObject>(this), m_pages, m_busy, std::size_t(tab), listOf(tab),
                    [c = QPointer<BillingTeacherController>(m_controller), kind = kKinds.at(tab),
                     id = courseId()](int page) -> QCoro::Task<> {
                        if (c)
                            co_await c->getBillingSubscribers(page, kind, id);
                    });
}

void BillingItemState::start() { detach(open(), lcTeacherBilling, "subscribers first pages", Report::Message); }

void BillingItemState::endReached(int tab)
{
    detach(reachedEnd(tab), lcTeacherBilling, "subscribers next page", Report::Message);
}

// ---------------------------------------------------------------- filter

BillingFilterState::BillingFilterState(QObject *parent)
    : QObject(parent), m_controller(findController()), m_typeLabels{translate(QStringLiteral("Active Class")),
                                                                    translate(QStringLiteral("Course")),
                                                                    translate(QStringLiteral("Pay Link"))}
{
    // The page opens on no rows, whatever range is still set.
    if (m_controller)
        m_controller->clearFiltered();
}

QString BillingFilterState::sentText(const QDateTime &at)
{
    // The text has milliseconds but no zone: five past two in the afternoon on 31 January 2027
    // gives "2027-01-31 14:05:00.000". The time is written as picked, without conversion.
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

void BillingFilterState::firstPage()
{
    // A changed filter starts a new result list, so the counter returns to 0; a kept value of 3
    // would make the next end reached ask for page 4.
    m_filterPage = 0;
    if (m_controller)
        detach(m_controller->filterBilling(0), lcTeacherBilling, "billing filter", Report::Message);
}

void BillingFilterState::chooseType(const QString &label)
{
    if (!m_controller)
        return;
    m_controller->setFilterType(label);
    firstPage();
}

void BillingFilterState::pick(bool from, const QDateTime &at)
{
    // An invalid time, such as one from a dismissed picker, leaves the range alone and sends no
    // request.
    if (!m_controller || !at.isValid())
        return;
    // The date and its text are set as a pair before the request, so the controller never filters
    // with one half of the change. The other end of the range is left as it was.
    if (from) {
        m_controller->setFromDate(at);
        m_controller->setFromText(sentText(at));
    } else {
        m_controller->setToDate(at);
        m_controller->setToText(sentText(at));
    }
    firstPage();
}

void BillingFilterState::close()
{
    if (m_controller) {
        // The two texts and the rows are cleared, while the picked dates and the type are not
        // touched here. Going back happens even when the controller is gone.
        m_controller->setFromText(QString());
        m_controller->setToText(QString());
        m_controller->clearFiltered();
    }
    Router::instance().back();
}

QCoro::Task<> BillingFilterState::reachedEnd()
{
    BillingTeacherController *c = m_controller;
    // The same paging rule as for the tabbed lists, with one counter and one flag because there is
    // a single result list.
    if (!c || m_busy || !c->filteredList()->present() || !c->filteredList()->hasMore())
        co_return;
    QPointer<BillingFilterState> self(this);
    const int held = c->filtered().rows().count();
    const int next = m_filterPage + 1;
    m_busy = true;
    const auto done = qScopeGuard([self] {
        if (self)
            self->m_busy = false;
    });
    auto load = c->filterBilling(next);
    co_await std::move(load);
    // The order of the tests matters: the state first, then its controller pointer, and only then
    // the rows through the plain pointer, which would dangle if the controller had been destroyed
    // during the wait.
    if (self && self->m_controller && c->filtered().rows().count() > held)
        m_filterPage = next;
}

void BillingFilterState::endReached()
{
    detach(reachedEnd(), lcTeacherBilling, "billing filter next page", Report::Message);
}
