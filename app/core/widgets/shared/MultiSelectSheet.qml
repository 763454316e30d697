pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// A sheet of ticks, opened through AppOverlay.openDialog("WindowsDialog",
// { childSource: "qrc:/qt/qml/Pexa/core/widgets/shared/MultiSelectSheet",
//   childProperties: { title, items, ticked, confirmText, cancelText, answer } }).
// `items` are objects with a `label` (and any data of the caller); `ticked`
// holds the positions ticked at opening. The confirm button answers the ticked
// items in list order, through `confirmed` and the `answer` function, then
// closes the sheet; cancel (shown only with a text) and any other way out answer nothing.
Rectangle {
    id: sheet
    objectName: "multiSelectSheet"
    property int dialogId: 0
    property string title: ""
    property var items: []
    property var ticked: []
    property string confirmText: ""
    property string cancelText: ""
    property var answer: null
    signal confirmed(var chosen)

    readonly property real w: AppShell.width
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    // One flag per item, set from `ticked` once.
    property var marks: []

    width: Math.min(w * 0.5, 640)
    height: Math.min(windowHeight * 0.75, heading.height + list.contentHeight + buttons.height + 88)
    radius: 16
    color: Theme.background
    // The font of the UI language.
    readonly property string fontFamily: AppShell.fontFamily

    Component.onCompleted: {
        const m = []
        for (let i = 0; i < sheet.items.length; ++i)
            m.push(false)
        for (const at of sheet.ticked) {
            if (at >= 0 && at < m.length)
                m[at] = true
        }
        marks = m
    }

    function toggle(index) {
        const m = marks.slice()
        m[index] = !m[index]
        marks = m
    }
    function chosen() {
        const picked = []
        for (let i = 0; i < items.length; ++i) {
            if (marks[i])
                picked.push(items[i])
        }
        return picked
    }
    function confirm() {
        const picked = chosen()
        confirmed(picked)
        const reply = answer
        if (typeof reply === "function")
            reply(picked)
        AppOverlay.close(dialogId)
    }

    Label {
        id: heading
        objectName: "multiSelectTitle"
        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.leftMargin: 20
        width: parent.width - 40
        horizontalAlignment: Text.AlignLeft
        text: sheet.title
        font.family: sheet.fontFamily
        font.pixelSize: 20
        font.weight: Font.Bold
        color: Theme.textDark
    }

    ListView {
        id: list
        objectName: "multiSelectList"
        anchors.top: heading.bottom
        anchors.topMargin: 12
        anchors.bottom: buttons.top
        anchors.bottomMargin: 12
        anchors.left: parent.left
        anchors.leftMargin: 12
        width: parent.width - 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: sheet.items.length

        delegate: CheckDelegate {
            id: row
            objectName: "multiSelectRow"
            required property int index
            width: list.width
            text: String(sheet.items[row.index]?.label ?? "")
            font.family: sheet.fontFamily
            font.pixelSize: 16
            checked: sheet.marks[row.index] === true
            focusPolicy: Qt.StrongFocus
            Accessible.name: text
            Accessible.onPressAction: Press.click(row)
            Keys.onPressed: (event) => Press.key(row, event)
            onToggled: {
                sheet.toggle(row.index)
                checked = Qt.binding(() => sheet.marks[row.index] === true)
            }
        }
    }

    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Button {
            id: confirmButton
            objectName: "multiSelectConfirm"
            text: sheet.confirmText
            font.family: sheet.fontFamily
            Accessible.name: text
            Accessible.onPressAction: Press.click(confirmButton)
            Keys.onPressed: (event) => Press.key(confirmButton, event)
            onClicked: sheet.confirm()
        }
        Button {
            id: cancelButton
            objectName: "multiSelectCancel"
            visible: sheet.cancelText !== ""
            text: sheet.cancelText
            font.family: sheet.fontFamily
            Accessible.name: text
            Accessible.onPressAction: Press.click(cancelButton)
            Keys.onPressed: (event) => Press.key(cancelButton, event)
            onClicked: AppOverlay.close(sheet.dialogId)
        }
    }
}
