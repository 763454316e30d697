#pragma once

#include "core/state/Controller.h"

// The profile wizard's state; its form fields come with the wizard.
class ProfileController : public Controller
{
    Q_OBJECT
public:
    explicit ProfileController(QObject *parent = nullptr) : Controller(parent) {}
};
