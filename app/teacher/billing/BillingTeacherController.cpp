/*
 * Loads the teacher's billing statements page by page and keeps each list for the pages to show. A
 * getter builds the request and hands it with its list to loadPage(), which numbers the load,
 * raises a loading flag, awaits the decoded reply and stores the rows if the load is still the
 * latest of that list. Subscribers are spread over four lists picked by the kind of purchase, and
 * the filter posts its range instead of using a query. All loads share two counters, one behind
 * each loading flag.
 */
#include "teacher/billing/BillingTeacherController.h"

#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"

#include "teacher/billing/TeacherBillingLog.h"

#include <QPointer>

namespace {
// The space is put in even when a part is missing: "Ada" without a last name gives "Ada" followed
// by a space.
QString joined(const std::optional<QString> &first, const std::optional<QString> &last)
{
    return first.value_or(QString()) + QLatin1Char(' ') + last.value_or(QString());
}
QString shortDate(const QDateTime &at) { return at.isValid() ? at.toString(constans().format()) : QString(); }

// The reply's `data` as `T`; nothing after a status the network layer handled
// or, when `needsSuccess`, a refusal it showed. An unreadable `data` fails.
template <class T>
QCoro::Task<std::optional<T>> readReply(QCoro::Task<std::optional<ApiReply>> request, bool needsSuccess)
{
    const auto reply = co_await std::move(request);
    // With `needsSuccess` false a refused reply is still decoded as `T`, so it may end in the
    // exception below.
    if (!reply || (needsSuccess && !reply->succeeded()))
        co_return std::nullopt;
    auto read = reply->template record<T>();
    // The exception travels through loadPage(), whose guard lowers the loading flag on the way to
    // the caller.
    if (!read.ok())
        throw models::ReadError(read.error);
    co_return std::move(*read.value);
}

QCoro::Task<std::optional<ApiReply>> get(QString path)
{
    return locator().get<NetworkService>().getwithTokenReply(std::move(path));
}

QString pagePath(const char *list, int page)
{
    // `offset` carries the page number, not a count of rows: page 2 of the courses is
    // "teacher/billings/courses?limit=10&offset=2".
    return QStringLiteral("teacher/billings/%1?limit=%2&offset=%3")
        .arg(QLatin1String(list))
        .arg(BillingTeacherController::kPageSize)
        .arg(page);
}
} // namespace

// Both ends of the range start at the same moment, but the texts that are sent stay empty, so
// filterBilling() does nothing until both are set. The lists are children of the controller and
// live exactly as long as it does.
BillingTeacherController::BillingTeacherController(QObject *parent)
    : Controller(parent), m_isLoading(false), m_isLoadingMore(false),
      m_filterType(translate(QStringLiteral("Active Class"))), m_fromDate(Clock::instance().now().toLocalTime()),
      m_toDate(m_fromDate),
      m_activeClasses(new BillingRows<ActiveClass>(this, {"dateText"},
                                                   [](const ActiveClass &c, QVariantMap &row) {
                                                       row.insert(QStringLiteral("dateText"),
                                                                  c.date ? shortDate(*c.date) : QString());
                                                   })),
      m_courses(new BillingRows<Course>(this, {}, {})),
      m_payLinks(new BillingRows<PayLink>(this, {"dateText", "payer"},
                                          [](const PayLink &p, QVariantMap &row) {
                                              row.insert(QStringLiteral("dateText"), shortDate(p.date));
                                              row.insert(QStringLiteral("payer"), joined(p.firstName, p.lastName));
                                          })),
      m_filtered(new BillingRows<Billing>(this, {"dateText", "payer"}, [](const Billing &b, QVariantMap &row) {
          row.insert(QStringLiteral("dateText"), shortDate(b.date));
          row.insert(QStringLiteral("payer"), b.firstName + QLatin1Char(' ') + b.lastName);
      }))
{
    // Each call creates a separate list with the same computed roles, so the four kinds never
    // share rows, paging or load numbers.
    const auto subscribers = [this] {
        return new BillingRows<Subscriber>(
            this, {"fullName", "phoneText", "isWithdrawn"}, [](const Subscriber &s, QVariantMap &row) {
                row.insert(QStringLiteral("fullName"), joined(s.firstName, s.lastName));
                // Code "44" and phone "123" are shown as "+44-123"; a missing part is left blank
                // between the signs.
                row.insert(QStringLiteral("phoneText"), QLatin1Char('+') + s.phoneCode.value_or(QString())
                                                            + QLatin1Char('-') + s.phone.value_or(QString()));
                // A missing value counts as 0, that is, not withdrawn.
                row.insert(QStringLiteral("isWithdrawn"), s.withdrawn.value_or(0) != 0);
            });
    };
    m_courseSubscribers = subscribers();
    m_subCourseSubscribers = subscribers();
    m_serviceSubscribers = subscribers();
    m_lectureSubscribers = subscribers();
}

