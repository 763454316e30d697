import QtQuick
import QtQuick.Layouts
import Pexa

// A teacher card while the favourites load: picture, two lines, a button box.
Rectangle {
    id: view
    objectName: "teacherWidetLoading"
    readonly property real w: AppShell.width
    readonly property bool large: Constans.isLargeWidth(w)
    implicitHeight: row.implicitHeight + w / 80
    radius: 12
    color: Theme.background
    border.color: Theme.catalogueCardBorder
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: view.w / 160
        spacing: view.w / 120
        AppLoading {
            Layout.preferredWidth: view.w / 15.8
            Layout.preferredHeight: view.w / 17.29
            radius: view.large ? 25 : 20
        }
        ColumnLayout {
            spacing: view.w / 200
            AppLoading { Layout.preferredWidth: view.w / 7; Layout.preferredHeight: view.w / 80; radius: 6 }
            AppLoading { Layout.preferredWidth: view.w / 10; Layout.preferredHeight: view.w / 100; radius: 6 }
        }
        Item { Layout.fillWidth: true }
        AppLoading { Layout.preferredWidth: view.w / 8.64; Layout.preferredHeight: view.w / 35.5; radius: 10 }
    }
}
