import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Home

// The edit sheet of one entered session: the editor over the row's values and
// Save, which writes them into that row and closes the sheet.
Rectangle {
    id: sheet
    objectName: "editSessionSheet"
    property int dialogId: 0
    property int rowIndex: 0
    property NewActiveCourseState form: null
    readonly property real w: AppShell.width
    width: Math.min(w * 0.6, 720)
    height: content.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: content
        x: 24
        y: 24
        width: sheet.width - 48
        spacing: 18
        SessionWedjet {
            width: parent.width
            form: sheet.form
            index: sheet.rowIndex + 1
            isEdit: true
        }
        AppButton {
            objectName: "editSessionSave"
            width: parent.width
            height: 52
            label: Translation.t("Save")
            labelSize: 18
            onClicked: sheet.form.editSaved(sheet.rowIndex)
        }
    }
}
