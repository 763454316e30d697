pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pexa

// A lecture card while the favourites load: two lines and two icon rows.
Rectangle {
    id: view
    objectName: "lectureWidgetLoading"
    readonly property real w: AppShell.width
    width: w / 1.39
    implicitHeight: row.implicitHeight + w / 80
    radius: 12
    color: Theme.background
    border.color: Theme.catalogueCardBorder
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: view.w / 160
        ColumnLayout {
            spacing: view.w / 200
            AppLoading { Layout.preferredWidth: view.w / 5; Layout.preferredHeight: view.w / 80; radius: 6 }
            AppLoading { Layout.preferredWidth: view.w / 8; Layout.preferredHeight: view.w / 100; radius: 6 }
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            spacing: view.w / 200
            Repeater {
                model: ["assets/images/notesvg.svg", "assets/images/akar-icons_clock.svg"]
                delegate: RowLayout {
                    id: iconRow
                    required property string modelData
                    spacing: view.w / 320
                    AppIcon {
                        Layout.preferredWidth: view.w / 90
                        Layout.preferredHeight: view.w / 90
                        asset: iconRow.modelData
                        vector: true
                    }
                    AppLoading { Layout.preferredWidth: view.w / 10; Layout.preferredHeight: view.w / 60; radius: 6 }
                }
            }
        }
    }
}
