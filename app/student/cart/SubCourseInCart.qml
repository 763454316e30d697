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
    required property int itemId
    required property string title
    required property string courseTitle
    required property bool discounted
    required property string oldPrice
    required property string percent
    required property string pill
    required property bool hasAttendance
    required property bool attendanceChosen
    required property string attendancePill
    required property string totalText
    required property CartPageState pageState
    itemName: title
    onRemoveClicked: pageState.removeItem(itemId, 2)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            Label {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: rowView.title
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: rowView.w / 80
                font.family: AppShell.fontFor(text)
            }
            Label {
                objectName: "oldPrice"
                visible: rowView.discounted
                text: "\u200E" + rowView.oldPrice
                font.strikeout: true
                font.pixelSize: rowView.w / 100
                color: Theme.struckPrice
            }
            Label {
                visible: rowView.discounted
                text: "\u200E" + rowView.percent
                font.pixelSize: rowView.w / 100
                color: Theme.primary
            }
            CartPill { objectName: "subCoursePill"; text: rowView.pill }
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            width: parent.width
            text: rowView.courseTitle
            elide: Text.ElideRight
            font.pixelSize: rowView.w / 100
            font.family: AppShell.fontFor(text)
            color: Theme.muted
        }
        RowLayout {
            objectName: "attendanceLine"
            visible: rowView.hasAttendance
            width: parent.width
            CheckBox {
                id: attendanceCheck
                Accessible.onPressAction: Press.click(attendanceCheck)
                Keys.onPressed: (event) => Press.key(attendanceCheck, event)
                objectName: "attendanceCheck"
                checkable: false
                checked: rowView.attendanceChosen
                text: Translation.t("Attendance")
                display: AbstractButton.IconOnly
                contentItem: Item {}
                Accessible.name: text
                onClicked: rowView.pageState.setSubAttendance(rowView.itemId, !rowView.attendanceChosen)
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
                text: rowView.attendancePill
                chosen: rowView.attendanceChosen
            }
        }
        CartLine {}
        RowLayout {
            width: parent.width
            Label { text: Translation.t("price"); font.bold: true; font.pixelSize: rowView.w / 91 }
            Item { Layout.fillWidth: true }
            Label { text: "\u200E" + rowView.totalText; font.bold: true; font.pixelSize: rowView.w / 91 }
        }
    }
}
