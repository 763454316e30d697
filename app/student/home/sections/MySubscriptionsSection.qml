pragma ComponentBehavior: Bound
import QtQuick
import Pexa
import Pexa.Student.Home

// "My Subscriptions": a placeholder while the home loads, then a row of cards.
Column {
    id: section
    // The home's subscription rows (a RecordList).
    property var subscriptions: null
    property bool homeLoading: true
    readonly property real w: AppShell.width
    objectName: "mySubscriptions"
    visible: homeLoading || (subscriptions !== null && subscriptions.count > 0)
    spacing: 0
    HomeSubscriptionsLoading {
        objectName: "subscriptionsLoading"
        visible: section.homeLoading
        width: section.width
    }
    HomeDivider { visible: !section.homeLoading }
    Rectangle {
        visible: !section.homeLoading
        x: section.w / 80
        width: section.width - 2 * x
        height: visible ? inner.height + section.w / 160 : 0
        radius: 6
        color: Theme.background
        Column {
            id: inner
            x: section.w / 160
            width: parent.width - 2 * x
            spacing: section.w / 200
            TitleWidget {
                width: parent.width
                title: "My Subscriptions"
                description: "My Subscriptions"
                fromHome: true
                isSubscription: true
            }
            ListView {
                objectName: "subscriptionRow"
                width: parent.width
                height: section.w / 15.2
                orientation: ListView.Horizontal
                spacing: section.w / 100
                clip: true
                model: section.subscriptions
                delegate: HomeSubscriptionWidget {
                    required property var record
                    subscription: record
                }
            }
        }
    }
}
