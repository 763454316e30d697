pragma Singleton
import QtQuick

QtObject {
    readonly property color primary: "#F88B25"
    readonly property color secondary: Qt.rgba(0, 0x73 / 255, 0xFA / 255, 0.8)
    readonly property color error: "#B00020"
    readonly property color background: "#FFFFFF"
    readonly property color text: "#000000"
    readonly property color primaryText: "#FFFFFF"
    readonly property color hint: "#666666"
    readonly property color tabSelected: "#435DA5"
    readonly property color tabUnselected: "#333534"
    readonly property color splash: "#1D377F"
}
