import QtQuick
import Pexa

// A full-window layer with its child centred over a shade of the page: the
// child sits on a white card with an edge and a close control at its top
// corner. A tap that no control of the child takes closes it, unless keepOpen
// (which also leaves out the close control: the child's own buttons end it).
Item {
    id: frame
    property int dialogId: 0
    property bool keepOpen: false
    property string childSource   // a view of core/widgets, by name
    property var childProperties: ({})
    property Component child      // or a component given by a page

    Rectangle {
        objectName: "dialogBackdrop"
        anchors.fill: parent
        color: Theme.backdrop
    }

    MouseArea {
        objectName: "outsideTapArea"
        anchors.fill: parent
        onClicked: AppOverlay.tapOutside(frame.dialogId)
    }

    // The card: the child's own background, when it has one, covers it but for the edge.
    Rectangle {
        objectName: "dialogCard"
        visible: loader.item !== null && loader.width < frame.width && loader.height < frame.height
        anchors.centerIn: loader
        width: loader.width + 2
        height: loader.height + 2
        radius: 12
        color: Theme.background
        border.color: Theme.dialogEdge
        border.width: 1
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

    IconButton {
        objectName: "dialogClose"
        visible: !frame.keepOpen && loader.item !== null
        width: 32
        height: 32
        // Just outside the card's top corner at the end of the reading direction, inside the window.
        x: {
            const end = AppShell.rightToLeft ? loader.x - width - 6 : loader.x + loader.width + 6
            return Math.max(4, Math.min(frame.width - width - 4, end))
        }
        y: Math.max(4, loader.y - height - 6)
        text: Translation.t("Close the window")
        asset: "assets/images/close.svg"
        vector: true
        tint: Theme.textOnPrimary
        inset: 6
        background: Rectangle { radius: width / 2; color: Theme.controlsScrim }
        onClicked: AppOverlay.close(frame.dialogId)
    }
}
