import QtQuick
import Pexa

// One history entry while loading: three bars, short, long and medium.
Rectangle {
    width: parent ? parent.width : 600
    height: 96
    radius: 12
    color: Theme.background
    border.color: Theme.cardBorder
    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10
        AppLoading { width: parent.width * 0.25; height: 14 }
        AppLoading { width: parent.width * 0.8; height: 14 }
        AppLoading { width: parent.width * 0.5; height: 14 }
    }
}
