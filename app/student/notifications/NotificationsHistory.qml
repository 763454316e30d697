pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Notifications

// The notifications the server keeps for the user, new ones first.
Item {
    id: page
    objectName: "notificationsPage"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800
    property bool fromHomeTeacher: false
    property NoificationController controller: null
    readonly property var record: controller ? controller.notifications : ({})
    readonly property var newList: record["new"] || []
    readonly property var recentList: record.recent || []
    readonly property bool loading: controller === null || controller.loading

    Component.onCompleted: {
        controller = Registry.find("NoificationController") as NoificationController
        const args = Router.arguments
        fromHomeTeacher = args["fromHomeTeacher"] === true
    }
    // The load starts after the first frame, with the placeholder up.
    Timer {
        interval: 0
        running: true
        onTriggered: page.controller?.open()
    }

    function openSheet(message) {
        AppOverlay.openDialog("WindowsDialog", {
            child: "qrc:/qt/qml/Pexa/Student/Notifications/NotificationBottomSheet",
            childProperties: { message: message } })
    }

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: Translation.t("Notifications")
        fromHomeTeacher: page.fromHomeTeacher
    }

    NotificationsLoading {
        objectName: "notificationsLoading"
        anchors.top: appbar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: page.loading
    }

    NoItemsWidget {
        objectName: "notificationsEmpty"
        anchors.top: appbar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !page.loading && page.newList.length === 0 && page.recentList.length === 0
        image: "assets/images/noNotification.png"
        title: Translation.t("No Notifications Yet")
        message: ""
        hideButton: true
    }

    Rectangle {
        visible: !page.loading && (page.newList.length > 0 || page.recentList.length > 0)
        anchors.top: appbar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: page.w / 64
        radius: 12
        color: Theme.background

        Flickable {
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: column.height
            clip: true
            Column {
                id: column
                width: parent.width
                spacing: 12
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    objectName: "newTitle"
                    visible: page.newList.length > 0
                    text: Translation.t("NewNotification")
                    font.bold: true
                    font.pixelSize: 18
                    color: Theme.text
                }
                Repeater {
                    model: page.newList
                    delegate: NotificationsWidget {
                        required property var modelData
                        width: column.width
                        date: modelData.date || ""
                        message: modelData.message || ""
                        from: modelData.from || ""
                        image: modelData.image || ""
                        controller: page.controller
                        onOpenSheet: (text) => page.openSheet(text)
                    }
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    objectName: "recentTitle"
                    visible: page.recentList.length > 0
                    text: Translation.t("RecentNotification")
                    font.bold: true
                    font.pixelSize: 18
                    color: Theme.text
                }
                Repeater {
                    model: page.recentList
                    delegate: NotificationsWidget {
                        required property var modelData
                        width: column.width
                        date: modelData.date || ""
                        message: modelData.message || ""
                        from: modelData.from || ""
                        image: modelData.image || ""
                        controller: page.controller
                        onOpenSheet: (text) => page.openSheet(text)
                    }
                }
            }
        }
    }
}
