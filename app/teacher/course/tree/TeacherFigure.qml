import QtQuick
import QtQuick.Controls
import Pexa

// One figure of a teacher page: the value (a placeholder while loading) over its label.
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
        AppLoading {
            objectName: "figureLoading"
            visible: figure.loading
            anchors.centerIn: parent
            width: figure.w / 20
            height: parent.height * 0.8
            radius: 8
        }
        Label {
            objectName: "figureValue"
            visible: !figure.loading && !figure.link
            anchors.centerIn: parent
            text: figure.value
            font.weight: Font.Bold
            font.pixelSize: figure.w / 60
            color: Theme.text
        }
        Tappable {
            objectName: "figureLink"
            visible: !figure.loading && figure.link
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
    Label {
        objectName: "figureLabel"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: figure.label
        font.pixelSize: figure.w / 100
        color: figure.labelColor
    }
}
