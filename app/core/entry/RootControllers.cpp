/*
 * Puts a new ConnectionManagerController into the shared registry on each call.
 */
#include "core/Controller/ConnectionManagerController.h"
#include "core/entry/AppShell.h"
#include "core/state/ControllerRegistry.h"

void registerRootControllers() { ControllerRegistry::instance().put(new ConnectionManagerController); }
