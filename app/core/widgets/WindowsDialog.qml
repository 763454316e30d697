import QtQuick
import Pexa

// A transparent full-window page with its child centred; a tap that no
// control of the child takes closes it, unless keepOpen.
Item {
    id: frame
    property int dialogId: 0
    property bool keepOpen: false
    property string childSource   // a view of core/widgets, by name
    property var childProperties: ({})
    property Component child      // or a component given by a page

    MouseArea {
        objectName: "outsideTapArea"
        anchors.fill: parent
        onClicked: AppOverlay.tapOutside(frame.dialogId)
    }

    Loader {
        id: loader
        anchors.centerIn: parent
        sourceComponent: frame.child
        Component.onCompleted: {
            if (frame.childSource !== "") {
                const props = Object.assign({}, frame.childProperties)
                props.dialogId = frame.dialogId
                // Callers name the child with or without its ".qml".
                const source = frame.childSource.endsWith(".qml") ? frame.childSource : frame.childSource + ".qml"
                setSource(Qt.resolvedUrl(source), props)
            }
        }
        // Taps on the child's own background do not count as outside.
        MouseArea { anchors.fill: parent; z: -1 }
    }
}
