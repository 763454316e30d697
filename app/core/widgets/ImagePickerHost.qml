import QtQuick
import QtQuick.Dialogs
import Pexa

// Answers ImagePicker with the system's file dialog, one image file.
Item {
    function open() { dialog.open() }
    FileDialog {
        id: dialog
        title: Translation.t("Choose image")
        fileMode: FileDialog.OpenFile
        nameFilters: [Translation.t("Images") + " (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.PNG *.JPG *.JPEG)"]
        onAccepted: ImagePicker.picked(selectedFile)
        onRejected: ImagePicker.cancelled()
    }
    Connections {
        target: ImagePicker
        function onPickRequested() { dialog.open() }
    }
}