// Loads of different lists can overlap, so a count stands behind each flag. Each call must be
// paired with one loadEnded() with the same `first`.
void BillingTeacherController::loadStarted(bool first)
{
    if (first) {
        ++m_firstLoads;
        setIsLoading(true);
    } else {
        ++m_moreLoads;
        setIsLoadingMore(true);
    }
}

// With two first pages running, the first to end takes the count from 2 to 1 and isLoading stays
// true; the second takes it to 0 and clears it. The floor at 0 keeps a surplus call from upsetting
// later counts.
void BillingTeacherController::loadEnded(bool first)
{
    if (first) {
        m_firstLoads = std::max(0, m_firstLoads - 1);
        setIsLoading(m_firstLoads > 0);
    } else {
        m_moreLoads = std::max(0, m_moreLoads - 1);
        setIsLoadingMore(m_moreLoads > 0);
    }
}

namespace {
// One page of `list`: the flag of its kind up while it runs, the reply kept
// only when no later load of the same list started meanwhile.
template <class Record, class Row, class Rows, class Grand>
QCoro::Task<> loadPage(BillingTeacherController *self, BillingRows<Row> *list, int page,
                       QCoro::Task<std::optional<ApiReply>> request, bool needsSuccess, Rows rowsOf, Grand grand)
{
    // The controller may be destroyed while the reply is awaited, so it is watched rather than
    // trusted to outlive the load.
    QPointer<BillingTeacherController> alive(self);
    const bool first = page == 0;
    // Taken before the await: if another load or a reset() raises the number to 5 while this one
    // holds 4, isLatest(4) fails and the reply is dropped.
    const int generation = list->beginLoad();
    self->loadStarted(first);
    // Lowers the flag on every way out, including a dropped reply and an exception from
    // readReply().
    const auto done = finally([alive, first] {
        if (alive)
            alive->loadEnded(first);
    });
    auto read = readReply<Record>(std::move(request), needsSuccess);
    auto record = co_await std::move(read);
    // `alive` has to be tested first: the list is a child of the controller, so touching it after
    // the controller is gone would be a use after free.
    if (!alive || !record || !list->isLatest(generation))
        co_return;
    // Only page 0 sets the grand values; later pages leave them as they are.
    if (first)
        grand(*list, *record);
    // rowsOf() moves the rows out of the record, which is not read again after this call.
    list->take(page, rowsOf(*record), record->total);
}

constexpr auto noGrand = [](auto &, const auto &) {};
} // namespace

QCoro::Task<> BillingTeacherController::getBillingActiveClass(int page)
{
    using R = models::teacher_billing::BillingActiveClass;
    return loadPage<R>(
        this, m_activeClasses, page, get(pagePath("active_classes", page)), false,
        [](R &r) { return std::move(r.activeClasses); }, noGrand);
}

QCoro::Task<> BillingTeacherController::getBillingCourses(int page)
{
    using R = models::teacher_billing::BillingCourses;
    return loadPage<R>(
        this, m_courses, page, get(pagePath("courses", page)), false, [](R &r) { return std::move(r.courses); },
        noGrand);
}

QCoro::Task<> BillingTeacherController::getBillingPayLink(int page)
{
    using R = models::teacher_billing::BillingPayLink;
    return loadPage<R>(
        this, m_payLinks, page, get(pagePath("pay_links", page)), false, [](R &r) { return std::move(r.payLinks); },
        noGrand);
}

