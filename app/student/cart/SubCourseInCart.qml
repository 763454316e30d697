import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// A sub-course of the cart: name and price line, its course, the attendance
// switch (code 6) when it has attendance, and its total.
CartRowCard {
    id: rowView
    objectName: "subCourseInCart"
    required property var row
    required property CartPageState pageState
    itemName: row.name
    onRemoveClicked: pageState.removeItem(row.id, 2)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            Label {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: rowView.row.name
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: rowView.w / 80
                font.family: AppShell.fontFor(text)
            }
            Label {
                objectName: "oldPrice"
                visible: rowView.row.discounted
                text: "\u200E" + rowView.row.oldPrice
                font.strikeout: true
                font.pixelSize: rowView.w / 100
                color: Theme.struckPrice
            }
            Label {
                visible: rowView.row.discounted
                text: "\u200E" + rowView.row.percent
                font.pixelSize: rowView.w / 100
                color: Theme.primary
            }
            CartPill { objectName: "subCoursePill"; text: rowView.row.pill }
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            width: parent.width
            text: rowView.row.courseName
            elide: Text.ElideRight
            font.pixelSize: rowView.w / 100
            font.family: AppShell.fontFor(text)
            color: Theme.muted
        }
        RowLayout {
            objectName: "attendanceLine"
            visible: rowView.row.hasAttendance
            width: parent.width
            CheckBox {
                id: attendanceCheck
                Accessible.onPressAction: Press.click(attendanceCheck)
                Keys.onPressed: (event) => Press.key(attendanceCheck, event)
                objectName: "attendanceCheck"
                checkable: false
                checked: rowView.row.attendanceChosen
                text: Translation.t("Attendance")
                display: AbstractButton.IconOnly
                contentItem: Item {}
                Accessible.name: text
                onClicked: rowView.pageState.setSubAttendance(rowView.row.id, !rowView.row.attendanceChosen)
            }
            TitleWidget {
                Layout.fillWidth: true
                title: "Attendance"
                subTitle: true
                fromCart: true
                fromHome: true
            }
            CartPill {
                objectName: "attendancePill"
                text: rowView.row.attendancePill
                chosen: rowView.row.attendanceChosen
            }
        }
        CartLine {}
        RowLayout {
            width: parent.width
            Label { text: Translation.t("price"); font.bold: true; font.pixelSize: rowView.w / 91 }
            Item { Layout.fillWidth: true }
            Label { text: "\u200E" + rowView.row.total; font.bold: true; font.pixelSize: rowView.w / 91 }
        }
    }
}
