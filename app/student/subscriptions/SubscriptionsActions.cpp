// Partial refunds of a subscribed item and the locked-course sheet.
#include "student/subscriptions/SubscriptionsController.h"

#include "core/listmodels/RowEdits.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"
#include "student/catalogue/CatalogueEvents.h"
#include "student/subscriptions/SubscriptionsPages.h"
#include "student/cart/CartPages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcRefunds, "pexa.subscriptions.refunds")

namespace {
void showWithdrawPopUp(const QString &message)
{
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), CartPages::kWithdrawPopUp},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("message"), message}}}});
}

// The quote dialog takes text whatever JSON type the reply uses: 12 becomes "12", true becomes
// "true", and a null or missing value becomes empty text.
QString statusText(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(v.toInteger());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}
} // namespace

// One endpoint serves two steps: a non-zero checkOnly asks for a quote and opens the confirm
// dialog, while 0 performs the refund and updates the lists. The type is taken by value because
// the callers detach the task, which can outlive their reference arguments.
QCoro::Task<> SubscriptionsController::refundOrder(QString type, qint64 id, int checkOnly, bool isService)
{
    BotToastOverride();
    // Runs on each way out, including the early return without a reply, so the loading state does
    // not stay open.
    const auto done = finally([this] {
        closeAllLoading();
        Q_EMIT changed();
    });
    auto task = locator().get<NetworkService>().postwithtokenReply(QStringLiteral("order/partial_refund"),
                                                                   JsonBody{{QStringLiteral("type"), type},
                                                                            {QStringLiteral("id"), id},
                                                                            {QStringLiteral("check_only"), checkOnly}});
    const std::optional<ApiReply> reply = co_await std::move(task);
    // No reply: the client told the student; the sheet stays open.
    if (!reply)
        co_return;
    const QJsonObject data = reply->json().toObject().value(QStringLiteral("data")).toObject();
    if (reply->succeeded() && checkOnly != 0) {
        // The quote dialog replaces the sheet it came from; the check keeps back() from running
        // with no dialog open.
        if (Overlay::instance().dialogCount() > 0)
            Overlay::instance().back(); // the subscription sheet
        // wholeOrder is false, so orderId carries the id of the single item that was quoted, and
        // type says which kind it is.
        Overlay::instance().openDialog(
            QStringLiteral("WindowsDialog"),
            {{QStringLiteral("childSource"), CartPages::kWithdrawSureSheet},
             {QStringLiteral("childProperties"),
              QVariantMap{
                  {QStringLiteral("wholeOrder"), false},
                  {QStringLiteral("orderId"), id},
                  {QStringLiteral("refundedAmount"), statusText(data.value(QStringLiteral("refuneded_amount")))},
                  {QStringLiteral("status"), statusText(data.value(QStringLiteral("status")))},
                  {QStringLiteral("isSer"), isService},
                  {QStringLiteral("type"), type}}}});
    } else if (reply->succeeded()) {
        // Drops the refunded row from the list that holds its type; isService matters only for
        // SubCourse. A type outside these three removes no row here, yet the message still
        // appears.
        if (type == QLatin1String("Course"))
            rows::removeId(m_courses, id);
        else if (type == QLatin1String("SubCourse"))
            rows::removeId(isService ? m_services : m_subCourses, id);
        else if (type == QLatin1String("ClassCourse"))
            rows::removeId(m_lectures, id);
        // Package courses are dropped after this signal; the changed() of the guard above covers
        // them.
        Q_EMIT changed();
        Q_EMIT CatalogueEvents::instance().subscriptionsChanged();
        // A package refunds its other courses with this one.
        const QJsonValue ids = data.value(QStringLiteral("package_courses_ids"));
        // With [4, 9] the rows 4 and 9 leave m_courses, and the other lists are not touched. A
        // reply without an array skips this.
        if (ids.isArray()) {
            QSet<qint64> gone;
            for (const QJsonValue &v : ids.toArray())
                gone.insert(v.toInteger());
            rows::removeWhere(m_courses, [&gone](const auto &e) { return gone.contains(e.id.value_or(0)); });
        }
        showWithdrawPopUp(reply->message);
    } else if (checkOnly == 0) {
        // Only a refused refund gets here; a refused quote opens no dialog and leaves the sheet as
        // it is.
        showWithdrawPopUp(reply->message);
    }
}

void SubscriptionsController::withdraw(const QString &type, qint64 id, bool isService)
{
    detach(refundOrder(type, id, 1, isService), lcRefunds, "refund quote", Report::Log);
}

