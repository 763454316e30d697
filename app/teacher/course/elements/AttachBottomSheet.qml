import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The sheet that adds a video (kind 1), a note (2) or an other file (3) to a
// lecture: the live video's confirmation while the controller asks for it,
// otherwise the form. What the teacher typed and chose stays in the
// controller between openings.
Rectangle {
    id: sheet
    objectName: "attachBottomSheet"
    property int dialogId: 0
    property int elementKind: 1
    property int parentLectureId: 0

    readonly property real w: AppShell.width
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property ManagerInnerElementLectureController c: state.controller
    readonly property bool liveForm: elementKind === 1 && c.isLiveMode
    readonly property bool fileChosen: c.hasPickedFile && c.pickedFileName !== ""

    width: Constans.isLargeScreen ? Math.min(w * 0.5, 640) : w
    height: Math.min(content.implicitHeight + 48, windowHeight - 40)
    radius: 16
    color: Theme.background

    AttachBottomSheetState {
        id: state
        elementKind: sheet.elementKind
        parentLectureId: sheet.parentLectureId
        dialogId: sheet.dialogId
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: content
            width: parent.width
            implicitHeight: sheet.c.showLiveConfirm ? confirm.implicitHeight : form.implicitHeight

            ConfirmStreamingBackDrop {
                id: confirm
                width: parent.width
                visible: sheet.c.showLiveConfirm
                onConfirmed: state.confirmLive()
                onCancelled: state.cancelLive()
            }

            Column {
                id: form
                objectName: "attachForm"
                width: parent.width
                visible: !sheet.c.showLiveConfirm
                spacing: 16

                Item {
                    width: parent.width
                    height: Math.max(title.implicitHeight, liveSwitch.implicitHeight)
                    Label {
                        id: title
                        objectName: "attachTitle"
                        anchors.left: parent.left
                        anchors.right: sheet.elementKind === 1 ? liveRow.left : parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignLeft
                        text: state.title
                        font.pixelSize: 20
                        font.bold: true
                        color: Theme.text
                    }
                    Row {
                        id: liveRow
                        visible: sheet.elementKind === 1
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Label {
                            objectName: "liveStreamingLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: Translation.t("Live streaming")
                            font.pixelSize: 15
                            color: Theme.text
                        }
                        Switch {
                            id: liveSwitch
                            objectName: "liveSwitch"
                            Accessible.onPressAction: Press.click(liveSwitch)
                            Keys.onPressed: (event) => Press.key(liveSwitch, event)
                            Accessible.name: Translation.t("Live streaming")
                            checked: sheet.c.isLiveMode
                            onToggled: {
                                sheet.c.isLiveMode = checked
                                checked = Qt.binding(() => sheet.c.isLiveMode)
                            }
                            indicator: Rectangle {
                                implicitWidth: 44
                                implicitHeight: 24
                                x: liveSwitch.leftPadding
                                y: (liveSwitch.height - height) / 2
                                radius: height / 2
                                color: liveSwitch.checked ? Theme.elementLive : Theme.fieldBorder
                                Rectangle {
                                    width: 20
                                    height: 20
                                    radius: 10
                                    y: 2
                                    // The knob sits at the end of the reading direction when on.
                                    x: liveSwitch.checked !== liveSwitch.LayoutMirroring.enabled ? parent.width - width - 2 : 2
                                    color: Theme.background
                                }
                            }
                        }
                    }
                }

                ElementFileBox {
                    visible: !sheet.liveForm
                    width: parent.width
                    chosen: sheet.fileChosen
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
                    placeholderText: state.nameLabel
                    text: sheet.c.nameEnController
                    filled: sheet.c.nameEnFilled
                    onTextEdited: sheet.c.nameEnController = text
                }
                ElementField {
                    objectName: "nameArField"
                    width: parent.width
                    rightToLeft: true
                    placeholderText: state.arabicNameLabel
                    text: sheet.c.nameArController
                    filled: sheet.c.nameArFilled
                    onTextEdited: sheet.c.nameArController = text
                }
                ElementField {
                    objectName: "descriptionEnField"
                    visible: sheet.elementKind === 2
                    width: parent.width
                    placeholderText: Translation.t("Note Description")
                    text: sheet.c.descriptionEnController
                    filled: sheet.c.descriptionEnFilled
                    onTextEdited: sheet.c.descriptionEnController = text
                }
                ElementField {
                    objectName: "descriptionArField"
                    visible: sheet.elementKind === 2
                    width: parent.width
                    rightToLeft: true
                    placeholderText: Translation.t("Arabic note Description")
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
                    objectName: "attachSaveButton"
                    width: parent.width
                    height: 48
                    label: sheet.liveForm ? Translation.t("Start") : Translation.t("Save")
                    labelSize: 16
                    labelWeight: Font.Bold
                    backgroundColor: sheet.liveForm ? Theme.elementLive : Theme.brand
                    onClicked: state.save()
                }
            }
        }
    }
}
