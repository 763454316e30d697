#pragma once

class ServiceLocator;

// Lazy registrations of the services that later layers provide, in the
// registry's order (NetworkService after NavigationService, AuthService last).
void registerNetworkServices(ServiceLocator &l);
void registerAccountServices(ServiceLocator &l);
