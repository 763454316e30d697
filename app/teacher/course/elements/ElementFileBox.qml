import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Pexa

// The file box of the element sheets with the size and extension hints under
// it: the chosen file with its remove icon, or the box that opens the dialog.
Column {
    id: box
    property bool chosen: false
    property string fileName
    property string uploadText
    property string sizeHint
    property string extensionHint
    signal removeRequested()
    signal pickRequested()
    spacing: 16

    // The chosen file, or the box that opens the dialog.
    Tappable {
        id: fileBox
        objectName: box.chosen ? "removeFileBox" : "uploadBox"
        width: parent.width
        height: 96
        text: box.chosen ? Translation.t("remove") + " " + box.fileName : box.uploadText
        onClicked: box.chosen ? box.removeRequested() : box.pickRequested()

        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: box.chosen ? Theme.attachedFileFrame : Theme.brand
                strokeWidth: 1.5
                strokeStyle: ShapePath.DashLine
                dashPattern: [3, 3]
                fillColor: "transparent"
                startX: 0; startY: 0
                PathLine { x: fileBox.width; y: 0 }
                PathLine { x: fileBox.width; y: fileBox.height }
                PathLine { x: 0; y: fileBox.height }
                PathLine { x: 0; y: 0 }
            }
        }
        Column {
            visible: !box.chosen
            anchors.centerIn: parent
            spacing: 6
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                asset: "assets/images/attach.svg"
                vector: true
            }
            Label {
                objectName: "uploadText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: box.uploadText
                font.pixelSize: 15
                color: Theme.brand
            }
        }
        Item {
            visible: box.chosen
            anchors.fill: parent
            anchors.margins: 16
            Label {
                objectName: "pickedFileName"
                anchors.left: parent.left
                anchors.right: deleteIcon.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                text: box.fileName
                font.family: AppShell.fontFor(text)
                font.pixelSize: 15
                color: Theme.hint
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppIcon {
                id: deleteIcon
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                asset: "assets/images/deletefile.svg"
                vector: true
            }
        }
    }

    Item {
        width: parent.width
        height: sizeLabel.implicitHeight
        Label {
            id: sizeLabel
            objectName: "sizeHint"
            anchors.left: parent.left
            text: box.sizeHint
            font.pixelSize: 13
            color: Theme.hint
        }
        Label {
            objectName: "extensionHint"
            anchors.right: parent.right
            text: box.extensionHint
            font.pixelSize: 13
            color: Theme.hint
        }
    }
}
