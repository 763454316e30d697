/*
 * Registers the network and account services as factories; registering makes neither object, so it
 * may run before the things their creation needs are there.
 */
#include "core/services/ServiceRegistration.h"

#include "core/services/AuthService.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"

void registerNetworkServices(ServiceLocator &l)
{
    // Its creation needs ConnectionManagerController, which the root view registers.
    l.registerLazySingleton<NetworkService>([] { return new NetworkService; });
}

void registerAccountServices(ServiceLocator &l)
{
    l.registerLazySingleton<AuthService>([] { return new AuthService; });
}
