# The splash page's start-up decision and the update page.
pexa_app_sources(
    SOURCES SplashState.h SplashState.cpp InitialRoutes.cpp
    QML Versioning.qml RoutePlaceholder.qml
)
