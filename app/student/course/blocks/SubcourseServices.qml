import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// "Sub-Course Services": the attendance of a bought sub-course, under its
// lectures while it is open.
Column {
    id: services
    objectName: "subCourseServices"
    readonly property real w: AppShell.width
    // The sub-course's place in the course's list.
    property int position: -1
    readonly property CourseBlock block: state
    readonly property var view: state.view
    signal refresh()

    CourseBlock {
        id: state
        kind: "subServices"
        position: services.position
        onRefresh: services.refresh()
    }

    width: w / 1.84
    spacing: w / 128
    topPadding: w / 128
    bottomPadding: w / 128

    Label {
        objectName: "servicesHeading"
        x: services.w / 64
        width: services.width - services.w / 32
        horizontalAlignment: Text.AlignLeft
        text: Translation.t("SubCourseServices")
        color: Theme.primary
        font.pixelSize: services.w / 80
        font.weight: Font.Bold
    }
    Rectangle {
        x: services.w / 64
        width: services.width - services.w / 32
        height: card.implicitHeight + services.w / 64
        radius: services.w / 100
        color: Theme.background
        border.color: Theme.contentLine
        RowLayout {
            id: card
            anchors.fill: parent
            anchors.leftMargin: services.w / 80
            anchors.rightMargin: services.w / 80
            ColumnLayout {
                Layout.fillWidth: true
                spacing: services.w / 256
                Label {
                    objectName: "attendanceWord"
                    text: Translation.t("attendance")
                    maximumLineCount: 1
                    color: Theme.text
                    font.pixelSize: services.w / 91.4
                    font.weight: Font.Bold
                }
                Rectangle {
                    objectName: "attendancePrice"
                    visible: services.view.priceShown === true
                    LayoutMirroring.enabled: false
                    Layout.preferredWidth: priceText.implicitWidth + services.w / 64
                    Layout.preferredHeight: priceText.implicitHeight + services.w / 256
                    radius: height / 2
                    color: Theme.pillChosenGround
                    Label {
                        id: priceText
                        objectName: "pillText"
                        anchors.centerIn: parent
                        text: "\u200E" + (services.view.price ?? "")
                        color: Theme.primary
                        font.family: AppShell.latinFontFamily
                        font.pixelSize: services.w / 91.4
                        font.weight: Font.Bold
                    }
                }
            }
            Item { Layout.fillWidth: true }
            IconButton {
                objectName: "cartButton"
                visible: services.view.cartShown === true
                Layout.preferredWidth: services.w / 65.3
                Layout.preferredHeight: services.w / 65.3
                text: CoursePageRules.cartAction(services.view.inCart === true, Translation.t("SubCourseServices"), "remove", "Add To Cart")
                asset: services.view.cartIcon ?? ""
                vector: true
                tint: Theme.primary
                onClicked: state.tapCart()
            }
        }
    }
}
