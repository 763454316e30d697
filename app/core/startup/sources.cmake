# The splash page with its start-up decision, and the update page.
pexa_app_sources(
    SOURCES SplashState.h SplashState.cpp StartupSteps.h StartupSteps.cpp InitialRoutes.cpp
    QML Splash.qml SplashAnimation.qml Versioning.qml RoutePlaceholder.qml
)
