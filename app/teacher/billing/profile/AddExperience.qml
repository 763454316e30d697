import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing
import Pexa.Teacher.Course

// The experience sheet: the institute (chosen from the institute list), the
// start year and Save, for a new entry or for the entry of `row`.
Rectangle {
    id: sheet
    objectName: "addExperienceSheet"
    property int dialogId: 0
    property int row: -1
    readonly property real w: AppShell.width
    readonly property ProfileTeacherController controller: experience.controller
    width: Math.min(w * 0.5, 640)
    height: content.implicitHeight + 48
    radius: 16
    color: Theme.background

    ExperienceSheetState {
        id: experience
        row: sheet.row
    }

    Column {
        id: content
        x: 24
        y: 24
        width: sheet.width - 48
        spacing: 18
        Label {
            objectName: "experienceTitle"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: Translation.t("New Experience")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textDark
        }
        CourseFormField {
            objectName: "instituteField"
            width: parent.width
            label: Translation.t("Institute Name")
            picker: true
            text: sheet.controller ? sheet.controller.instituteNameController : ""
            error: sheet.controller ? sheet.controller.instituteError : ""
            onTapped: experience.openInstitutes()
        }
        CourseFormField {
            objectName: "yearField"
            width: parent.width
            label: Translation.t(" Start year")
            text: sheet.controller ? sheet.controller.yearController : ""
            onEdited: (text) => sheet.controller.yearController = text
        }
        AppButton {
            objectName: "saveExperience"
            width: parent.width
            height: 52
            label: Translation.t("Save")
            labelSize: 18
            onClicked: experience.save()
        }
    }
}
