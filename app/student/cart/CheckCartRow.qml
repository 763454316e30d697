import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// One add-on of a cart course: a check box, the name with its help, the "+"
// pill. An add-on that cannot change is grey and ignores taps; the box shows
// the cart's state until the reload after a change.
RowLayout {
    id: line
    readonly property real w: AppShell.width
    required property var addOn      // a map of cartrows::courseRow's "addOns"
    required property int addOnIndex
    required property int coursePosition
    required property CartPageState pageState

    width: parent ? parent.width : w
    spacing: w / 128
    CheckBox {
        id: box
        Accessible.onPressAction: Press.click(box)
        Keys.onPressed: (event) => Press.key(box, event)
        objectName: "addOnCheck"
        checkable: false
        checked: line.addOn.checked
        text: line.addOn.name
        display: AbstractButton.IconOnly
        contentItem: Item {}
        Accessible.name: line.addOn.name
        Accessible.checked: checked
        palette.highlight: line.addOn.changeable ? Theme.primary : Theme.fixedAddOn
        palette.text: line.addOn.changeable ? Theme.textDark : Theme.fixedAddOn
        onClicked: {
            if (line.addOn.changeable)
                line.pageState.setAddOn(line.coursePosition, line.addOnIndex, !line.addOn.checked)
        }
    }
    TitleWidget {
        Layout.fillWidth: true
        title: line.addOn.name
        fromCart: true
        fromHome: false
        subTitle: true
        withdes: true
        description: line.addOn.help
        textSize: line.w / 91
        canChange: line.addOn.changeable
    }
    CartPill {
        objectName: "addOnPill"
        text: line.addOn.pill
        chosen: line.addOn.orange
    }
}
