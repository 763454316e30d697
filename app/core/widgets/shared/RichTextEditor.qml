pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// A framed rich-text box under its toolbar, as tall as the window's height / 4.5 unless given.
// `document` holds the content (set before the editor is built, it shows first)
// and carries out the toolbar's actions.
Column {
    id: editor
    property RichTextDocument document: null
    // Names the box for the screen reader (the field's label).
    property string label: ""
    readonly property alias area: area
    readonly property real w: AppShell.width
    property real boxHeight: (editor.Window.height > 0 ? editor.Window.height : 768) / 4.5
    spacing: 0

    Binding {
        target: editor.document
        when: editor.document !== null
        property: "textDocument"
        value: area.textDocument
    }
    Binding {
        target: editor.document
        when: editor.document !== null
        property: "cursorPosition"
        value: area.cursorPosition
    }
    Binding {
        target: editor.document
        when: editor.document !== null
        property: "selectionStart"
        value: area.selectionStart
    }
    Binding {
        target: editor.document
        when: editor.document !== null
        property: "selectionEnd"
        value: area.selectionEnd
    }

    component ToolText: Tappable {
        id: tool
        property string mark: ""
        property bool on: false
        property bool underlined: false
        property bool struck: false
        property bool slanted: false
        property bool heavy: false
        property string asset: ""
        // A direction-dependent picture (indent, outdent) turns in a right-to-left page.
        property bool mirror: false
        implicitWidth: Math.max(32, (tool.asset !== "" ? 20 : metrics.advanceWidth) + 12)
        implicitHeight: 32
        TextMetrics {
            id: metrics
            text: tool.mark
            font.pixelSize: 15
            font.bold: tool.heavy
        }
        focusPolicy: Qt.StrongFocus
        background: Rectangle {
            radius: 6
            color: tool.on ? Theme.editorMarkOn : "transparent"
            border.width: tool.activeFocus ? 2 : 0
            border.color: Theme.brand
        }
        contentItem: Item {
            implicitWidth: tool.asset !== "" ? 20 : metrics.advanceWidth
            implicitHeight: 20
            AppIcon {
                anchors.centerIn: parent
                visible: tool.asset !== ""
                width: 20
                height: 20
                asset: tool.asset
                vector: true
                mirrorInRtl: tool.mirror
            }
            Label {
                anchors.fill: parent
                visible: tool.asset === ""
                text: tool.mark
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 15
                font.bold: tool.heavy
                font.italic: tool.slanted
                font.underline: tool.underlined
                font.strikeout: tool.struck
                color: Theme.text
            }
        }
    }

    component ToolChoice: ComboBox {
        id: choice
        property string label: ""
        implicitHeight: 32
        font.pixelSize: 13
        background: Rectangle {
            radius: 6
            color: Theme.background
            border.width: choice.activeFocus ? 2 : 1
            border.color: choice.activeFocus ? Theme.brand : Theme.editorFrame
        }
        contentItem: Label {
            leftPadding: 8
            rightPadding: 20
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            text: choice.displayText
            font: choice.font
            color: Theme.text
        }
        Accessible.name: label
        Accessible.onPressAction: choice.popup.open()
        Keys.onReturnPressed: choice.popup.open()
        Keys.onEnterPressed: choice.popup.open()
    }

    // The colour menu of the text and highlight buttons.
    component ColourMenu: Popup {
        id: menu
        property var colours: []
        signal chosen(color colour)
        padding: 6
        font.family: AppShell.fontFamily
        Row {
            spacing: 6
            Repeater {
                model: menu.colours
                Tappable {
                    id: swatch
                    required property var modelData
                    required property int index
                    width: 28
                    height: 28
                    text: Translation.t("Colour") + " " + (swatch.index + 1)
                    onClicked: {
                        menu.chosen(swatch.modelData)
                        menu.close()
                    }
                    background: Rectangle {
                        radius: 14
                        color: swatch.modelData
                        border.width: swatch.activeFocus ? 3 : 1
                        border.color: swatch.activeFocus ? Theme.brand : Theme.editorFrame
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "editorToolbar"
        width: editor.width
        height: tools.height + 8
        color: Theme.editorToolbar
        border.width: 1
        border.color: Theme.editorFrame
        radius: 6

        Flow {
            id: tools
            x: 4
            y: 4
            width: parent.width - 8
            spacing: 4

            ToolChoice {
                objectName: "paragraphStyle"
                width: 120
                label: Translation.t("Paragraph style")
                model: [Translation.t("Normal"), Translation.t("Heading 1"), Translation.t("Heading 2"), Translation.t("Heading 3")]
                currentIndex: editor.document ? editor.document.paragraphStyle : 0
                onActivated: (index) => editor.document.setParagraphStyle(index)
            }
            ToolChoice {
                objectName: "fontName"
                width: 120
                label: Translation.t("Font")
                model: editor.document ? editor.document.fontFamilies : []
                currentIndex: editor.document ? editor.document.fontFamilyIndex : 0
                onActivated: (index) => editor.document.setFontFamily(editor.document.fontFamilies[index])
            }
            ToolChoice {
                objectName: "fontSize"
                width: 70
                label: Translation.t("Font size")
                model: editor.document ? editor.document.fontSizes : []
                currentIndex: editor.document ? editor.document.fontSizeIndex : 0
                onActivated: (index) => editor.document.setFontSize(editor.document.fontSizes[index])
            }
            ToolText {
                objectName: "bold"
                text: Translation.t("Bold")
                mark: "B"
                heavy: true
                on: editor.document ? editor.document.bold : false
                onClicked: editor.document.toggleBold()
            }
            ToolText {
                objectName: "italic"
                text: Translation.t("Italic")
                mark: "I"
                slanted: true
                on: editor.document ? editor.document.italic : false
                onClicked: editor.document.toggleItalic()
            }
            ToolText {
                objectName: "underline"
                text: Translation.t("Underline")
                mark: "U"
                underlined: true
                on: editor.document ? editor.document.underline : false
                onClicked: editor.document.toggleUnderline()
            }
            ToolText {
                objectName: "strikeOut"
                text: Translation.t("Strikethrough")
                mark: "S"
                struck: true
                on: editor.document ? editor.document.strikeOut : false
                onClicked: editor.document.toggleStrikeOut()
            }
            ToolText {
                objectName: "superscript"
                text: Translation.t("Superscript")
                mark: "x\u00B2"
                on: editor.document ? editor.document.superscript : false
                onClicked: editor.document.toggleSuperscript()
            }
            ToolText {
                objectName: "subscript"
                text: Translation.t("Subscript")
                mark: "x\u2082"
                on: editor.document ? editor.document.subscript : false
                onClicked: editor.document.toggleSubscript()
            }
            ToolText {
                id: textColourButton
                objectName: "textColour"
                text: Translation.t("Text colour")
                mark: "A"
                underlined: true
                onClicked: textColours.open()
                ColourMenu {
                    id: textColours
                    y: parent.height
                    colours: Theme.editorTextColours
                    onChosen: (colour) => editor.document.setTextColor(colour)
                }
            }
            ToolText {
                objectName: "highlightColour"
                text: Translation.t("Highlight colour")
                mark: "\u25A7"
                onClicked: highlightColours.open()
                ColourMenu {
                    id: highlightColours
                    y: parent.height
                    colours: Theme.editorHighlightColours
                    onChosen: (colour) => editor.document.setHighlightColor(colour)
                }
            }
            ToolText {
                objectName: "bulletedList"
                text: Translation.t("Bulleted list")
                asset: "assets/images/editorbullets.svg"
                on: editor.document ? editor.document.listStyle === RichTextDocument.Bullets : false
                onClicked: editor.document.toggleList(RichTextDocument.Bullets)
            }
            ToolText {
                objectName: "numberedList"
                text: Translation.t("Numbered list")
                asset: "assets/images/editornumbers.svg"
                on: editor.document ? editor.document.listStyle === RichTextDocument.Numbers : false
                onClicked: editor.document.toggleList(RichTextDocument.Numbers)
            }
            ToolText {
                objectName: "alignLeft"
                text: Translation.t("Align left")
                asset: "assets/images/editoralignleft.svg"
                on: editor.document ? editor.document.alignment === Qt.AlignLeft : false
                onClicked: editor.document.setAlignment(Qt.AlignLeft)
            }
            ToolText {
                objectName: "alignCentre"
                text: Translation.t("Align centre")
                asset: "assets/images/editoraligncentre.svg"
                on: editor.document ? editor.document.alignment === Qt.AlignHCenter : false
                onClicked: editor.document.setAlignment(Qt.AlignHCenter)
            }
            ToolText {
                objectName: "alignRight"
                text: Translation.t("Align right")
                asset: "assets/images/editoralignright.svg"
                on: editor.document ? editor.document.alignment === Qt.AlignRight : false
                onClicked: editor.document.setAlignment(Qt.AlignRight)
            }
            ToolText {
                objectName: "justify"
                text: Translation.t("Justify")
                asset: "assets/images/editorjustify.svg"
                on: editor.document ? editor.document.alignment === Qt.AlignJustify : false
                onClicked: editor.document.setAlignment(Qt.AlignJustify)
            }
            ToolText {
                objectName: "indent"
                text: Translation.t("Indent")
                asset: "assets/images/editorindent.svg"
                mirror: true
                onClicked: editor.document.indent()
            }
            ToolText {
                objectName: "outdent"
                text: Translation.t("Outdent")
                asset: "assets/images/editoroutdent.svg"
                mirror: true
                onClicked: editor.document.outdent()
            }
            ToolText {
                objectName: "insertLink"
                text: Translation.t("Insert link")
                asset: "assets/images/editorlink.svg"
                onClicked: addressBox.ask(false)
            }
            ToolText {
                objectName: "insertPicture"
                text: Translation.t("Insert picture")
                asset: "assets/images/editorpicture.svg"
                onClicked: addressBox.ask(true)
            }
        }
    }

    // The address of a link or a picture, checked before it goes in.
    Rectangle {
        id: addressBox
        objectName: "editorAddress"
        property bool picture: false
        property string error: ""
        visible: false
        width: editor.width
        height: visible ? addressRow.height + (addressError.visible ? addressError.height : 0) + 12 : 0
        color: Theme.background
        border.width: 1
        border.color: Theme.editorFrame
        function ask(picture: bool) {
            addressBox.picture = picture
            addressBox.error = ""
            address.text = ""
            addressBox.visible = true
            address.forceActiveFocus()
        }
        function insert() {
            const ok = addressBox.picture ? editor.document.insertPicture(address.text)
                                          : editor.document.insertLink(address.text)
            if (!ok) {
                addressBox.error = Translation.t(addressBox.picture ? "Enter an https picture address" : "Enter a valid link")
                return
            }
            addressBox.visible = false
            area.forceActiveFocus()
        }
        Row {
            id: addressRow
            x: 6
            y: 6
            width: parent.width - 12
            spacing: 6
            // Addresses read left to right in both languages.
            LayoutMirroring.enabled: false
            TextField {
                id: address
                objectName: "editorAddressField"
                width: parent.width - insertButton.width - cancelButton.width - 12
                placeholderText: Translation.t(addressBox.picture ? "Picture address" : "Link address")
                Accessible.name: placeholderText
                inputMethodHints: Qt.ImhUrlCharactersOnly
                onAccepted: addressBox.insert()
            }
            Button {
                id: insertButton
                objectName: "editorAddressInsert"
                text: Translation.t("Insert")
                Accessible.name: text
                Accessible.onPressAction: Press.click(insertButton)
                Keys.onPressed: (event) => Press.key(insertButton, event)
                onClicked: addressBox.insert()
            }
            Button {
                id: cancelButton
                objectName: "editorAddressCancel"
                text: Translation.t("Cancel")
                Accessible.name: text
                Accessible.onPressAction: Press.click(cancelButton)
                Keys.onPressed: (event) => Press.key(cancelButton, event)
                onClicked: addressBox.visible = false
            }
        }
        Label {
            id: addressError
            objectName: "editorAddressError"
            anchors.top: addressRow.bottom
            x: 6
            width: parent.width - 12
            visible: addressBox.error !== ""
            text: addressBox.error
            color: Theme.error
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }

    Rectangle {
        objectName: "editorFrame"
        width: editor.width
        height: editor.boxHeight
        color: Theme.background
        border.width: area.activeFocus ? 2 : 1
        border.color: area.activeFocus ? Theme.brand : Theme.editorFrame
        radius: 6

        ScrollView {
            anchors.fill: parent
            anchors.margins: 2
            TextArea {
                id: area
                objectName: "editorArea"
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                persistentSelection: true
                font.pixelSize: 16
                color: Theme.text
                Accessible.name: editor.label
                background: null
                // Tab leaves the box, as in every other field; the toolbar indents.
                Keys.onTabPressed: (event) => {
                    area.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    event.accepted = true
                }
                Keys.onBacktabPressed: (event) => {
                    area.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    event.accepted = true
                }
            }
        }
    }
}
