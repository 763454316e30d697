#pragma once

#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/widgets/shared/AppBarRules.h"

#include <QtQml/qqmlregistration.h>

// The course pages' state: the loading flag the app bars raise.
class CourseController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the start-up decision")
    PEXA_PROPERTY(bool, isLoading, setIsLoading);

public:
    explicit CourseController(QObject *parent = nullptr) : Controller(parent), m_isLoading(false) {}

    void onInit() override
    {
        connect(&AppBarRules::instance(), &AppBarRules::subscriptionCrumbChosen, this, [this] { setIsLoading(true); });
    }
};
