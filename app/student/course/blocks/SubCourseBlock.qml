pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// One sub-course of the course page, a row of `CourseController.subCourseRows`:
// its header row, its lectures while it is open and, once it is bought with
// attendance, the attendance block under them.
Column {
    id: block
    objectName: "subCourse" + index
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
    required property bool attendanceRow
    property bool open: false
    readonly property CourseBlock state: blockState
    // The same state for its lecture list (RecordListModel has no QML type of its own).
    readonly property var lists: blockState
    // The header was tapped; a lecture was tapped; a cart change ended.
    signal toggled()
    signal lectureChosen(int lectureIndex)
    signal refresh()

    CourseBlock {
        id: blockState
        kind: "subCourse"
        position: block.index
        open: block.open
        onRefresh: block.refresh()
    }

    Rectangle {
        objectName: "subCourseRow" + block.index
        width: block.width
        implicitWidth: block.w / 1.84
        implicitHeight: content.implicitHeight + block.w / 64
        color: Theme.background
        // The row's tap, under its own buttons; a button to the keyboard and screen readers.
        Tappable {
            anchors.fill: parent
            z: -1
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
                        Layout.fillWidth: true
                        text: block.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.text
                        font.family: block.titleArabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily
                        font.pixelSize: block.w / 81.1
                        font.weight: Font.Bold
                    }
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
                Layout.preferredWidth: block.w / 60
                Layout.preferredHeight: block.w / 60
                asset: block.open ? "assets/images/arrow_up_subcourse.svg" : "assets/images/arrow_down_subcourse.svg"
                vector: true
            }
        }
    }
    Rectangle {
        width: block.width
        height: 1
        color: Theme.cardBorder
        visible: block.open && lectures.count > 0
    }
    Repeater {
        id: lectures
        model: block.open ? block.lists.lectureList : null
        delegate: LectureItem {
            id: lecture
            objectName: "lecture" + block.index + "_" + index
            width: block.width
            rows: block.lists.lectureList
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
        visible: block.open && block.attendanceRow
    }
    Repeater {
        model: block.open && block.attendanceRow ? 1 : 0
        delegate: SubcourseServices {
            objectName: "subCourseServices" + block.index
            width: block.width
            position: block.index
            onRefresh: block.refresh()
        }
    }
}
