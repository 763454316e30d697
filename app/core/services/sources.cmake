# The REST client: request bodies, transport with the operations, the session statuses.
pexa_app_sources(SOURCES
    ApiException.h
    NetworkService.cpp NetworkService.h
    ReadFailure.cpp ReadFailure.h
    RequestBodies.cpp RequestBodies.h
    SessionStatuses.cpp
)
# Files from outside addresses (notes, invoices, story files).
pexa_app_sources(SOURCES FileDownload.cpp FileDownload.h)
# The realtime database the server reports upload processing in.
pexa_app_sources(SOURCES RealtimeDatabase.h HttpRealtimeDatabase.cpp HttpRealtimeDatabase.h)
# Jobs that outlive their form (the course saves).
pexa_app_sources(SOURCES BackgroundTasks.cpp BackgroundTasks.h)
# The account requests.
pexa_app_sources(SOURCES AuthService.cpp AuthService.h)
# The registry, the store and the log.
pexa_app_sources(SOURCES
    CredentialStore.cpp CredentialStore.h
    KeyValueStore.cpp KeyValueStore.h
    LocalStorageService.cpp LocalStorageService.h
    StoreTrouble.cpp StoreTrouble.h
    LogService.cpp LogService.h
    NavigationService.h
    ServiceLocator.cpp ServiceLocator.h
)
