import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// One experience entry of the editing page: the institute's picture, its name
// and the start year, with the delete and edit controls at the row's end.
Item {
    id: row
    objectName: "experienceRow"
    required property var record
    required property int index
    property EditProfileTeacherState pageState: null
    readonly property real w: AppShell.width
    readonly property string name: Translation.name(record.name)
    readonly property real logoSize: Constans.isLargeScreen ? w / 20.8 : w / 12
    height: Math.max(logo.height, texts.implicitHeight, controls.height)

    AppImage {
        id: logo
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: row.logoSize
        height: row.logoSize
        radius: 6
        source: row.record.image || ""
    }
    Column {
        id: texts
        anchors.left: logo.right
        anchors.leftMargin: 12
        anchors.right: controls.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Label {
            objectName: "experienceName"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: row.name
            elide: Text.ElideRight
            font.pixelSize: Constans.isLargeScreen ? row.w / 90 : row.w / 28
            font.family: AppShell.fontFor(text)
            color: Theme.textDark
        }
        Label {
            objectName: "experienceYear"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: row.record.year === undefined || row.record.year === null ? "" : String(row.record.year)
            font.pixelSize: Constans.isLargeScreen ? row.w / 110 : row.w / 32
            font.family: AppShell.latinFontFamily
            color: Theme.muted
        }
    }
    Row {
        id: controls
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        IconButton {
            objectName: "deleteExperience"
            width: 36
            height: 36
            text: Translation.t("Delete") + " " + row.name
            asset: "assets/images/deletefile.svg"
            vector: true
            inset: 6
            onClicked: row.pageState.deleteExperience(row.index)
        }
        IconButton {
            objectName: "editExperience"
            width: 36
            height: 36
            text: Translation.t("Edit") + " " + row.name
            asset: "assets/images/editExp.svg"
            vector: true
            inset: 6
            onClicked: row.pageState.editExperience(row.index)
        }
    }
}
