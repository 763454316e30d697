pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home
import Pexa.Student.Catalogue

// The countdown badge of a package: days, hours and minutes left.
Rectangle {
    id: badge
    objectName: "packageDuration"
    readonly property real w: AppShell.width
    // Seconds left; 0 when the countdown has not started.
    property int duration: 0
    property bool fromHome: false
    readonly property var parts: PackageCardRules.badgeParts(duration)

    width: w / 9.84
    height: grid.implicitHeight + w / 320
    radius: 4
    color: Theme.countdownBadge
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Column {
        id: grid
        anchors.centerIn: parent
        width: parent.width
        Row {
            objectName: "badgeNumbers"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: badge.w / 400
            Repeater {
                model: [badge.parts[0], ":", badge.parts[1], ":", badge.parts[2]]
                delegate: Label {
                    required property string modelData
                    text: modelData
                    color: Theme.textOnPrimary
                    font.weight: Font.Bold
                    font.pixelSize: badge.w / 110
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: badge.w / 130
            Repeater {
                model: ["Day", "Hr", "Min"]
                delegate: Label {
                    required property string modelData
                    text: Translation.t(modelData)
                    color: Theme.textOnPrimary
                    font.weight: Font.Bold
                    font.pixelSize: badge.w / 160
                }
            }
        }
    }
}
