#pragma once

#include "core/state/Controller.h"

#include <QtQml/qqmlregistration.h>

// The profile wizard's state; its form fields come with the wizard.
class ProfileController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
public:
    explicit ProfileController(QObject *parent = nullptr) : Controller(parent) {}
};
