/*
 * Loads the student's purchases and serves them as four row lists, which refunds then shrink. A
 * reply's record is split: its rows move into the list models, while m_subscriptions keeps the
 * rest, including which lists were there, and subscriptions() joins the two again. The static
 * helpers work out what the sheet shows for a row, and addServices() leads from that sheet to the
 * course page. Catalogue events reach the controller only once onInit() has connected them.
 */
#include "student/subscriptions/SubscriptionsController.h"

#include "core/listmodels/RowEdits.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartController.h"
#include "student/catalogue/CardRoles.h"
#include "student/catalogue/CatalogueEvents.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSubscriptions, "pexa.subscriptions")

SubscriptionsController::SubscriptionsController(QObject *parent) : Controller(parent), m_isLoading(false)
{
    cardroles::addClosedRole(m_courses);
    cardroles::addClosedRole(m_subCourses);
    cardroles::addClosedRole(m_services);
    cardroles::addClosedRole(m_lectures);
}

namespace {
// The list's rows from the record's list, which keeps only that it was there.
template <class T>
void take(RecordList<T> &rows, std::optional<QList<T>> &list)
{
    // The exchange leaves an emptied but still present list in the record, so give() can later
    // tell "had no rows" from "was absent". An absent list clears the rows.
    rows.refresh(list ? std::exchange(*list, {}) : QList<T>{});
}

template <class T>
void give(std::optional<QList<T>> &list, const RecordList<T> &rows)
{
    // An absent list stays absent, even though its model exists and is merely empty.
    if (list)
        list = rows.records();
}
} // namespace

void SubscriptionsController::setSubscriptions(models::search::SubscriptionsModel record)
{
    // The rows must be taken before the record is moved away. With three courses and no lectures
    // list, m_courses gets three rows, m_subscriptions keeps an empty courses list, and lectures
    // stays unset.
    take(m_courses, record.courses);
    take(m_subCourses, record.subCourses);
    take(m_services, record.services);
    take(m_lectures, record.lectures);
    m_subscriptions = std::move(record);
}

models::search::SubscriptionsModel SubscriptionsController::subscriptions() const
{
    models::search::SubscriptionsModel record = m_subscriptions;
    give(record.courses, m_courses);
    give(record.subCourses, m_subCourses);
    give(record.services, m_services);
    give(record.lectures, m_lectures);
    return record;
}

QCoro::Task<> SubscriptionsController::getMySubscriptions()
{
    setIsLoading(true);
    // The page follows the loading flag: a failed load leaves its placeholder for the empty states.
    const auto done = finally([this] {
        setIsLoading(false);
        Q_EMIT changed();
    });
    auto task = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("my_subscriptions"));
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (reply) {
        // No reply leaves the rows as they were; a reply that cannot be decoded throws before
        // anything is replaced. Either way the guard above still lowers the flag and emits
        // changed(), and after a good reply it does so with the new rows in place.
        auto read = reply->record<models::search::SubscriptionsModel>();
        if (!read.ok())
            throw DecodeError(QStringLiteral("my_subscriptions: ") + read.error);
        setSubscriptions(std::move(*read.value));
    }
}

void SubscriptionsController::load()
{
    // Nothing awaits the task here, so a DecodeError or transport failure is given to detach() to
    // be logged under lcSubscriptions.
    detach(getMySubscriptions(), lcSubscriptions, "subscriptions load", Report::Log);
}

void SubscriptionsController::onInit()
{
    auto &events = CatalogueEvents::instance();
    // With this as context object, Qt drops the connection when the controller is destroyed, so
    // the lambda cannot run on a dead one.
    connect(&events, &CatalogueEvents::coursesRefunded, this, [this](const QList<qint64> &ids) {
        for (const qint64 id : ids)
            removeCourse(id);
    });
    connect(&events, &CatalogueEvents::itemRefundConfirmed, this, &SubscriptionsController::refund);
}

void SubscriptionsController::removeCourse(qint64 id)
{
    // An id that is not in the list emits nothing. Sub-courses, services and lectures are not
    // touched.
    if (rows::removeId(m_courses, id) > 0)
        Q_EMIT changed();
}

bool SubscriptionsController::showsAddServices(const QString &type, bool isLocked, bool isSer, bool fromBilling)
{
    if (isLocked || fromBilling)
        return false;
    return type == QLatin1String("Course") || (type == QLatin1String("SubCourse") && !isSer);
}

QVariantMap SubscriptionsController::sheetValues(int tab, const QVariantMap &entry)
{
    // A missing flag converts to 0 and so counts as open; is_blocked 0 with is_locked 1 gives
    // locked.
    const auto one = [&entry](const char *key) { return entry.value(QLatin1String(key)).toInt() == 1; };
    const bool locked = one("is_blocked") || one("is_locked");
    QVariantMap v{{QStringLiteral("itemId"), entry.value(QStringLiteral("id"))}};
    switch (tab) {
    case 0:
        v.insert(QStringLiteral("type"), QStringLiteral("Course"));
        v.insert(QStringLiteral("isLocked"), locked);
        break;
    case 1:
        v.insert(QStringLiteral("type"), QStringLiteral("SubCourse"));
        v.insert(QStringLiteral("isLocked"), locked);
        v.insert(QStringLiteral("courseIdForSubCourse"), entry.value(QStringLiteral("course_id")));
        break;
    case 2:
        // A service travels as a "SubCourse" with isSer set, and that flag alone makes
        // showsAddServices() refuse an unlocked one.
        v.insert(QStringLiteral("type"), QStringLiteral("SubCourse"));
        v.insert(QStringLiteral("isSer"), true);
        v.insert(QStringLiteral("isLocked"), locked);
        break;
    // Lectures, and any other tab number, get no isLocked value; showsAddServices() refuses
    // "ClassCourse" by its type.
    default: v.insert(QStringLiteral("type"), QStringLiteral("ClassCourse")); break;
    }
    return v;
}

void SubscriptionsController::addServices(const QString &type, qint64 id, qint64 courseIdForSubCourse)
{
    auto &c = constans();
    Overlay::instance().back(); // the sheet
    if (type == QLatin1String("Course")) {
        c.setCurrentCourseId(int(id));
        Router::instance().toNamed(routes::courseDetails, {{QStringLiteral("id"), id}});
        return;
    }
    // The four origin flags are set together so that one left from an earlier visit does not stay
    // raised beside this one.
    c.setFromSubscription(true);
    c.setFromSearchPur(false);
    c.setFromFav(false);
    c.setFromHome(false);
    c.setCurrentSubCourseId(int(id));
    // The page is addressed by the parent course: sub-course 7 of course 3 gives id 3 and
    // subCourseId 7.
    Router::instance().toNamed(routes::courseDetails,
                               {{QStringLiteral("id"), courseIdForSubCourse}, {QStringLiteral("subCourseId"), id}});
}

namespace SubscriptionsControllerBinding {
void dependencies()
{
    auto &reg = ControllerRegistry::instance();
    reg.ensure<SubscriptionsController>();
    reg.ensure<CartController>();
}
} // namespace SubscriptionsControllerBinding

PEXA_ROUTES(RouteDef{
    routes::subscriptions,
    RouteTable::page(QStringLiteral("Pexa.Student.Subscriptions"), QStringLiteral("Subscriptions.qml")),
    SubscriptionsControllerBinding::dependencies,
    {}})
