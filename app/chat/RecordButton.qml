pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// The voice-note button: a tap with no files picked plays the record sound and,
// 700 ms later, starts a recording or cancels the running one.
AbstractButton {
    id: button
    required property ChatController controller
    property real size: 44
    readonly property bool recording: controller.isRecording

    implicitWidth: size
    implicitHeight: size
    padding: 0
    focusPolicy: Qt.TabFocus
    text: recording ? Translation.t("Cancel recording") : Translation.t("Record a voice note")
    Accessible.name: text
    Accessible.onPressAction: controller.recordTapped()
    Keys.onReturnPressed: controller.recordTapped()
    Keys.onEnterPressed: controller.recordTapped()
    onClicked: controller.recordTapped()

    background: Rectangle {
        radius: width / 2
        color: button.down ? Qt.darker(Theme.chatBadge, 1.2) : Theme.chatBadge
        border.color: button.visualFocus ? Theme.chatPinned : "transparent"
        border.width: 2
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            width: button.size * 0.55
            height: width
            visible: !button.recording
            asset: "assets/images/ic_record.svg"
            vector: true
        }
        // The close mark while recording.
        Repeater {
            model: button.recording ? [45, -45] : []
            Rectangle {
                required property int modelData
                anchors.centerIn: parent
                width: button.size * 0.45
                height: 3
                radius: 1.5
                rotation: modelData
                color: Theme.textOnPrimary
            }
        }
    }
}
