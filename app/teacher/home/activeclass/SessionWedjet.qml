import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Home

// The session editor: the day, start and end times and the room of the session
// being entered. Made outside the edit sheet it starts at now; Delete drops the
// last row (not shown inside the sheet, where it would drop another row).
Column {
    id: editor
    objectName: "sessionEditor"
    required property NewActiveCourseState form
    property int index: 0
    property bool isEdit: false
    readonly property ActiveClassController controller: form.controller
    signal changed()
    spacing: 12

    Component.onCompleted: form.editorMade(isEdit)

    Item {
        width: editor.width
        height: Math.max(editorTitle.implicitHeight, deleteButton.height)
        Label {
            id: editorTitle
            objectName: "sessionEditorTitle"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: Translation.t("Session") + "  (" + editor.index + ")"
            font.pixelSize: 17
            font.weight: Font.Bold
            color: Theme.textDark
        }
        Tappable {
            id: deleteButton
            objectName: "sessionEditorDelete"
            visible: !editor.isEdit
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: deleteRow.implicitWidth + 12
            height: 36
            text: Translation.t("Delete")
            onClicked: {
                editor.form.deleteInEditor()
                editor.changed()
            }
            Row {
                id: deleteRow
                anchors.centerIn: parent
                spacing: 6
                AppIcon {
                    width: 20
                    height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/images/deletefile.svg"
                    vector: true
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Translation.t("Delete")
                    color: Theme.error
                    font.pixelSize: 15
                }
            }
        }
    }

    SessionBox {
        objectName: "sessionDate"
        width: editor.width
        placeholder: Translation.t("Start Date")
        value: editor.form.editorDay
        onClicked: wheels.openAt(editor.form.wheelsDate())
    }
    Row {
        width: editor.width
        spacing: 12
        SessionBox {
            objectName: "sessionStart"
            width: (editor.width - 12) / 2
            placeholder: Translation.t("Start Time")
            value: editor.form.startText
            onClicked: {
                const at = editor.form.pickerTime(true)
                startPicker.openAt(at.hour, at.minute)
            }
        }
        SessionBox {
            objectName: "sessionEnd"
            width: (editor.width - 12) / 2
            placeholder: Translation.t("End Time")
            value: editor.form.endText
            onClicked: {
                const at = editor.form.pickerTime(false)
                endPicker.openAt(at.hour, at.minute)
            }
        }
    }
    SessionBox {
        objectName: "sessionRoom"
        width: editor.width
        leftToRight: false
        placeholder: Translation.t("Room Number")
        value: editor.form.roomText
        onClicked: editor.form.tapRoom()
    }

    DateWheels {
        id: wheels
        // Each move is written at once; OK writes the shown day again.
        onMoved: (year, month, day) => editor.form.dateMoved(year, month, day)
        onPicked: (year, month, day) => editor.form.dateMoved(year, month, day)
    }
    QuarterTimePicker {
        id: startPicker
        objectName: "startTimePicker"
        label: Translation.t("Start Time")
        onPicked: (hour24, minute) => editor.form.startPicked(hour24, minute)
    }
    QuarterTimePicker {
        id: endPicker
        objectName: "endTimePicker"
        label: Translation.t("End Time")
        onPicked: (hour24, minute) => editor.form.endPicked(hour24, minute)
    }
}
