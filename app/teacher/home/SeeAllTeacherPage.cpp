/*
 * Drives the see-all list of courses or active classes. The arguments fix the kind, and the kind
 * picks which list and paging of the shared HomeTeacherController are used. start() loads page 0,
 * and endReached() asks for further pages. A first page that came starts a ticker whose reads feed
 * the upload count and the live rows; both the rows' signals and the reads end in checkFinished(),
 * which schedules the course reload. Coroutines and timers hold QPointers, since the page may go
 * while they wait.
 */
#include "teacher/home/SeeAllTeacherPage.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/time/Clock.h"
#include "core/time/ClockTimer.h"
#include "core/values/Constans.h"
#include "teacher/course/lecture/UploadProgressNodes.h"
#include "teacher/home/TeacherHomeLog.h"

using Node = UploadProgressNodes::Node;

SeeAllTeacherState::SeeAllTeacherState(QObject *parent) : QObject(parent)
{
    auto &registry = ControllerRegistry::instance();
    m_home = registry.ensure<HomeTeacherController>();
    // The drawer may be absent; teacherId() is then 0 and no ticker starts.
    m_drawer = registry.findOrNull<MyDrawerController>();
    m_uploads = std::make_unique<LiveProgressModel>();
    QAbstractItemModel *rows = m_uploads->rowsModel();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &SeeAllTeacherState::checkFinished);
    connect(rows, &QAbstractItemModel::dataChanged, this, &SeeAllTeacherState::checkFinished);
    connect(rows, &QAbstractItemModel::modelReset, this, &SeeAllTeacherState::checkFinished);
}

// Defined here because the header only forward-declares Ticker, and unique_ptr needs the complete
// type to destroy it.
SeeAllTeacherState::~SeeAllTeacherState() = default;

void SeeAllTeacherState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    // Opened by a crumb that gives no arguments: the list the last see-all page showed.
    const bool given = arguments.contains(QStringLiteral("title"));
    // Only the presence of `title` decides: a map holding just isCourseActive is ignored in favour
    // of the kept values.
    m_titleKey = given ? arguments.value(QStringLiteral("title")).toString() : constans().seeAllTitle();
    m_isCourseActive = given ? arguments.value(QStringLiteral("isCourseActive")).toBool() : constans().seeAllIsActive();
    if (m_titleKey.isEmpty())
        m_titleKey = m_isCourseActive ? QStringLiteral("Active Class") : QStringLiteral("My Courses");
    // Written back even when read from there, so a title filled in by the fallback above is also
    // what the next page without arguments gets.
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

qint64 SeeAllTeacherState::teacherId() const { return m_drawer ? m_drawer->shortProfile().id.value_or(0) : 0; }

void SeeAllTeacherState::start()
{
    m_page = 0;
    Q_EMIT pageChanged();
    detach(firstLoad(), lcTeacherHome, "see-all first page", Report::Log);
}

QCoro::Task<> SeeAllTeacherState::firstLoad()
{
    QPointer<SeeAllTeacherState> self(this);
    auto loaded = load(0);
    const bool ok = co_await std::move(loaded);
    // A failed first page starts no ticker; a later start() comes through here again and can.
    if (self && ok)
        startTicker();
}

QCoro::Task<bool> SeeAllTeacherState::load(int page)
{
    QPointer<SeeAllTeacherState> self(this);
    QPointer<HomeTeacherController> home = m_home;
    if (!home)
        co_return false;
    auto request = m_isCourseActive ? home->getActiveCourses(page) : home->getCourses(page);
    auto loaded =
        reported(std::move(request), lcTeacherHome, page == 0 ? "see-all first page" : "see-all page", Report::Log);
    const bool ok = co_await std::move(loaded);
    // Only page 0 touches the failed flag, and only a change is signalled: with m_failed true and
    // ok true, true differs from false, so the flag drops and pageChanged goes out. A later page
    // that fails leaves the flag as it was.
    if (self && page == 0 && m_failed != !ok) {
        m_failed = !ok;
        Q_EMIT pageChanged();
    }
    co_return ok;
}

void SeeAllTeacherState::startTicker()
{
    // One ticker however often the first page is loaded again; without a teacher there is no child to read.
    if (m_ticker || teacherId() <= 0)
        return;
    QPointer<SeeAllTeacherState> self(this);
    m_ticker = Clock::instance().every(kTick, [self] {
        if (self)
            detach(self->readUploads(), lcTeacherHome, "intro upload count", Report::Log);
    });
}

QCoro::Task<> SeeAllTeacherState::readUploads()
{
    QPointer<SeeAllTeacherState> self(this);
    const qint64 teacher = teacherId();
    auto read = UploadProgressNodes::count(Node::Intro, teacher);
    const int count = co_await std::move(read);
    if (!self)
        co_return;
    const bool changed = count != m_uploadCount;
    // Stored before the model is pointed at the child, because the model's signals lead to
    // checkFinished(), which reads this count.
    m_uploadCount = count;
    // The live rows follow the child while it holds entries, as the upload area does.
    m_uploads->setNode(UploadProgressNodes::name(Node::Intro));
    m_uploads->setChildId(count > 0 && !m_isCourseActive ? int(teacher) : 0);
    if (changed)
        Q_EMIT uploadsChanged();
    // Turning the switch back on runs no check by itself, so an entry already done by then is
    // picked up here at the next read.
    checkFinished();
}

void SeeAllTeacherState::checkFinished()
{
    if (!m_reloadSwitch || m_isCourseActive || m_uploadCount <= 0)
        return;
    const auto &entries = m_uploads->entries();
    // With no entries none_of is true, so an empty model also ends here.
    if (std::none_of(entries.begin(), entries.end(), [](const auto &e) { return e.done(); }))
        return;
    // Lowered before the delay starts, so further row signals in those 10 s schedule no second
    // reload. For an entry seen done at 0 s the reload starts at 10 s; if it ends at 11 s, the
    // switch is on again at 31 s.
    setReloadSwitch(false);
    // The reload is held by the clock, not the page: the page's going does not cancel it.
    QPointer<SeeAllTeacherState> self(this);
    QPointer<HomeTeacherController> home = m_home;
    afterDelay(kReloadDelay, [self, home] {
        if (!home)
            return;
        if (self) {
            self->m_page = 0;
            Q_EMIT self->pageChanged();
        }
        // The coroutine lambda takes its pointers as parameters instead of capturing them:
        // parameters are copied into the coroutine frame, while captures would be gone with the
        // temporary lambda once it suspends.
        detach(
            [](QPointer<SeeAllTeacherState> self, QPointer<HomeTeacherController> home) -> QCoro::Task<> {
                auto reload = reported(home->getCourses(0), lcTeacherHome, "reload after an upload", Report::Log);
                co_await std::move(reload);
                // Whatever the reload's outcome, later uploads may reload again.
                afterDelay(kReloadRest, [self] {
                    if (self)
                        self->setReloadSwitch(true);
                });
            }(self, home),
            lcTeacherHome, "reload after an upload", Report::Log);
    });
}

void SeeAllTeacherState::setReloadSwitch(bool on)
{
    if (on == m_reloadSwitch)
        return;
    m_reloadSwitch = on;
    Q_EMIT reloadSwitchChanged();
}

void SeeAllTeacherState::endReached()
{
    const TotalPaging *p = paging();
    // A non-null paging also proves m_home is set, as paging() gives null without it. The loading
    // checks keep repeated end signals from asking for a page while one is on its way.
    if (!p || m_home->isLoading() || m_home->isLoadingMore() || !p->hasMore(held()))
        return;
    // The page after the last that came: a failed page is asked again at the next end.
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
