#pragma once

#include "core/state/Controller.h"

// The teacher home's state.
class HomeTeacherController : public Controller
{
    Q_OBJECT
public:
    explicit HomeTeacherController(QObject *parent = nullptr) : Controller(parent) {}
};
