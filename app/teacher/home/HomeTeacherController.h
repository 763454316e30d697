#pragma once

#include "core/state/Controller.h"

// The teacher home's state; its operations come with the teacher home.
class HomeTeacherController : public Controller
{
    Q_OBJECT
public:
    explicit HomeTeacherController(QObject *parent = nullptr) : Controller(parent) {}
};
