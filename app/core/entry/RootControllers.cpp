#include "core/entry/AppShell.h"

void registerRootControllers() {}
