import QtQuick
import QtQuick.Controls
import Pexa

// One of our checkout animation files (JSON: mark, colour, duration, easing,
// scale from and to), drawn as its mark scaling in.
Item {
    id: view
    property string asset
    readonly property var spec: read(asset)
    implicitWidth: 50
    implicitHeight: 50

    function read(path) {
        if (path === "")
            return ({})
        const xhr = new XMLHttpRequest()
        xhr.open("GET", "qrc:/" + path, false)
        xhr.send()
        try {
            return JSON.parse(xhr.responseText)
        } catch (e) {
            return ({})
        }
    }

    Label {
        objectName: "animationMark"
        anchors.centerIn: parent
        text: view.spec.mark ?? "\u2714"
        color: view.spec.color ?? Theme.success
        font.pixelSize: view.width * 0.8
        scale: view.spec.to ?? 1
        NumberAnimation on scale {
            from: view.spec.from ?? 0
            to: view.spec.to ?? 1
            duration: view.spec.durationMs ?? 600
            easing.type: view.spec.easing === "OutElastic" ? Easing.OutElastic : Easing.OutBack
        }
    }
}
