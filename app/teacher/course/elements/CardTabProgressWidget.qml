import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Course

// An upload on its way: waiting in the local queue ("Waiting"), or being
// processed by the server, with a bar filled to `progress` (0 to 1).
Rectangle {
    id: card
    property string title: ""
    property int kind: 0
    property real progress: 0

    readonly property real w: AppShell.width
    readonly property bool waiting: ElementCardRules.isWaiting(progress)
    readonly property real iconSize: w / 54
    readonly property real textSize: w / 88

    implicitHeight: w / 20
    radius: 8
    color: Theme.elementCard
    border.color: Theme.elementCardBorder

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10

        AppIcon {
            objectName: "progressKindIcon"
            visible: asset !== ""
            asset: ElementCardRules.progressKindIcon(card.kind)
            vector: true
            tint: Theme.elementKind
            Layout.preferredWidth: card.iconSize
            Layout.preferredHeight: card.iconSize
        }
        Label {
            objectName: "progressTitle"
            Layout.fillWidth: true
            text: card.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font.bold: true
            font.pixelSize: card.textSize
            font.family: AppShell.fontFor(text)
            color: Theme.elementName
        }
        Label {
            objectName: "progressWaiting"
            visible: card.waiting
            // The same word in every language.
            text: "Waiting"
            font.pixelSize: card.textSize
            font.family: AppShell.latinFontFamily
            color: Theme.elementFigure
        }
        Column {
            objectName: "progressBox"
            visible: !card.waiting
            spacing: 6
            Label {
                objectName: "progressWarning"
                width: bar.width
                horizontalAlignment: Text.AlignHCenter
                text: Translation.t("Please do not exit app")
                font.bold: true
                font.pixelSize: card.textSize * 0.9
                color: Theme.uploadWarning
            }
            Rectangle {
                id: bar
                objectName: "progressBar"
                width: card.w / 4
                height: 4
                radius: 2
                color: Theme.uploadTrack
                Rectangle {
                    objectName: "progressFill"
                    anchors.left: parent.left
                    width: parent.width * ElementCardRules.barFill(card.progress)
                    height: parent.height
                    radius: 2
                    color: Theme.uploadFill
                }
            }
        }
    }
}
