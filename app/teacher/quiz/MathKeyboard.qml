pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// The on-screen keyboard of a formula: variables, digits, operators,
// structures, a few Greek letters and the editing keys, in rows of eleven
// units, left to right in both languages. A key does not take the focus from
// the field when tapped; keys the physical keyboard sends while a key has
// the focus go to the field as well.
Rectangle {
    id: keyboard
    objectName: "mathKeyboard"
    property MathField field
    readonly property real unit: width / 11
    readonly property real keyHeight: Math.max(36, Math.min(44, unit * 0.7))

    // act: what the key does; tex: a symbol's TeX; name: what a screen reader says
    // (translated; a letter or digit is its own name); span: its width in units.
    readonly property var rows: [
        [
            {label: "w", tex: "w"}, {label: "x", tex: "x"}, {label: "y", tex: "y"}, {label: "z", tex: "z"},
            {label: "a", tex: "a"}, {label: "b", tex: "b"}, {label: "c", tex: "c"}, {label: "d", tex: "d"},
            {label: "e", tex: "e"}, {label: "g", tex: "g"}, {label: "k", tex: "k"}
        ],
        [
            {label: "7", tex: "7"}, {label: "8", tex: "8"}, {label: "9", tex: "9"},
            {label: "+", tex: "+", name: "Plus"}, {label: "\u2212", tex: "-", name: "Minus"},
            {label: "\u00D7", tex: "\\times", name: "Times"}, {label: "\u00F7", tex: "\\div", name: "Divided by"},
            {label: "( )", act: "parentheses", name: "Parentheses"},
            {label: "\u03C0", tex: "\\pi", name: "Pi"}, {label: "\u03B1", tex: "\\alpha", name: "Alpha"},
            {label: "\u03B2", tex: "\\beta", name: "Beta"}
        ],
        [
            {label: "4", tex: "4"}, {label: "5", tex: "5"}, {label: "6", tex: "6"},
            {label: "=", tex: "=", name: "Equals"}, {label: "<", tex: "<", name: "Less than"},
            {label: ">", tex: ">", name: "Greater than"}, {label: "\u2264", tex: "\\le", name: "Less than or equal to"},
            {label: "\u2265", tex: "\\ge", name: "Greater than or equal to"},
            {label: "\u00B1", tex: "\\pm", name: "Plus or minus"}, {label: "\u03B8", tex: "\\theta", name: "Theta"},
            {label: "\u03BB", tex: "\\lambda", name: "Lambda"}
        ],
        [
            {label: "1", tex: "1"}, {label: "2", tex: "2"}, {label: "3", tex: "3"},
            {label: "\u25A1/\u25A1", act: "fraction", name: "Fraction"},
            {label: "x\u207F", act: "power", name: "Power"}, {label: "x\u2099", act: "subscript", name: "Subscript"},
            {label: "\u221A", act: "squareRoot", name: "Square root"}, {label: "\u207F\u221A", act: "root", name: "Root"},
            {label: "\u03BC", tex: "\\mu", name: "Mu"}, {label: "\u03C3", tex: "\\sigma", name: "Sigma"},
            {label: "\u0394", tex: "\\Delta", name: "Delta"}
        ],
        [
            {label: "0", tex: "0"}, {label: ".", tex: ".", name: "Point"},
            {label: "\u2190", act: "left", name: "Move left"}, {label: "\u2192", act: "right", name: "Move right"},
            {label: "\u232B", act: "delete", name: "Delete", span: 2},
            {label: Translation.t("Clear"), act: "clear", name: "Clear", span: 2},
            {label: "\u21B5", act: "submit", name: "Submit", span: 3, strong: true}
        ]
    ]

    function press(key) {
        if (!field)
            return
        switch (key.act) {
        case "parentheses": field.insertParentheses(); break
        case "fraction": field.insertFraction(); break
        case "power": field.insertPower(); break
        case "subscript": field.insertSubscript(); break
        case "squareRoot": field.insertSquareRoot(); break
        case "root": field.insertRoot(); break
        case "left": field.moveLeft(); break
        case "right": field.moveRight(); break
        case "delete": field.deleteBackward(); break
        case "clear": field.clear(); break
        case "submit": field.submit(); break
        default: field.insertSymbol(key.tex)
        }
    }

    color: Theme.mathKeyboard
    implicitHeight: column.implicitHeight + 16
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Keys.onPressed: (event) => { if (keyboard.field && keyboard.field.keyPressed(event.key, event.text)) event.accepted = true }

    Column {
        id: column
        x: 4
        y: 8
        width: parent.width - 8
        spacing: 6
        Repeater {
            model: keyboard.rows
            delegate: Row {
                id: keyRow
                required property var modelData
                spacing: 0
                Repeater {
                    model: keyRow.modelData
                    delegate: Tappable {
                        id: key
                        required property var modelData
                        objectName: "mathKey_" + (modelData.act || modelData.tex)
                        width: (column.width / 11) * (modelData.span || 1)
                        height: keyboard.keyHeight
                        // A tap leaves the focus in the field; Tab still reaches the key.
                        focusPolicy: Qt.TabFocus
                        text: modelData.name ? Translation.t(modelData.name) : modelData.label
                        onClicked: keyboard.press(modelData)
                        contentItem: Item {
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: 3
                                radius: 6
                                color: key.modelData.strong ? Theme.brand
                                       : key.down ? Theme.mathKeyPressed : Theme.background
                                border.color: key.activeFocus ? Theme.brand : Theme.mathKeyBorder
                                border.width: key.activeFocus ? 2 : 1
                            }
                            Text {
                                anchors.centerIn: parent
                                text: key.modelData.label
                                color: key.modelData.strong ? Theme.textOnPrimary : Theme.textDark
                                font.family: key.modelData.name === "Clear" ? AppShell.fontFamily : AppShell.latinFontFamily
                                font.pixelSize: Math.min(22, keyboard.keyHeight * 0.45)
                            }
                        }
                    }
                }
            }
        }
    }
}
