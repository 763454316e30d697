import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// "Sub-Course Services": the attendance of a bought sub-course, under its
// lectures while it is open.
Column {
    id: block
    objectName: "subCourseServices"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    // The sub-course's place in the course's list.
    property int position: -1
    readonly property CourseBlock block: state
    readonly property var view: state.view
    signal refresh()

    CourseBlock {
        id: state
        kind: "subServices"
        position: block.position
        onRefresh: block.refresh()
    }

    width: w / 1.84
    spacing: w / 128
    topPadding: w / 128
    bottomPadding: w / 128

    Label {
        objectName: "servicesHeading"
        x: block.w / 64
        text: Translation.t("SubCourseServices")
        color: Theme.primary
        font.family: Constans.getFont()
        font.pixelSize: block.w / 80
        font.weight: Font.Bold
    }
    Rectangle {
        x: block.w / 64
        width: block.width - block.w / 32
        height: card.implicitHeight + block.w / 64
        radius: block.w / 100
        color: Theme.background
        border.color: Theme.blockLine
        RowLayout {
            id: card
            anchors.fill: parent
            anchors.leftMargin: block.w / 80
            anchors.rightMargin: block.w / 80
            ColumnLayout {
                Layout.fillWidth: true
                spacing: block.w / 256
                Label {
                    objectName: "attendanceWord"
                    text: Translation.t("attendance")
                    maximumLineCount: 1
                    color: Theme.text
                    font.family: Constans.getFont()
                    font.pixelSize: block.w / 91.4
                    font.weight: Font.Bold
                }
                Rectangle {
                    objectName: "attendancePrice"
                    visible: block.view.priceShown === true
                    LayoutMirroring.enabled: false
                    Layout.preferredWidth: priceText.implicitWidth + block.w / 64
                    Layout.preferredHeight: priceText.implicitHeight + block.w / 256
                    radius: height / 2
                    color: Theme.pillChosenGround
                    Label {
                        id: priceText
                        objectName: "pillText"
                        anchors.centerIn: parent
                        text: "\u200E" + (block.view.price ?? "")
                        color: Theme.primary
                        font.family: "Nunito"
                        font.pixelSize: block.w / 91.4
                        font.weight: Font.Bold
                    }
                }
            }
            IconButton {
                objectName: "cartButton"
                visible: block.view.cartShown === true
                Layout.preferredWidth: block.w / 65.3
                Layout.preferredHeight: block.w / 65.3
                text: Translation.t(block.view.inCart === true ? "remove" : "Add To Cart")
                asset: block.view.cartIcon ?? ""
                vector: true
                tint: Theme.primary
                onClicked: state.tapCart()
            }
        }
    }
}
