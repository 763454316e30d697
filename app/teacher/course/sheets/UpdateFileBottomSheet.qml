import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The sheet that edits a lecture's video (kind 1), note (2) or other file (3):
// the file box, the two names, a note's descriptions and can-share mark, "Save".
Rectangle {
    id: sheet
    objectName: "updateFileBottomSheet"
    property int dialogId: 0
    property int elementKind: 1
    property int parentLectureId: 0
    property int elementId: 0
    property string elementFileUrl: ""

    readonly property real w: AppShell.width
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property ManagerInnerElementLectureController c: state.controller

    width: Constans.isLargeScreen ? Math.min(w * 0.5, 640) : w
    height: Math.min(form.implicitHeight + 48, windowHeight - 40)
    radius: 30
    color: Theme.background

    UpdateFileBottomSheetState {
        id: state
        elementKind: sheet.elementKind
        parentLectureId: sheet.parentLectureId
        dialogId: sheet.dialogId
        elementId: sheet.elementId
        elementFileUrl: sheet.elementFileUrl
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            objectName: "updateForm"
            width: parent.width
            spacing: 16

            Label {
                objectName: "updateTitle"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: state.editTitle
                font.pixelSize: 20
                font.bold: true
                color: Theme.text
            }
            ElementFileBox {
                width: parent.width
                chosen: sheet.c.hasPickedFile
                fileName: sheet.c.pickedFileName
                uploadText: state.uploadText
                sizeHint: state.sizeHint
                extensionHint: state.extensionHint
                onRemoveRequested: sheet.c.removeFile()
                onPickRequested: state.pick()
            }
            ElementField {
                objectName: "nameEnField"
                width: parent.width
                placeholderText: Translation.t(" Name")
                text: sheet.c.nameEnController
                filled: sheet.c.nameEnFilled
                onTextEdited: sheet.c.nameEnController = text
            }
            ElementField {
                objectName: "nameArField"
                width: parent.width
                rightToLeft: true
                placeholderText: Translation.t("Arabic name")
                text: sheet.c.nameArController
                filled: sheet.c.nameArFilled
                onTextEdited: sheet.c.nameArController = text
            }
            ElementField {
                objectName: "descriptionEnField"
                visible: sheet.elementKind === 2
                width: parent.width
                placeholderText: Translation.t("Description")
                text: sheet.c.descriptionEnController
                filled: sheet.c.descriptionEnFilled
                onTextEdited: sheet.c.descriptionEnController = text
            }
            ElementField {
                objectName: "descriptionArField"
                visible: sheet.elementKind === 2
                width: parent.width
                rightToLeft: true
                placeholderText: Translation.t("Arabic description")
                text: sheet.c.descriptionArController
                filled: sheet.c.descriptionArFilled
                onTextEdited: sheet.c.descriptionArController = text
            }
            CheckBox {
                id: canShare
                objectName: "canShareBox"
                Accessible.onPressAction: Press.click(canShare)
                Keys.onPressed: (event) => Press.key(canShare, event)
                visible: sheet.elementKind === 2
                width: parent.width
                font.pixelSize: 15
                text: Translation.t("Can Share")
                checked: sheet.c.shareAllowed
                onToggled: {
                    sheet.c.shareAllowed = checked
                    checked = Qt.binding(() => sheet.c.shareAllowed)
                }
            }
            AppButton {
                objectName: "updateSaveButton"
                width: parent.width
                height: 48
                label: Translation.t("Save")
                labelSize: 16
                labelWeight: Font.Bold
                backgroundColor: Theme.brand
                onClicked: state.save()
            }
        }
    }
}
