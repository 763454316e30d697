import QtQuick
import QtQuick.Controls
import Pexa

// One student registered with a friends coupon; faded unless still in the group.
Item {
    id: row
    objectName: "studentWithPhoto"
    property var student: ({})
    readonly property bool faded: student.is_withdrawn !== 0
    readonly property bool withdrawn: student.is_withdrawn === 1
    readonly property string name: (student.first_name ?? "") + " " + (student.last_name ?? "")
    height: 64
    Accessible.name: name
    Accessible.role: Accessible.ListItem

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        AppImage {
            width: 48
            height: 48
            radius: 24
            source: row.student.image ?? ""
        }
        Label {
            objectName: "studentName"
            anchors.verticalCenter: parent.verticalCenter
            text: row.name
            font.pixelSize: 16
            color: Theme.textDark
            font.family: AppShell.fontFor(row.name)
        }
    }
    Label {
        objectName: "withdrawnLabel"
        visible: row.withdrawn
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: Translation.t("withdrawn")
        color: Theme.failure
        font.pixelSize: 14
    }
    // The white veil over a student who is not (or no longer) in the group.
    Rectangle {
        objectName: "studentVeil"
        anchors.fill: parent
        visible: row.faded
        color: Theme.translucentWhite
    }
}
