import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The header row of one entry of the course page's "Services".
Item {
    id: row
    objectName: "serviceRow"
    readonly property real w: AppShell.width
    property int position: -1
    property bool isExpanded: false
    property bool isLastCollapsed: false
    readonly property CourseBlock block: state
    readonly property var view: state.view
    readonly property real corner: isLastCollapsed ? (Constans.isLargeScreen ? 19 : 20) : 0
    signal refresh()

    CourseBlock {
        id: state
        kind: "service"
        position: row.position
        open: row.isExpanded
        onRefresh: row.refresh()
    }

    implicitWidth: w / 1.84
    implicitHeight: content.implicitHeight + w / 64

    // Rounded at the bottom only: the square top half covers the upper corners.
    Rectangle {
        anchors.fill: parent
        radius: row.corner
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
        anchors.leftMargin: row.w / 64
        anchors.rightMargin: row.w / 64
        spacing: row.w / 128

        ColumnLayout {
            Layout.fillWidth: true
            spacing: row.w / 256
            RowLayout {
                spacing: row.w / 256
                Layout.fillWidth: true
                AppIcon {
                    objectName: "lockIcon"
                    visible: row.view.locked === true
                    Layout.preferredWidth: row.w / 85.3
                    Layout.preferredHeight: row.w / 85.3
                    asset: "assets/images/lockIcon.svg"
                    vector: true
                    tint: Theme.textDarkGrey
                }
                Label {
                    objectName: "titleText"
                    Layout.fillWidth: implicitWidth > row.w / 4
                    Layout.maximumWidth: row.w / 4
                    text: row.view.title ?? ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.text
                    font.family: row.view.titleArabic === true ? AppShell.arabicFontFamily : AppShell.latinFontFamily
                    font.pixelSize: row.w / 71.1
                    font.weight: Font.Bold
                }
                IconButton {
                    objectName: "helpButton"
                    Layout.preferredWidth: row.w / 90
                    Layout.preferredHeight: row.w / 90
                    text: Translation.t("Help")
                    asset: "assets/images/help.svg"
                    vector: true
                    tint: Theme.icon
                    onClicked: state.openHelp()
                }
                Item { Layout.fillWidth: true }
            }
            BlockPriceLine {
                objectName: "priceLine"
                line: row.view.line ?? ({})
                textSize: row.w / 91.4
            }
        }
        Column {
            objectName: "lectureCount"
            visible: row.view.countShown === true
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(row.view.count ?? 0)
                color: Theme.blockCount
                font.pixelSize: row.w / 91.4
                font.weight: Font.Medium
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Translation.t("lectures")
                color: Theme.blockCount
                font.pixelSize: row.w / 106.6
            }
        }
        IconButton {
            objectName: "cartButton"
            visible: row.view.cartShown === true
            Layout.preferredWidth: row.w / 45.5
            Layout.preferredHeight: row.w / 45.5
            text: CoursePageRules.cartAction(row.view.inCart === true, row.view.title, "remove", "Add To Cart")
            asset: row.view.cartIcon ?? ""
            vector: true
            tint: Theme.primary
            onClicked: state.tapCart()
        }
        Item {
            visible: row.view.cartShown !== true
            Layout.preferredWidth: row.w / 128
        }
        AppIcon {
            objectName: "arrow"
            opacity: row.view.arrowVisible === true ? 1 : 0
            Layout.preferredWidth: row.w / 60
            Layout.preferredHeight: row.w / 60
            asset: row.isExpanded ? "assets/images/arrow_up_subcourse.svg" : "assets/images/arrow_down_subcourse.svg"
            vector: true
        }
    }
}
