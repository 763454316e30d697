import QtQuick
import QtQuick.Dialogs
import Pexa

// Answers ImagePicker with the system's file dialog, filtered by the request's kind.
Item {
    function open() { dialog.open() }
    FileDialog {
        id: dialog
        title: ImagePicker.title
        fileMode: ImagePicker.many ? FileDialog.OpenFiles : FileDialog.OpenFile
        nameFilters: ImagePicker.nameFilters
        onAccepted: ImagePicker.pickedMany(ImagePicker.many ? selectedFiles : [selectedFile])
        onRejected: ImagePicker.cancelled()
    }
    Connections {
        target: ImagePicker
        function onPickRequested() { dialog.open() }
    }
}
