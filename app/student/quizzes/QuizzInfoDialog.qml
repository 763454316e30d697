pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// The quiz's help: over the whole window, a white card with "Help", "Watch Video"
// (when the question has a video) and "See Full Answer". A tap that no button
// takes leaves the dialog; Back or Escape leave it through the overlay's back step.
Item {
    id: dialog
    objectName: "quizzInfoDialog"
    property int dialogId: 0
    property bool showWatchVideo: false
    readonly property real w: AppShell.width
    width: w
    height: Window.height > 0 ? Window.height : 768

    MouseArea {
        objectName: "helpOutside"
        anchors.fill: parent
        onClicked: AppOverlay.act(dialog.dialogId, "escape")
    }

    // The soft shadow: rings of faint shade around the card.
    Repeater {
        model: 4
        Rectangle {
            required property int index
            anchors.centerIn: card
            width: card.width + (index + 1) * 6
            height: card.height + (index + 1) * 6
            radius: card.radius + (index + 1) * 3
            color: Theme.quizHelpShadow
        }
    }

    Rectangle {
        id: card
        objectName: "helpCard"
        anchors.centerIn: parent
        width: dialog.w / 3.2
        height: column.implicitHeight + dialog.w / 20
        radius: 30
        color: Theme.background

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - dialog.w / 20
            spacing: dialog.w / 80
            Label {
                objectName: "helpTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Translation.t("Help")
                font.bold: true
                font.pixelSize: dialog.w / 60
                color: Theme.text
            }
            AppButton {
                id: watchVideo
                objectName: "helpWatchVideo"
                visible: dialog.showWatchVideo
                width: parent.width
                height: dialog.w / 28
                label: Translation.t("Watch Video")
                labelWeight: Font.Bold
                labelSize: dialog.w / 90
                onClicked: AppOverlay.act(dialog.dialogId, "watch")
            }
            AppButton {
                id: fullAnswer
                objectName: "helpSeeFullAnswer"
                width: parent.width
                height: dialog.w / 28
                label: Translation.t("See Full Answer")
                labelWeight: Font.Bold
                labelSize: dialog.w / 90
                onClicked: AppOverlay.act(dialog.dialogId, "seeFullAnswer")
            }
        }
    }

    // Tab starts on the first button of the card.
    Component.onCompleted: (dialog.showWatchVideo ? watchVideo : fullAnswer).forceActiveFocus(Qt.TabFocusReason)
}
