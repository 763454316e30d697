#pragma once

#include "core/state/Controller.h"
#include "core/state/Session.h"

#include <QtQml/qqmlregistration.h>

// The profile wizard's state; an account deletion starts it afresh.
class ProfileController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
public:
    explicit ProfileController(QObject *parent = nullptr) : Controller(parent) {}

    void onInit() override
    {
        connect(&Session::instance(), &Session::accountDeleted, this, &ProfileController::onInit, Qt::UniqueConnection);
    }
};
