pexa_app_sources(
    SOURCES
        Controller/AppController.cpp Controller/AppController.h
        Controller/DeepLinkingController.h
        constatns/Constans.cpp constatns/Constans.h
        constatns/Enums.h
        constatns/Name.cpp constatns/Name.h
        constatns/Settings.cpp constatns/Settings.h
        entry/AppEntry.cpp entry/AppEntry.h entry/PexaEntry.h
        entry/AppShell.cpp entry/AppShell.h entry/RootControllers.cpp
        router/RouteNames.h
        router/RouteTable.cpp router/RouteTable.h
        router/Router.cpp router/Router.h
        router/CoreRoutes.cpp
        services/CredentialStore.cpp services/CredentialStore.h
        services/KeyValueStore.cpp services/KeyValueStore.h
        services/LocalStorageService.cpp services/LocalStorageService.h
        services/LogService.cpp services/LogService.h
        services/NavigationService.h
        services/ServiceLocator.cpp services/ServiceLocator.h
        services/ServiceRegistration.cpp services/ServiceRegistration.h
        state/Controller.h state/ControllerRegistry.cpp state/ControllerRegistry.h state/Property.h
        utils/Language.cpp utils/Language.h
        utils/Translation.cpp utils/Translation.h
        utils/Validator.cpp utils/Validator.h
        utils/WindowManager.cpp utils/WindowManager.h
    QML
        MyApp.qml
        Theme.qml
        pages/Initial/Splash.qml
        pages/Initial/SplashAnimation.qml
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Theme.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
