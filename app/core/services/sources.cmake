# The REST client and its status handlers.
pexa_app_sources(SOURCES
    ApiException.h
    NetworkService.cpp NetworkService.h
)
# The account requests.
pexa_app_sources(SOURCES AuthService.cpp AuthService.h)
# The registry, the store and the log.
pexa_app_sources(SOURCES
    CredentialStore.cpp CredentialStore.h
    KeyValueStore.cpp KeyValueStore.h
    LocalStorageService.cpp LocalStorageService.h
    LogService.cpp LogService.h
    NavigationService.h
    ServiceLocator.cpp ServiceLocator.h
)
