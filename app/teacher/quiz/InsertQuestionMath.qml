import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// The formula sheet: the field with the math keyboard, the preview of what
// KaTeX last read and "Insert", which hands the TeX to the opener's equation
// input. The formula is the opener's and stays with it when the sheet goes.
// As high as the window on small screens, two thirds of the window's width
// on large ones; the content scrolls above the keyboard.
Rectangle {
    id: sheet
    objectName: "insertMathSheet"
    property int dialogId: 0
    property MathField mathController
    property QtObject equationController
    property string equationProperty: "text"
    readonly property bool large: Constans.isLargeScreen
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768

    width: large ? Math.min(AppShell.width * 0.7, 960) : AppShell.width
    height: large ? Math.min(AppShell.width * 2 / 3, windowHeight - 40) : windowHeight
    radius: large ? 16 : 0
    color: Theme.background

    InsertQuestionMathState {
        id: state
        mathController: sheet.mathController
        equationController: sheet.equationController
        equationProperty: sheet.equationProperty
        dialogId: sheet.dialogId
    }

    Flickable {
        id: content
        anchors.top: parent.top
        anchors.bottom: keyboard.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 20
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: content.width
            spacing: 12

            Label {
                objectName: "insertMathTitle"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: "Insert Math "
                font.pixelSize: 18
                font.weight: Font.Bold
                color: Theme.textDark
            }
            MathFieldBox {
                id: field
                objectName: "mathField"
                width: parent.width
                field: sheet.mathController
            }
            Label {
                objectName: "insertMathPreviewLabel"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: "Preview : "
                font.pixelSize: 16
                color: Theme.textDark
            }
            MathView {
                objectName: "mathPreview"
                width: parent.width
                tex: state.previewTex
                color: Theme.text
                pixelSize: 26
            }
            AppButton {
                objectName: "insertMathButton"
                width: parent.width
                height: 48
                label: Translation.t("Insert")
                labelWeight: Font.Bold
                labelSize: 17
                backgroundColor: Theme.brand
                labelColor: Theme.textOnPrimary
                onClicked: state.insert()
            }
        }
    }

    MathKeyboard {
        id: keyboard
        anchors.bottom: parent.bottom
        anchors.bottomMargin: sheet.large ? 12 : 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - (sheet.large ? 24 : 0)
        radius: sheet.large ? 12 : 0
        field: sheet.mathController
    }

    // The field has the focus from the start, so the keyboard of the machine types into it too.
    Component.onCompleted: field.forceActiveFocus()
}
