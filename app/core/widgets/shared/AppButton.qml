import QtQuick
import QtQuick.Controls
import Pexa

// A raised button of exactly width × height; the label, or the given child, in the middle.
Tappable {
    id: button
    readonly property real w: AppShell.width
    property string label: ""
    property color backgroundColor: Theme.brand
    property color borderColor: "transparent"
    property color labelColor: Theme.textOnPrimary
    property int labelWeight: Font.Normal
    property real labelSize: Constans.isLargeScreen ? w / 34 : w / 23
    property real radius: 10
    property Component child: null
    // A picture before the label (none when empty), iconSize high, 10 apart.
    property string iconSource: ""
    property real iconSize: height / 2
    // A direction-dependent picture (an arrow) is mirrored in a right-to-left page.
    property bool iconMirrorInRtl: false
    signal pressedAction()

    // The label is the button's text, which the accessibility layer reads; a
    // button with a child view names itself through `text` or Accessible.name.
    text: label
    Accessible.name: text
    implicitWidth: w
    padding: 0
    contentItem: Item {
        Loader {
            anchors.centerIn: parent
            sourceComponent: button.child
            active: button.child !== null
        }
        Row {
            anchors.centerIn: parent
            visible: button.child === null
            spacing: 10
            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconSource !== ""
                source: button.iconSource
                mirror: button.iconMirrorInRtl && AppShell.rightToLeft
                width: button.iconSize
                height: width
                sourceSize.width: width
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: button.labelColor
                font.pixelSize: button.labelSize
                font.weight: button.labelWeight
            }
        }
    }
    background: Rectangle {
        radius: button.radius
        color: button.down ? Qt.darker(button.backgroundColor, 1.15) : button.backgroundColor
        border.color: button.borderColor
        border.width: 1
    }
    onClicked: pressedAction()
}
