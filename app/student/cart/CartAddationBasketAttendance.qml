import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// One attendance option of a cart course with two or more: a round selector,
// the name, the help icon of the plain and golden options and the "+" pill.
// A tap removes the selected option or adds this one (CartPageState.tapOption).
ItemDelegate {
    id: line
    Accessible.onPressAction: Press.click(line)
    Keys.onPressed: (event) => Press.key(line, event)
    // Reached by Tab; a click leaves the focus where it is.
    focusPolicy: Qt.TabFocus
    readonly property real w: AppShell.width
    required property var option     // a map of cartrows::courseRow's "options"
    required property int coursePosition
    required property CartPageState pageState

    width: parent ? parent.width : w
    text: option.name
    Accessible.name: option.name
    Accessible.role: Accessible.RadioButton
    Accessible.checked: option.selected
    padding: w / 200
    background: null
    onClicked: pageState.tapOption(coursePosition, option.position)

    contentItem: RowLayout {
        spacing: line.w / 128
        Rectangle {
            objectName: "optionCircle"
            Layout.preferredWidth: line.w / 80
            Layout.preferredHeight: line.w / 80
            radius: width / 2
            color: Theme.background
            border.color: line.option.selected ? Theme.optionSelected : Theme.fieldBorder
            border.width: line.option.selected ? width / 4 : 1
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            text: line.option.name
            elide: Text.ElideRight
            font.family: AppShell.fontFor(line.option.name)
            font.pixelSize: line.w / 91
            color: Theme.textDark
        }
        IconButton {
            objectName: "optionHelp"
            visible: line.option.help !== ""
            Layout.preferredWidth: line.w / 90
            Layout.preferredHeight: line.w / 90
            text: Translation.t("Help")
            asset: "assets/images/help.svg"
            vector: true
            tint: Theme.icon
            onClicked: line.pageState.openHelp(line.option.help)
        }
        CartPill {
            objectName: "optionPill"
            text: line.option.pill
            chosen: line.option.chosen
        }
    }
}
