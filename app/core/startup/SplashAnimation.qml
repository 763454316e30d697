import QtQuick

// The brand mark drawing itself in, played once.
Item {
    id: box

    Image {
        id: mark
        anchors.fill: parent
        source: "qrc:/assets/images/pexa_mark.svg"
        // It fades in from nothing: decoded off the first frame's way.
        asynchronous: true
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        opacity: 0
        scale: 0.6
        fillMode: Image.PreserveAspectFit
    }

    SequentialAnimation {
        running: true
        loops: 1
        ParallelAnimation {
            NumberAnimation { target: mark; property: "opacity"; to: 1; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { target: mark; property: "scale"; to: 1.1; duration: 700; easing.type: Easing.OutBack }
        }
        NumberAnimation { target: mark; property: "scale"; to: 1.0; duration: 300; easing.type: Easing.InOutQuad }
    }
}
