import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// An item's equation: "Add Equation" while it has none, else the "Equation"
// field (typable) with the sigma control; both open the formula sheet.
Item {
    id: control
    property string equation: ""
    // Names the controls for the screen reader and the tests.
    property string name: "equation"
    signal open()
    signal edited(string text)
    readonly property bool empty: equation === ""

    implicitHeight: empty ? add.height : field.implicitHeight

    Tappable {
        id: add
        objectName: control.name + "Add"
        visible: control.empty
        anchors.left: parent.left
        width: addRow.implicitWidth + 8
        height: 40
        text: Translation.t("Add Equation")
        onClicked: control.open()
        Row {
            id: addRow
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                asset: "assets/images/plus.svg"
                vector: true
                tint: Theme.link
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: add.text
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.link
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: add.activeFocus
            color: "transparent"
            radius: 6
            border.width: 2
            border.color: Theme.brand
        }
    }

    EquationField {
        id: field
        visible: !control.empty
        width: parent.width
        name: control.name
        equation: control.equation
        onEdited: (text) => control.edited(text)
        onOpen: control.open()
    }
}
