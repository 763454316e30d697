import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The attendance card of the sub-course page.
Tappable {
    id: card
    objectName: "attendanceCard"
    readonly property real w: AppShell.width
    readonly property CourseBlock block: state
    readonly property var view: state.view

    CourseBlock {
        id: state
        kind: "attendanceCard"
    }

    // Touch feedback only: the card itself does nothing.
    text: view.title ?? ""
    Accessible.name: text
    implicitWidth: w / 1.84
    implicitHeight: content.implicitHeight + w / 64
    padding: 0
    background: Rectangle {
        radius: card.w / 80
        color: card.pressed ? Theme.blockPill : Theme.background
        border.color: Theme.contentLine
    }
    contentItem: Item {}

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: card.w / 64
        anchors.rightMargin: card.w / 64
        spacing: card.w / 128
        ColumnLayout {
            Layout.fillWidth: true
            spacing: card.w / 256
            RowLayout {
                spacing: card.w / 128
                Label {
                    objectName: "attendanceTitle"
                    text: card.view.title ?? ""
                    maximumLineCount: 1
                    color: Theme.text
                    font.pixelSize: card.w / 81.1
                    font.weight: Font.Bold
                }
                Label {
                    objectName: "subscribedText"
                    visible: card.view.subscribed === true
                    text: Translation.t("Subscribed")
                    color: Theme.subscribed
                    font.pixelSize: card.w / 91.4
                    font.weight: Font.Bold
                }
            }
            Rectangle {
                objectName: "attendancePrice"
                visible: card.view.priceShown === true
                LayoutMirroring.enabled: false
                Layout.preferredWidth: priceText.implicitWidth + card.w / 64
                Layout.preferredHeight: priceText.implicitHeight + card.w / 256
                radius: height / 2
                color: Theme.pillChosenGround
                Label {
                    id: priceText
                    objectName: "pillText"
                    anchors.centerIn: parent
                    text: "\u200E" + (card.view.price ?? "")
                    color: Theme.primary
                    font.family: AppShell.latinFontFamily
                    font.pixelSize: card.w / 91.4
                    font.weight: Font.Bold
                }
            }
        }
        Item { Layout.fillWidth: true }
        IconButton {
            objectName: "cartButton"
            visible: card.view.cartShown === true
            Layout.preferredWidth: card.w / 45.5
            Layout.preferredHeight: card.w / 45.5
            text: CoursePageRules.cartAction(card.view.inCart === true, card.view.title, "remove", "Add To Cart")
            asset: card.view.cartIcon ?? ""
            vector: true
            tint: Theme.primary
            onClicked: state.tapCart()
        }
    }
}
