pexa_feature(URI Pexa.Account SOURCES MyDrawerController.h MyDrawerController.cpp MyDrawerContact.cpp
    ProfileController.h ProfileController.cpp InitialSettingsState.h InitialSettingsState.cpp DrawerRules.h DrawerRules.cpp
    AccountRoutes.cpp AccountStartup.cpp PendingRoutes.cpp
    QML InitialSettings.qml SelectUnv.qml TextOverFlowWidget.qml DrawerPage.qml DrawerItem.qml)
