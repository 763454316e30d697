/*
 * Backs the notification center's page by passing its actions on to the shared controller. start()
 * loads the targets and send() submits, both as detached tasks that report a failure to the user,
 * while the controller's level changes are relayed so that the selector texts are read again. The
 * route at the end ties the page to the controller's binding.
 */
#include "teacher/billing/notifications/NotificationCenterPage.h"

#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/state/Detached.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Translation.h"
#include "teacher/billing/TeacherBillingLog.h"

using namespace notificationcenter;

namespace {
// A failure is told once: a transport error by its own text, a reply that cannot be read so.
void toldOnce(QCoro::Task<> task, const char *what)
{
    detach(std::move(task), lcTeacherBilling, what, Report::Message, "The service is not answering, try again later");
}
} // namespace

NotificationCenterState::NotificationCenterState(QObject *parent)
    : QObject(parent), m_controller(ControllerRegistry::instance().ensure<NotificationTeacherController>())
{
    connect(m_controller, &NotificationTeacherController::levelsChanged, this,
            &NotificationCenterState::selectorsChanged);
}

// The list has one entry per level, at the level's own index, even when the controller is gone;
// the name is then passed as empty.
QStringList NotificationCenterState::selectorTexts() const
{
    QStringList out;
    for (int level = 0; level < kLevels; ++level)
        out.append(shownSummary(m_controller ? m_controller->names(level) : QString(), selectorTitle(level)));
    return out;
}

void NotificationCenterState::start()
{
    if (m_started || !m_controller)
        return;
    // Set before the load runs, so a second call meanwhile does nothing. It is not cleared after a
    // failure, so this object does not load again.
    m_started = true;
    toldOnce(m_controller->getNotificationsList(), "notification targets");
}

void NotificationCenterState::send()
{
    if (m_controller)
        toldOnce(m_controller->createnotifications(), "notification send");
}

// The range is checked before the cast, so a level outside it gives an empty text instead of an
// invalid enum value.
QString NotificationCenterState::selectorTitle(int level)
{
    return validLevel(level) ? translate(titleKey(Level(level))) : QString();
}

QString NotificationCenterState::tickLabel(int level)
{
    return validLevel(level) ? translate(tickKey(Level(level))) : QString();
}

PEXA_ROUTES(RouteDef{
    routes::notificationCenter,
    RouteTable::page(QStringLiteral("Pexa.Teacher.Billing"), QStringLiteral("notifications/NotificationCenter.qml")),
    NotificationControllerBinding::dependencies,
    {}})
