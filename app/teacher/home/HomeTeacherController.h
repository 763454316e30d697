#pragma once

#include "core/state/Controller.h"

#include <QtQml/qqmlregistration.h>

// The teacher home's state.
class HomeTeacherController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
public:
    explicit HomeTeacherController(QObject *parent = nullptr) : Controller(parent) {}
};
