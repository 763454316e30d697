/*
 * Loads the user's notification history and formats its entries for the page. Opening the page
 * clears the badge and starts a detached request; its reply replaces the whole record, and
 * `changed` then tells the view to read it again. Word count and date line are static helpers that
 * depend on no loaded state.
 */
#include "student/notifications/NoificationController.h"

#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotifications, "pexa.notifications")

QCoro::Task<> NoificationController::getNotifications()
{
    setLoading(true);
    // Runs on every way out, the throws included, so the loading flag cannot stay up. On success
    // the record is already replaced when `changed` goes out.
    const auto done = finally([this] {
        setLoading(false);
        Q_EMIT changed();
    });
    auto task = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("user/notifications"));
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!reply)
        throw ApiException(ApiException::Kind::FetchData, QStringLiteral("user/notifications: no reply"));
    // A reply that did not succeed is no exception here: the earlier notifications stay as they
    // were.
    if (reply->succeeded()) {
        auto read = reply->record<models::notification::Notification>();
        if (!read.ok())
            throw DecodeError(QStringLiteral("user/notifications: ") + read.error);
        m_notifications = std::move(*read.value);
    }
}

void NoificationController::open()
{
    setLoading(true);
    // The count stays 0 even if the load then fails.
    constans().setNotificationCount(0);
    detach(getNotifications(), lcNotifications, "notifications load", Report::Log);
}

// Counts blanks, not real words: "a b" gives 2, an empty message 1, and two blanks in a row count
// twice.
int NoificationController::wordCount(const QString &message) { return int(message.count(QLatin1Char(' '))) + 1; }

QString NoificationController::dateLine(const QString &date, const QString &language)
{
    // ISO form first, then the plain form with a blank between date and time.
    QDateTime when = QDateTime::fromString(date, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid())
        return date;
    // Any language other than "ar" is shown in US English.
    const QLocale locale(language == QLatin1String("ar") ? QStringLiteral("ar") : QStringLiteral("en_US"));
    // The loop below shifts only U+0660 to U+0669: U+0663 is 3 above the start and becomes '3'.
    // Letters and punctuation pass unchanged.
    QString line =
        locale.toString(when, QStringLiteral("dd MMM yyyy ,")) + locale.toString(when.time(), QLocale::ShortFormat);
    // The Arabic month names, with the Western digits every other number of the program uses.
    for (QChar &c : line)
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
            c = QChar(u'0' + (c.unicode() - 0x0660));
    return line;
}

namespace {
// Shared by both bindings, so either one registers the controller the same way.
void registerController()
{
    ControllerRegistry::instance().lazyPut<NoificationController>([] { return new NoificationController; });
}
} // namespace

namespace NotificationBinding {
void dependencies() { registerController(); }
} // namespace NotificationBinding
namespace NotificationControllerStuBinding {
void dependencies() { registerController(); }
} // namespace NotificationControllerStuBinding

PEXA_ROUTES(RouteDef{
    routes::notificationsHistory,
    RouteTable::page(QStringLiteral("Pexa.Student.Notifications"), QStringLiteral("NotificationsHistory.qml")),
    NotificationControllerStuBinding::dependencies,
    {}})
