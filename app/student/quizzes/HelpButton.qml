import QtQuick
import QtQuick.Controls
import Pexa

// The quiz page's help: a dark-blue circle with the question mark above "Help".
Tappable {
    id: button
    objectName: "helpButton"
    readonly property real w: AppShell.width
    text: Translation.t("Help")
    implicitWidth: w / 17
    implicitHeight: implicitWidth
    contentItem: Item {}
    background: Rectangle {
        radius: width / 2
        color: button.down ? Qt.darker(Theme.quizHelp, 1.15) : Theme.quizHelp
        border.color: button.visualFocus ? Theme.primary : "transparent"
        border.width: 2
        Column {
            anchors.centerIn: parent
            spacing: 0
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: button.width * 0.38
                height: width
                asset: "assets/images/question_mark.svg"
                vector: true
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: button.text
                color: Theme.textOnPrimary
                font.bold: true
                font.pixelSize: Math.max(11, button.w / 100)
            }
        }
    }
}
