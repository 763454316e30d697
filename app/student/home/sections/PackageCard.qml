import QtQuick
import Pexa

// Places the catalogue's package card (its own work) with the list's values.
Loader {
    id: holder
    property var data: ({})
    property int position: 0
    property bool fromHome: false
    readonly property real w: Window.width > 0 ? Window.width : 1280
    signal changed()
    width: item ? item.width : w / 6.4
    height: item ? item.height : w / 5.2
    source: "qrc:/qt/qml/Pexa/Student/Home/cards/HomePackageWidget.qml"
    onLoaded: {
        item.data = Qt.binding(function () { return holder.data })
        item.fromHome = holder.fromHome
        if (item.changed)
            item.changed.connect(holder.changed)
    }
}
