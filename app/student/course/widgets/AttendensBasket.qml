import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The attendance sheet of a sub-course: tick the attendance, then Confirm adds
// the sub-course and, when ticked, its attendance after it.
Rectangle {
    id: sheet
    objectName: "attendanceSheet"
    readonly property real w: AppShell.width
    property int dialogId: 0
    property alias sub: basket.sub
    property alias subDet: basket.subDet
    readonly property AttendanceSheet sheetState: basket
    signal refresh()

    AttendanceSheet {
        id: basket
        onRefresh: sheet.refresh()
    }

    width: w / 1.53
    height: Math.max(w / 5, column.implicitHeight + w / 32)
    radius: w / 64
    color: Theme.background

    ColumnLayout {
        id: column
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: sheet.w / 64
        spacing: sheet.w / 110
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: Translation.t("Choose Add-Ons")
                horizontalAlignment: Text.AlignHCenter
                font.weight: Font.Bold
                font.pixelSize: sheet.w / 64
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                color: Theme.textDark
            }
            IconButton {
                objectName: "closeSheet"
                Layout.preferredWidth: sheet.w / 70
                Layout.preferredHeight: sheet.w / 70
                text: Translation.t("Close")
                asset: "assets/images/close.svg"
                vector: true
                tint: Theme.textDark
                onClicked: AppOverlay.close(sheet.dialogId)
            }
        }
        Label {
            Layout.fillWidth: true
            text: Translation.t("You can choose the additions you want from here or from the basket")
            color: Theme.muted
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            font.pixelSize: sheet.w / 100
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: sheet.w / 128
            CheckBox {
                id: attendanceCheck
                Accessible.onPressAction: Press.click(attendanceCheck)
                Keys.onPressed: (event) => Press.key(attendanceCheck, event)
                objectName: "attendanceCheck"
                checked: basket.attendanceChecked
                text: Translation.t("Attendance")
                Accessible.name: text
                font.pixelSize: sheet.w / 91
                onClicked: basket.attendanceChecked = checked
            }
            IconButton {
                Layout.preferredWidth: sheet.w / 90
                Layout.preferredHeight: sheet.w / 90
                text: Translation.t("Help")
                asset: "assets/images/help.svg"
                vector: true
                tint: Theme.icon
                onClicked: AppOverlay.openDialog("WindowsDialog", { child: "HelpBottomSheet", childProperties: {
                    title: "", body: Translation.t("helpInfoAttend") } })
            }
            Item { Layout.fillWidth: true }
            AddOnPill { objectName: "attendancePrice"; text: basket.priceText }
        }
        AppButton {
            objectName: "confirmAttendance"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: sheet.w / 2.71
            Layout.preferredHeight: sheet.w / 25.6
            label: Translation.t("confirm")
            labelSize: sheet.w / 80
            backgroundColor: Theme.brand
            onClicked: basket.confirmTap()
        }
    }
}
