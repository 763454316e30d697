pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// One entry of the course page's "Services", a row of
// `CourseController.serviceRows`: its header row (none for the attendance
// options, which stand among the services) and its lectures while it is open.
Column {
    id: block
    readonly property real w: AppShell.width
    required property int index
    required property string title
    required property bool titleArabic
    required property bool locked
    required property var line
    required property bool countShown
    required property int count
    required property bool cartShown
    required property bool inCart
    required property string cartIcon
    required property bool arrowVisible
    required property bool attendanceOption
    required property bool lastService
    property bool open: false
    readonly property CourseBlock state: blockState
    // The same state for its lecture list (RecordListModel has no QML type of its own).
    readonly property var lists: blockState
    readonly property real corner: block.lastService && !block.open ? (Constans.isLargeScreen ? 19 : 20) : 0
    signal toggled()
    signal lectureChosen(int lectureIndex)
    signal refresh()

    CourseBlock {
        id: blockState
        kind: "service"
        position: block.index
        open: block.open
        onRefresh: block.refresh()
    }

    Item {
        objectName: "serviceRow" + block.index
        visible: !block.attendanceOption
        width: block.width
        implicitWidth: block.w / 1.84
        implicitHeight: content.implicitHeight + block.w / 64

        // Rounded at the bottom only: the square top half covers the upper corners.
        Rectangle {
            anchors.fill: parent
            radius: block.corner
            color: Theme.background
        }
        Rectangle {
            width: parent.width
            height: parent.height / 2
            color: Theme.background
        }
        Tappable {
            anchors.fill: parent
            text: block.title
            onClicked: block.toggled()
        }

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.leftMargin: block.w / 64
            anchors.rightMargin: block.w / 64
            spacing: block.w / 128

            ColumnLayout {
                Layout.fillWidth: true
                spacing: block.w / 256
                RowLayout {
                    spacing: block.w / 256
                    Layout.fillWidth: true
                    AppIcon {
                        objectName: "lockIcon"
                        visible: block.locked
                        Layout.preferredWidth: block.w / 85.3
                        Layout.preferredHeight: block.w / 85.3
                        asset: "assets/images/lockIcon.svg"
                        vector: true
                        tint: Theme.textDarkGrey
                    }
                    Label {
                        objectName: "titleText"
                        Layout.fillWidth: implicitWidth > block.w / 4
                        Layout.maximumWidth: block.w / 4
                        text: block.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.text
                        font.family: block.titleArabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily
                        font.pixelSize: block.w / 71.1
                        font.weight: Font.Bold
                    }
                    IconButton {
                        objectName: "helpButton"
                        Layout.preferredWidth: block.w / 90
                        Layout.preferredHeight: block.w / 90
                        text: Translation.t("Help")
                        asset: "assets/images/help.svg"
                        vector: true
                        tint: Theme.icon
                        onClicked: blockState.openHelp()
                    }
                    Item { Layout.fillWidth: true }
                }
                BlockPriceLine {
                    objectName: "priceLine"
                    line: block.line
                    textSize: block.w / 91.4
                }
            }
            Column {
                objectName: "lectureCount"
                visible: block.countShown
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: String(block.count)
                    color: Theme.blockCount
                    font.pixelSize: block.w / 91.4
                    font.weight: Font.Medium
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Translation.t("lectures")
                    color: Theme.blockCount
                    font.pixelSize: block.w / 106.6
                }
            }
            IconButton {
                objectName: "cartButton"
                visible: block.cartShown
                Layout.preferredWidth: block.w / 45.5
                Layout.preferredHeight: block.w / 45.5
                text: CoursePageRules.cartAction(block.inCart, block.title, "remove", "Add To Cart")
                asset: block.cartIcon
                vector: true
                tint: Theme.primary
                onClicked: blockState.tapCart()
            }
            Item {
                visible: !block.cartShown
                Layout.preferredWidth: block.w / 128
            }
            AppIcon {
                objectName: "arrow"
                opacity: block.arrowVisible ? 1 : 0
                Layout.preferredWidth: block.w / 60
                Layout.preferredHeight: block.w / 60
                asset: block.open ? "assets/images/arrow_up_subcourse.svg" : "assets/images/arrow_down_subcourse.svg"
                vector: true
            }
        }
    }
    Repeater {
        model: block.open ? block.lists.lectureList : null
        delegate: LectureItem {
            id: lecture
            width: block.width
            rows: block.lists.lectureList
            isService: true
            parentPosition: block.index
            onChanged: block.refresh()
            Tappable {
                anchors.fill: parent
                z: -1
                text: lecture.title
                onClicked: block.lectureChosen(lecture.index)
            }
        }
    }
    Rectangle {
        width: block.width
        height: 1
        color: Theme.cardBorder
        visible: !block.lastService && !block.attendanceOption
    }
}
