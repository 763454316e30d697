import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home

// One attendance option of the add-ons picker, a radio-like line: a tap
// chooses it, a tap on the chosen one clears the choice.
ItemDelegate {
    id: line
    readonly property real w: AppShell.width
    required property var addOn     // an entry of HomeController.attendances
    required property int position
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property bool chosen: home !== null && home.selectedAttendance === position
    readonly property string name: Translation.name(addOn.name)

    width: w / 1.69
    text: name
    Accessible.name: name
    Accessible.role: Accessible.RadioButton
    Accessible.checked: chosen
    padding: w / 200
    background: null
    onClicked: home?.onSelectAttendance(position)

    contentItem: RowLayout {
        spacing: line.w / 128
        Rectangle {
            objectName: "optionCircle"
            Layout.preferredWidth: line.w / 80
            Layout.preferredHeight: line.w / 80
            radius: width / 2
            color: Theme.background
            border.color: line.chosen ? Theme.optionSelected : Theme.fieldBorder
            border.width: line.chosen ? 4 : 1
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: line.name
            elide: Text.ElideRight
            font.family: AppShell.fontFor(line.name)
            font.pixelSize: line.w / 91
            color: Theme.textDark
        }
        IconButton {
            objectName: "optionHelp"
            visible: line.addOn.id === 0 || line.addOn.id === -1
            Layout.preferredWidth: line.w / 90
            Layout.preferredHeight: line.w / 90
            text: Translation.t("Help")
            asset: "assets/images/help.svg"
            vector: true
            tint: Theme.icon
            onClicked: AppOverlay.openDialog("WindowsDialog", { child: "HelpBottomSheet", childProperties: {
                title: "", content: true,
                body: Translation.t(line.addOn.id === -1 ? "goldenHelpInfoAttend" : "helpInfoAttend") } })
        }
        AddOnPill { text: "+" + (line.addOn.price ?? "") + " KD" }
    }
}
