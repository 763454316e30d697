pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// The subscriptions page while it loads: four tabs over rows of boxes.
Rectangle {
    id: view
    objectName: "subscriptionsLoading"
    readonly property real w: AppShell.width
    color: Theme.background
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        TabBar {
            id: tabs
            Layout.fillWidth: true
            enabled: false
            Repeater {
                model: ["Courses", "Sub-Courses", "Services", "lectures"]
                delegate: TabButton {
                    id: tab
                    Accessible.onPressAction: Press.click(tab)
                    Keys.onPressed: (event) => Press.key(tab, event)
                    required property string modelData
                    text: Translation.t(modelData)
                    font.pixelSize: view.w / 71.1
                }
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            clip: true
            Repeater {
                model: 4
                delegate: Column {
                    spacing: view.w / 100
                    Repeater {
                        model: 10
                        delegate: AppLoading {
                            width: view.width - 32
                            height: view.w / 15
                            radius: Constans.isLargeWidth(view.w) ? 25 : 20
                        }
                    }
                }
            }
        }
    }
}
