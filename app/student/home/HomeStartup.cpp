#include "core/startup/StartupSteps.h"
#include "student/home/HomeController.h"

// A failed category load fails the start-up decision.
PEXA_STARTUP(StartupStep::put<HomeController>(StartupPhase::PageCreated, 10),
             StartupStep{StartupPhase::Decision, 130, QStringLiteral("HomeController.getSections"),
                         [] { return ControllerRegistry::instance().find<HomeController>()->getSections(); }})
