pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// One figure of a teacher page: the value (a placeholder while loading) over its label.
// Only the look shown is built: the placeholder, the plain value or the link.
Column {
    id: figure
    readonly property real w: AppShell.width
    property string value: ""
    property string label: ""
    property bool loading: false
    // The value is a link (underlined, in the link colour) that `opened` reports.
    property bool link: false
    property color linkColor: Theme.link
    property color labelColor: Theme.teacherFigureLabel
    signal opened()
    spacing: w / 320

    Item {
        width: parent.width
        height: figure.w / 40
        // One at a time; a Repeater of one, as a Loader may not make this file's components.
        Repeater {
            model: figure.loading ? 1 : 0
            AppLoading {
                objectName: "figureLoading"
                anchors.centerIn: parent
                width: figure.w / 20
                height: figure.w / 40 * 0.8
                radius: 8
            }
        }
        Repeater {
            model: !figure.loading && !figure.link ? 1 : 0
            Label {
                objectName: "figureValue"
                anchors.centerIn: parent
                text: figure.value
                font.weight: Font.Bold
                font.pixelSize: figure.w / 60
                color: Theme.text
            }
        }
        Repeater {
            model: !figure.loading && figure.link ? 1 : 0
            Tappable {
                objectName: "figureLink"
                anchors.centerIn: parent
                text: figure.label + " " + figure.value
                contentItem: Label {
                    objectName: "figureLinkValue"
                    text: figure.value
                    font.weight: Font.Bold
                    font.pixelSize: figure.w / 60
                    font.underline: true
                    color: figure.linkColor
                }
                onClicked: figure.opened()
            }
        }
    }
    Label {
        objectName: "figureLabel"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: figure.label
        font.pixelSize: figure.w / 100
        color: figure.labelColor
    }
}
