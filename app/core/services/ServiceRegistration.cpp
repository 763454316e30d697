#include "core/services/ServiceRegistration.h"

#include "core/services/ServiceLocator.h"

void registerNetworkServices(ServiceLocator &) {}
void registerAccountServices(ServiceLocator &) {}
