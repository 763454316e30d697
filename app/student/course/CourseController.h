#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/widgets/shared/AppBarRules.h"

// The course pages' state: the loading flag the app bars raise.
class CourseController : public Controller
{
    Q_OBJECT
    PEXA_PROPERTY(bool, isLoading, setIsLoading);

public:
    explicit CourseController(QObject *parent = nullptr) : Controller(parent), m_isLoading(false) {}

    void onInit() override
    {
        connect(&AppBarRules::instance(), &AppBarRules::subscriptionCrumbChosen, this, [this] { setIsLoading(true); });
    }
};
