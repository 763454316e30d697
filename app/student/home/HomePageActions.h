#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The student home's loads: the start after the first frame and the pull to refresh.
class HomePageActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit HomePageActions(QObject *parent = nullptr) : QObject(parent) {}

    // The user data step without waiting, then the tree and the payload.
    Q_INVOKABLE void start();
    // The tree and the payload, then the user data step.
    Q_INVOKABLE void refresh();

    // The short profile for a signed-in user, then the guest token for a visitor.
    static QCoro::Task<> userDataStep();

private:
    static void loadFeed();
};
