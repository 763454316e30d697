#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What a tap does to a button, for the ways in that Qt Quick Controls 6.4
// leave out: the accessibility layer's Press action and Return. A button
// hands itself over from `Accessible.onPressAction` and `Keys.onReturnPressed`.
class Press : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Press &instance();
    static Press *create(QQmlEngine *, QJSEngine *);

    // As a click: a checkable button changes state first (a checked one of an
    // exclusive group stays checked) and reports `toggled`, then `clicked`.
    // Nothing for a disabled or hidden button, or one that is not a button.
    Q_INVOKABLE static void click(QObject *button);
    // Return or Enter on a focused button clicks it and takes the key; any other key passes on.
    Q_INVOKABLE static void key(QObject *button, QObject *keyEvent);

private:
    Press() = default;
};
