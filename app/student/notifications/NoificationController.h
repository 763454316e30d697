#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "models/NotificationModels.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The notification history: the new and recent notifications the server keeps
// for the user.
class NoificationController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by its route's binding")
    PEXA_PROPERTY(bool, loading, setLoading) = true;
    Q_PROPERTY(QVariantMap notifications READ notificationsMap NOTIFY changed)

public:
    explicit NoificationController(QObject *parent = nullptr) : Controller(parent) {}

    // A request that returns nothing fails towards the caller after the flag is lowered.
    QCoro::Task<> getNotifications();
    // The page's start: the flag up, the bell's badge cleared before the request, then the load.
    Q_INVOKABLE void open();

    const models::notification::Notification &notifications() const { return m_notifications; }
    QVariantMap notificationsMap() const { return m_notifications.toMap(); }

    // Words as blanks + 1; a message of more than six opens the sheet.
    Q_INVOKABLE static int wordCount(const QString &message);
    Q_INVOKABLE static bool opensSheet(const QString &message) { return wordCount(message) > 6; }
    // "05 Mar 2024 ,3:45 PM" in the language's locale; an unreadable date as it came.
    Q_INVOKABLE static QString dateLine(const QString &date, const QString &language);

Q_SIGNALS:
    void changed();

private:
    models::notification::Notification m_notifications;
};

// Both register the controller on first lookup.
namespace NotificationBinding {
void dependencies();
}
namespace NotificationControllerStuBinding {
void dependencies();
}
