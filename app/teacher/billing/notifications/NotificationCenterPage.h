#pragma once

#include "teacher/billing/notifications/NotificationTeacherController.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The notification center's page: the route's controller, the targets' load
// after the first frame, the selectors' texts and the send.
class NotificationCenterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotificationTeacherController *controller READ controller CONSTANT)
    // Per level, in the page's order: the summary as its selector shows it.
    Q_PROPERTY(QStringList selectorTexts READ selectorTexts NOTIFY selectorsChanged)

public:
    explicit NotificationCenterState(QObject *parent = nullptr);

    NotificationTeacherController *controller() const { return m_controller; }
    QStringList selectorTexts() const;

    // The targets, once per page; a failure is told once in the message bar.
    Q_INVOKABLE void start();
    // "Send"; a failure of the request is told once.
    Q_INVOKABLE void send();
    // The translated title (and hint) of a level's selector, and its tick box's label.
    Q_INVOKABLE static QString selectorTitle(int level);
    Q_INVOKABLE static QString tickLabel(int level);

Q_SIGNALS:
    void selectorsChanged();

private:
    QPointer<NotificationTeacherController> m_controller;
    bool m_started = false;
};
