import QtQuick

// Places the catalogue's package card (its own work) with the list's values.
Loader {
    id: holder
    property var data: ({})
    property int position: 0
    property bool fromHome: false
    readonly property real w: Window.width > 0 ? Window.width : 1280
    width: w / 6.4
    height: w / 5.2
    Component.onCompleted: setSource("qrc:/qt/qml/Pexa/Student/Home/cards/HomePackageWidget.qml",
                                     { data: holder.data, fromHome: holder.fromHome })
}
