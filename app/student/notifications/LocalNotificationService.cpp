/*
 * Turns a notification's data map into a page push. The message goes through one chain of type
 * branches, is logged, then goes through a second chain for chat and payment links; a bad number
 * returns early, before the log. Some pages get their id through the app-wide state and others
 * through route arguments. The pending message is read at a home page's start, routed like any
 * other and then cleared whatever the outcome.
 */
#include "student/notifications/LocalNotificationService.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "student/cart/CartController.h"
#include "student/course/CourseController.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotificationRouter, "pexa.notifications.router")

namespace {
// Goes through text, so a number and a numeric string read alike: " 42 " gives 42, while "", "4x"
// and a missing value give nullopt.
std::optional<qint64> number(const QVariant &v)
{
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// False means an id failed to parse, not that no page opened: an unknown type matches no branch,
// opens nothing and still returns true.
bool route(const QVariantMap &data)
{
    auto &c = constans();
    Router &router = Router::instance();
    ControllerRegistry &registry = ControllerRegistry::instance();
    const QVariant typeValue = data.value(QStringLiteral("type"));
    // Kept apart from the text because a missing type and an empty one both read as "". Only the
    // missing or null one opens the history; an empty string opens nothing.
    const bool typeMissing = !typeValue.isValid() || typeValue.isNull();
    const QString type = typeValue.toString();
    const auto id = [&data]() { return number(data.value(QStringLiteral("id"))); };

    if (type == QLatin1String("course")) {
        registry.ensure<CourseController>();
        const auto n = id();
        if (!n)
            return false;
        // Set before the push: this route gets no arguments, so the id travels only through the
        // shared state. The subcourse and class branches keep the same order.
        c.setCurrentCourseId(int(*n));
        router.toNamed(routes::courseDetails);
    } else if (type == QLatin1String("subcourse")) {
        registry.ensure<CourseController>();
        const auto n = id();
        if (!n)
            return false;
        c.setCurrentSubCourseId(int(*n));
        router.toNamed(routes::subCourseDetails, {{QStringLiteral("fromNotification"), true}});
    } else if (type == QLatin1String("class")) {
        registry.ensure<CourseController>();
        const auto n = id();
        if (!n)
            return false;
        c.setCurrentLectureId(int(*n));
        router.toNamed(routes::lectureDetails);
    } else if (type == QLatin1String("coins")) {
        registry.ensure<CartController>();
        router.toNamed(routes::totalCoins, {{QStringLiteral("value"), 1}});
    } else if (typeMissing) {
        const QVariant stored = locator().get<LocalStorageService>().getFromDisk(QStringLiteral("role_id"));
        // Refreshed from disk before the comparison below. A role that does not read as a number
        // becomes 0, so fromHomeTeacher is true for it, as for every role but 3.
        c.setRoleId(stored.toInt());
        router.toNamed(routes::notificationsHistory, {{QStringLiteral("fromHomeTeacher"), c.roleId() != 3}});
    } else if (type == QLatin1String("friendcoupon")) {
        registry.ensure<CartController>();
        const auto n = id();
        if (!n)
            return false;
        router.toNamed(routes::couponDetails, {{QStringLiteral("id"), *n}});
    } else if (type == QLatin1String("coupon")) {
        registry.ensure<CartController>();
        router.toNamed(routes::coupon);
    } else if (type == QLatin1String("upcoming") || type == QLatin1String("debts")) {
        registry.ensure<CartController>();
        registry.ensure<SubscriptionsController>();
        router.toNamed(routes::billing, {{QStringLiteral("value"), type == QLatin1String("upcoming") ? 2 : 1}});
    } else if (type == QLatin1String("balance")) {
        registry.ensure<CartController>();
        router.toNamed(routes::totalBalance);
    }

    qCDebug(lcNotificationRouter).noquote()
        << QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Compact);

    // The form of `studentid` picks the side of the chat. With id "12", an empty string opens
    // lecture 12 with isTeacher false, and "7" opens it with studentId 7 and isTeacher true. A
    // null or absent one opens nothing.
    if (type == QLatin1String("chat") && data.contains(QStringLiteral("studentid"))) {
        const QVariant student = data.value(QStringLiteral("studentid"));
        const auto n = id();
        if (!n)
            return false;
        if (!student.isNull() && student.toString().isEmpty()) {
            router.toNamed(routes::chatMessages, {{QStringLiteral("lectureId"), *n},
                                                  {QStringLiteral("isTeacher"), false},
                                                  {QStringLiteral("fromNotification"), true}});
        } else if (!student.isNull()) {
            const auto s = number(student);
            if (!s)
                return false;
            router.toNamed(routes::chatMessages, {{QStringLiteral("lectureId"), *n},
                                                  {QStringLiteral("studentId"), *s},
                                                  {QStringLiteral("isTeacher"), true},
                                                  {QStringLiteral("fromNotification"), true}});
        }
    } else if (type == QLatin1String("paylink")) {
        router.toNamed(routes::billingTeacher, {{QStringLiteral("value"), 2}});
    }
    return true;
}
} // namespace

bool LocalNotificationService::handleMessage(const QVariantMap &data)
{
    const bool routed = route(data);
    if (!routed)
        qCWarning(lcNotificationRouter) << "notification message with an id that is not a number";
    // Runs after routing and for a failed message too.
    constans().setPendingMessage({});
    return routed;
}

void LocalNotificationService::routePending()
{
    // A copy, so clearing the stored message inside handleMessage leaves the map being routed
    // intact.
    const QVariantMap pending = constans().pendingMessage();
    if (!pending.isEmpty())
        handleMessage(pending);
}
