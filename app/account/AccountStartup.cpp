#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "account/SignInController.h"
#include "core/startup/StartupSteps.h"

// The sign-in controller is registered (lazily) first, as the application's initial binding.
// The drawer is reset before the category tree loads and again after the phone numbers.
PEXA_STARTUP(StartupStep::now(StartupPhase::PageCreated, 5, QStringLiteral("SignInBinding"),
                              SignInBinding::dependencies),
             StartupStep::put<MyDrawerController>(StartupPhase::PageCreated, 30),
             StartupStep::put<ProfileController>(StartupPhase::PageCreated, 40),
             StartupStep::now(StartupPhase::Decision, 120, QStringLiteral("MyDrawerController.onInit"),
                              [] { ControllerRegistry::instance().find<MyDrawerController>()->onInit(); }),
             StartupStep::now(StartupPhase::Decision, 150, QStringLiteral("MyDrawerController.onInit"),
                              [] { ControllerRegistry::instance().find<MyDrawerController>()->onInit(); }))
