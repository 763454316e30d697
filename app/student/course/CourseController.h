#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"

// The course pages' state; only the loading flag the app bars read so far.
class CourseController : public Controller
{
    Q_OBJECT
    PEXA_PROPERTY(bool, isLoading, setIsLoading);

public:
    explicit CourseController(QObject *parent = nullptr) : Controller(parent), m_isLoading(false) {}
};