// The match is exact and case-sensitive; callers must be ready for a null result.
BillingRows<BillingTeacherController::Subscriber> *BillingTeacherController::subscribersOf(const QString &type)
{
    if (type == QLatin1String("Course"))
        return m_courseSubscribers;
    if (type == QLatin1String("SubCourse"))
        return m_subCourseSubscribers;
    if (type == QLatin1String("Service"))
        return m_serviceSubscribers;
    if (type == QLatin1String("ClassCourse"))
        return m_lectureSubscribers;
    return nullptr;
}

QCoro::Task<> BillingTeacherController::getBillingSubscribers(int page, QString type, qint64 id)
{
    using R = models::teacher_billing::BillingSubscribers;
    // Page 0 of "Course" with id 7 gives
    // "teacher/billings/subscribers?limit=10&offset=0&type=Course&id=7".
    const QString path =
        pagePath("subscribers", page)
        + QStringLiteral("&type=%1&id=%2").arg(QString::fromLatin1(QUrl::toPercentEncoding(type))).arg(id);
    BillingRows<Subscriber> *list = subscribersOf(type);
    if (!list) {
        // The server is asked as for any kind; its answer has no list to go to.
        QPointer<BillingTeacherController> alive(this);
        // No list means no load number to take, yet the flag still goes up and down like for a
        // known kind.
        loadStarted(page == 0);
        const auto done = finally([alive, first = page == 0] {
            if (alive)
                alive->loadEnded(first);
        });
        auto request = get(path);
        co_await std::move(request);
        co_return;
    }
    auto load = loadPage<R>(
        this, list, page, get(path), false, [](R &r) { return std::move(r.subscribers); },
        [](BillingRows<Subscriber> &l, const R &r) { l.setGrand(r.grandTotal, r.grandPaid); });
    co_await std::move(load);
}

// Compares against the translated labels because the chosen label itself is what is stored. A
// label matching neither of the first two is sent as "PayLink".
QString BillingTeacherController::filterKind() const
{
    if (m_filterType == translate(QStringLiteral("Active Class")))
        return QStringLiteral("ActiveClass");
    if (m_filterType == translate(QStringLiteral("Course")))
        return QStringLiteral("Course");
    return QStringLiteral("PayLink");
}

QCoro::Task<> BillingTeacherController::filterBilling(int page)
{
    // Leaving before loadPage() starts no load, so the present rows, the load number and the flags
    // stay untouched.
    if (m_fromText.isEmpty() || m_toText.isEmpty())
        co_return;
    using R = models::teacher_billing::BillingFiltter;
    const JsonBody body{{QStringLiteral("limit"), kPageSize},
                        {QStringLiteral("offset"), page},
                        {QStringLiteral("type"), filterKind()},
                        {QStringLiteral("from"), m_fromText},
                        {QStringLiteral("to"), m_toText}};
    auto request = locator().get<NetworkService>().postwithtokenReply(QStringLiteral("teacher/billings/filter"), body);
    // `needsSuccess` is true here, unlike in the other lists: a refused filter leaves the earlier
    // rows in place.
    auto load = loadPage<R>(
        this, m_filtered, page, std::move(request), true, [](R &r) { return std::move(r.billings); }, noGrand);
    co_await std::move(load);
}

// reset() also takes a new load number, so a late reply for the previously opened course cannot
// fill the emptied lists.
void BillingTeacherController::clearSubscribers()
{
    for (auto *list : {m_courseSubscribers, m_subCourseSubscribers, m_serviceSubscribers, m_lectureSubscribers})
        list->reset();
}

void BillingTeacherController::clearFiltered() { m_filtered->reset(); }

namespace BillingTeacherControllerBinding {
// Registers a factory rather than an instance; the billing route names this function as its
// binding.
void dependencies()
{
    ControllerRegistry::instance().lazyPut<BillingTeacherController>([] { return new BillingTeacherController; });
}
} // namespace BillingTeacherControllerBinding
