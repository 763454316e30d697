import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// The pill with the day over the oldest message of that day.
Item {
    id: band
    property string day: ""
    readonly property real w: AppShell.width
    implicitHeight: pill.height + w / 200
    Rectangle {
        id: pill
        objectName: "dayPill"
        anchors.horizontalCenter: parent.horizontalCenter
        width: pillText.implicitWidth + band.w / 40
        height: pillText.implicitHeight + band.w / 200
        radius: height / 2
        color: Theme.chatDayPill
        Label {
            id: pillText
            anchors.centerIn: parent
            text: ChatRules.dayLabel(band.day)
            font.pixelSize: band.w / 110
            color: Theme.textDark
        }
    }
}
