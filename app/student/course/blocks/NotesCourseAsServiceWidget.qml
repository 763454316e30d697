import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The paper notes' header: title and total, the count of several notes, one
// cart button for all of them, and the arrow of the block's own open state.
Item {
    id: header
    objectName: "notesHeader"
    readonly property real w: AppShell.width
    // The block shows its notes (the course state's notes opacity is 1).
    property bool expansion: false
    readonly property CourseBlock block: state
    readonly property var view: state.view
    readonly property real corner: Constans.isLargeScreen ? 19 : 20
    // The cart button; the course page's default puts all notes in or out.
    signal cart()
    onCart: state.tapNotesCart()

    CourseBlock {
        id: state
        kind: "notes"
        open: header.expansion
    }

    implicitWidth: w / 1.84
    implicitHeight: content.implicitHeight + w / 64

    Rectangle {
        anchors.fill: parent
        radius: header.corner
        color: Theme.background
    }
    Rectangle {
        width: parent.width
        height: parent.height / 2
        color: Theme.background
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: header.w / 64
        anchors.rightMargin: header.w / 64
        spacing: header.w / 128
        ColumnLayout {
            Layout.fillWidth: true
            spacing: header.w / 256
            Label {
                objectName: "notesTitle"
                Layout.fillWidth: true
                text: Translation.t("paper notes")
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.text
                font.pixelSize: header.w / 71.1
                font.weight: Font.Bold
            }
            Rectangle {
                LayoutMirroring.enabled: false
                Layout.preferredWidth: total.implicitWidth + header.w / 64
                Layout.preferredHeight: total.implicitHeight + header.w / 256
                radius: 25
                color: Theme.blockPill
                Label {
                    id: total
                    objectName: "notesTotal"
                    anchors.centerIn: parent
                    text: "\u200E" + (header.view.total ?? "")
                    color: Theme.text
                    font.family: AppShell.latinFontFamily
                    font.pixelSize: header.w / 91.4
                    font.weight: Font.Bold
                    font.letterSpacing: AppShell.language === "ar" ? 0 : 0.28
                }
            }
        }
        Column {
            objectName: "notesCount"
            visible: header.view.countShown === true
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(header.view.count ?? 0)
                color: Theme.blockCount
                font.pixelSize: header.w / 91.4
                font.weight: Font.Medium
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Translation.t("Notes")
                color: Theme.blockCount
                font.pixelSize: header.w / 106.6
            }
        }
        IconButton {
            objectName: "cartButton"
            visible: header.view.cartShown === true
            Layout.preferredWidth: header.view.allInCart === true ? header.w / 56.5 : header.w / 45.5
            Layout.preferredHeight: Layout.preferredWidth
            text: CoursePageRules.cartAction(header.view.allInCart === true, Translation.t("Notes"), "remove", "Add To Cart")
            asset: header.view.cartIcon ?? ""
            vector: true
            tint: Theme.primary
            onClicked: header.cart()
        }
        Item {
            visible: header.view.cartShown !== true
            Layout.preferredWidth: header.w / 128
        }
        AppIcon {
            objectName: "arrow"
            opacity: header.view.arrowVisible === true ? 1 : 0
            Layout.preferredWidth: header.w / 60
            Layout.preferredHeight: header.w / 60
            asset: header.view.arrowUp === true ? "assets/images/arrow_up_subcourse.svg"
                                                : "assets/images/arrow_down_subcourse.svg"
            vector: true
        }
    }
}
