pexa_app_sources(
    SOURCES
        Overlay.cpp Overlay.h
    QML
        AreYouSureExitBottomSheet.qml
        ConfirmCard.qml
        CustomDialog.qml
        DeleteConformation.qml
        DialogButton.qml
        HelpBottomSheet.qml
        ImagePickerHost.qml
        JoinedActiveClassWidget.qml
        LoadingOverlay.qml
        LoginDialogWidget.qml
        MessageBar.qml
        OverlayHost.qml
        WindowsDialog.qml
)
