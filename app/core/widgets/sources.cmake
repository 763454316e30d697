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
# Qt 6.4's compiled bindings crash in these views (seen in the views test):
# they run interpreted.
foreach(f AreYouSureExitBottomSheet ConfirmCard CustomDialog DeleteConformation DialogButton
        JoinedActiveClassWidget LoadingOverlay LoginDialogWidget MessageBar OverlayHost WindowsDialog)
    set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/${f}.qml PROPERTIES QT_QML_SKIP_CACHEGEN TRUE)
endforeach()
