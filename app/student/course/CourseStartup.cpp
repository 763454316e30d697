#include "core/startup/StartupSteps.h"
#include "student/course/CourseController.h"
#include "student/course/ZavLiveStreamingController.h"

// Registered by the decision, so the lecture page (which has no binding) finds them.
PEXA_STARTUP(StartupStep::put<CourseController>(StartupPhase::Decision, 110),
             StartupStep::put<ZavLiveStreamingController>(StartupPhase::Decision, 111))
