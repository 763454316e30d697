pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Subscriptions

// The courses a friends' coupon keeps locked, and the way to pay the rest.
Rectangle {
    id: sheet
    objectName: "lockedCoursesSheet"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800
    property int dialogId: 0
    readonly property SubscriptionsController subscriptions: Registry.find("SubscriptionsController") as SubscriptionsController
    readonly property var locked: subscriptions ? subscriptions.lockedCourses : ({})
    readonly property var courses: locked.courses || []

    width: w / 2.4
    height: Math.min(h * 0.85, column.implicitHeight + w / 32)
    radius: w / 64
    color: Theme.background

    ColumnLayout {
        id: column
        x: sheet.w / 64
        y: sheet.w / 64
        width: sheet.width - 2 * x
        height: sheet.height - 2 * y
        spacing: sheet.w / 120
        Label {
            objectName: "lockedTitle"
            Layout.fillWidth: true
            text: Translation.t("locked")
            font.weight: Font.Bold
            font.pixelSize: sheet.w / 70
            color: Theme.textDark
        }
        Label {
            Layout.fillWidth: true
            text: Translation.t("These courses are locked until the specified number of friends' coupon have been completed. You may leave the friends' group and complete the payment without the coupon to unlock these courses")
            wrapMode: Text.WordWrap
            opacity: 0.6
            font.pixelSize: sheet.w / 110
            color: Theme.textDark
        }
        ListView {
            objectName: "lockedCourses"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            clip: true
            spacing: sheet.w / 160
            model: sheet.courses
            interactive: contentHeight > height
            delegate: LockedCourseItem {
                required property var modelData
                width: ListView.view.width
                course: modelData
            }
        }
        AppButton {
            objectName: "completePayment"
            Layout.fillWidth: true
            Layout.preferredHeight: sheet.w / 30
            label: Translation.t("Complete payment ")
            labelSize: sheet.w / 95
            onClicked: sheet.subscriptions?.completeLockedPayment()
        }
    }
}
