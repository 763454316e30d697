# The REST client, its status handlers and the connectivity controller it refreshes.
pexa_app_sources(
    SOURCES
        ApiException.h
        NetworkService.cpp NetworkService.h
        RequestBodies.cpp RequestBodies.h
        SessionStatuses.cpp
        ../Controller/ConnectionManagerController.cpp ../Controller/ConnectionManagerController.h
)
# The account requests.
pexa_app_sources(SOURCES AuthService.cpp AuthService.h)
