pragma ComponentBehavior: Bound
import QtQuick
import Pexa

// "My Subscriptions" while it loads; its header keeps working.
Column {
    id: view
    objectName: "homeSubscriptionsLoading"
    readonly property real w: AppShell.width
    width: parent ? parent.width : w
    HomeDivider {}
    Rectangle {
        width: parent.width
        height: column.height + view.w / 80
        color: Theme.background
        Column {
            id: column
            x: view.w / 80
            y: view.w / 160
            width: parent.width - 2 * x
            spacing: view.w / 160
            TitleWidget {
                width: parent.width
                title: "My Subscriptions"
                isSubscription: true
                description: "My Subscriptions"
                fromHome: true
            }
            Row {
                width: parent.width
                spacing: view.w / 100
                Repeater {
                    model: 7
                    delegate: AppLoading { width: view.w / 4.96; height: view.w / 15.2; radius: 4 }
                }
            }
        }
    }
}
