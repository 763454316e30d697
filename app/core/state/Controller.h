#pragma once

#include <QObject>

// Base of every controller held by the controller registry. onInit runs once
// when the instance is registered (or made from a lazy registration); onClose
// runs when the registry removes it.
class Controller : public QObject
{
    Q_OBJECT
public:
    explicit Controller(QObject *parent = nullptr) : QObject(parent) {}

    virtual void onInit() {}
    virtual void onClose() {}
};
