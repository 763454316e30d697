/*
 * Hooks HomeTeacherController into the PageCreated startup phase as a StartupStep.
 */
#include "core/startup/StartupSteps.h"
#include "teacher/home/HomeTeacherController.h"

PEXA_STARTUP(StartupStep::put<HomeTeacherController>(StartupPhase::PageCreated, 20))
