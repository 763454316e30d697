import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// One attendance option of the add-ons picker, a radio-like line: a tap
// chooses it, a tap on the chosen one clears the choice.
ItemDelegate {
    id: line
    Accessible.onPressAction: Press.click(line)
    Keys.onPressed: (event) => Press.key(line, event)
    // Reached by Tab; a click leaves the focus where it is.
    focusPolicy: Qt.TabFocus
    readonly property real w: AppShell.width
    // A row of the picker's attendanceList: the roles it shows.
    required property int index
    required property var name
    required property var price
    required property bool chosen
    // The list model the row is in: the option's id ("id" names the object in
    // QML) is read from the row once, a row with another id is a new row.
    property var rows: null
    readonly property int optionId: rows && index >= 0 ? rows.get(index).id ?? 0 : 0
    // A tap: the picker chooses this option, or clears it when it was chosen.
    signal chosenTapped()
    readonly property string optionName: Translation.name(name)

    width: w / 1.69
    text: optionName
    Accessible.name: optionName
    Accessible.role: Accessible.RadioButton
    Accessible.checked: chosen
    padding: w / 200
    background: null
    onClicked: line.chosenTapped()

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
            text: line.optionName
            elide: Text.ElideRight
            font.family: AppShell.fontFor(line.optionName)
            font.pixelSize: line.w / 91
            color: Theme.textDark
        }
        IconButton {
            objectName: "optionHelp"
            visible: line.optionId === 0 || line.optionId === -1
            Layout.preferredWidth: line.w / 90
            Layout.preferredHeight: line.w / 90
            text: Translation.t("Help")
            asset: "assets/images/help.svg"
            vector: true
            tint: Theme.icon
            onClicked: AppOverlay.openDialog("WindowsDialog", { child: "HelpBottomSheet", childProperties: {
                title: "", content: true,
                body: Translation.t(line.optionId === -1 ? "goldenHelpInfoAttend" : "helpInfoAttend") } })
        }
        AddOnPill { text: "+" + (line.price ?? "") + " KD" }
    }
}