// Passes 0 for checkOnly, so an accepted reply removes rows without another question.
void SubscriptionsController::refund(const QString &type, qint64 id, bool isService)
{
    detach(refundOrder(type, id, 0, isService), lcRefunds, "refund", Report::Log);
}

// Answers true only when the sheet was opened. The refusal paths return before m_lockedCourses is
// written, so the last accepted record stays in place.
QCoro::Task<bool> SubscriptionsController::getLockedCourse(qint64 courseId)
{
    BotToastOverride();
    const auto done = finally([this] {
        closeAllLoading();
        Q_EMIT changed();
    });
    auto task = locator().get<NetworkService>().getwithTokenReply(
        QStringLiteral("courses/locked_courses?course_id=%1").arg(courseId));
    const std::optional<ApiReply> reply = co_await std::move(task);
    // A refusal would open an empty sheet that pays order 0: only an accepted
    // reply with an order opens it. A refusal's message is in the message bar already.
    if (!reply || !reply->succeeded())
        co_return false;
    auto read = reply->record<models::category::LockedCourses>();
    // The value is looked at only after ok() has passed. A missing order id counts as 0 and is
    // refused like one.
    if (!read.ok() || read.value->orderId.value_or(0) <= 0) {
        qCWarning(lcRefunds) << "locked courses unreadable:" << (read.ok() ? QStringLiteral("no order") : read.error);
        showCustomSnackBar(translate(QStringLiteral("The locked courses could not be shown")));
        co_return false;
    }
    // Stored before the sheet opens, since completeLockedPayment() takes the order id and amount
    // from here.
    m_lockedCourses = std::move(*read.value);
    Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                   {{QStringLiteral("childSource"), SubscriptionsPages::kLockedCourseSheet}});
    co_return true;
}

void SubscriptionsController::showLockedCourse(qint64 courseId)
{
    detach(getLockedCourse(courseId), lcRefunds, "locked courses", Report::Log);
}

// Needs a record stored by getLockedCourse(); an order id or amount missing from it is passed on
// as 0.
void SubscriptionsController::completeLockedPayment()
{
    // The sheet stays under the checkout page.
    Router::instance().toNamed(routes::confirmation,
                               {{QStringLiteral("fromLocked"), true},
                                {QStringLiteral("orderId"), m_lockedCourses.orderId.value_or(0)},
                                {QStringLiteral("amount"), QString::number(m_lockedCourses.amountToPay.value_or(0))}});
}

void SubscriptionsController::openRow(const QVariantMap &item, bool isLecture, bool fromSubscriptions, bool fromSearch)
{
    // A missing key reads as 0, so it does not stop the row from opening.
    const auto one = [&item](const char *key) { return item.value(QLatin1String(key)).toInt() == 1; };
    if (one("is_blocked") || one("is_locked") || one("is_empty"))
        return;
    auto &c = constans();
    // These flags outlive the call and are set before navigation. With both arguments true the
    // search block runs second and clears the subscription flag; with neither, the earlier values
    // stay.
    if (fromSubscriptions) {
        c.setFromSubscription(true);
        c.setFromSearchPur(false);
        c.setFromFav(false);
        c.setFromHome(false);
    }
    if (fromSearch) {
        c.setFromSearchPage(true);
        c.setFromSubscription(false);
        c.setFromFav(false);
        c.setFromHome(false);
    }
    const qint64 id = item.value(QStringLiteral("id")).toLongLong();
    const qint64 courseId = item.value(QStringLiteral("course_id")).toLongLong();
    // The row's id has two meanings. A lecture row with id 7, course_id 3 and sub_course_id 5
    // opens course 3, sub course 5, lecture 7; otherwise the same id 7 is the sub course, giving
    // 3, 7 and -1 for no lecture.
    if (isLecture) {
        c.setCurrentLectureId(int(id));
        c.setCurrentCourseId(int(courseId));
        c.setCurrentSubCourseId(item.value(QStringLiteral("sub_course_id")).toInt());
        Router::instance().toNamed(routes::courseDetails, {{QStringLiteral("id"), courseId},
                                                           {QStringLiteral("subCourseId"), c.currentSubCourseId()},
                                                           {QStringLiteral("lectureId"), c.currentLectureId()}});
    } else {
        c.setCurrentCourseId(int(courseId));
        c.setCurrentSubCourseId(int(id));
        Router::instance().toNamed(
            routes::courseDetails,
            {{QStringLiteral("id"), courseId}, {QStringLiteral("subCourseId"), id}, {QStringLiteral("lectureId"), -1}});
    }
    // The course page starts on its placeholder.
    ControllerRegistry::instance().ensure<CourseController>()->setIsLoading(true);
}
