import QtQuick
import Pexa
import Pexa.Student.Subscriptions

// The sheet button of a subscriptions row, at the row's starting corner: the
// sheet of the row's record as it is when tapped.
IconButton {
    id: more
    // The list model the row is in, and the row.
    property var rows: null
    property int row: -1
    property int tab: 0 // 0 courses, 1 sub-courses, 2 services, 3 lectures

    function openSheet() {
        const subs = Registry.find("SubscriptionsController") as SubscriptionsController
        if (!subs || !rows || row < 0)
            return
        const entry = rows.get(row)
        const values = subs.sheetValues(tab, entry)
        values.itemName = Translation.name(entry.name)
        AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/Student/Subscriptions/SubscriptionBottomSheet",
            childProperties: values
        })
    }

    objectName: "subscriptionMore"
    text: Translation.t("Subscription")
    anchors.left: parent.left
    anchors.top: parent.top
    anchors.margins: 10
    width: 24
    height: 24
    asset: "assets/images/ellipsis.svg"
    vector: true
    onClicked: openSheet()
}
