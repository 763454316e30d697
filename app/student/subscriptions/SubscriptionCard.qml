pragma ComponentBehavior: Bound

import QtQuick
import Pexa
import Pexa.Student.Subscriptions

// One entry of a subscriptions tab with its sheet button at the starting corner.
Item {
    id: holder
    property var entry: ({})
    property int tab: 0 // 0 courses, 1 sub-courses, 2 services, 3 lectures
    implicitHeight: 116

    function openSheet() {
        const subs = Registry.find("SubscriptionsController") as SubscriptionsController
        if (!subs)
            return
        const values = subs.sheetValues(tab, entry)
        values.itemName = Translation.name(entry.name)
        AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/Student/Subscriptions/SubscriptionBottomSheet",
            childProperties: values
        })
    }

    // Both cards are built in place: a bound component cannot be given to a Loader.
    SearchCourse {
        anchors.fill: parent
        visible: holder.tab === 0
        course: holder.tab === 0 ? holder.entry : ({})
        isLocked: holder.entry.is_locked === 1
        isBlocked: holder.entry.is_blocked === 1
        fromSubscription: true
        fromSearch: false
    }
    SubCourseLectureWidget {
        anchors.fill: parent
        visible: holder.tab !== 0
        entry: holder.tab !== 0 ? holder.entry : ({})
        fromSubscription: true
        fromSearch: false
        isLecture: holder.tab === 3
    }
    IconButton {
        objectName: "subscriptionMore"
        text: Translation.t("Subscription")
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 10
        width: 24
        height: 24
        asset: "assets/images/ellipsis.svg"
        vector: true
        onClicked: holder.openSheet()
    }
}
