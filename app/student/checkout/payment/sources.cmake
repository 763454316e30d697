pexa_feature(URI Pexa.Student.Checkout
    SOURCES InstallmentsPageState.h InstallmentsPageState.cpp InstallmentsRoutes.cpp
    QML InstallmentsPage.qml InstallmentItem.qml InstallmentsBottomSheet.qml InstallmentsRow.qml)
