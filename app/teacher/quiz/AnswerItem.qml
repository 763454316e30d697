import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// A rest answer of the multiple-choice form: its English text, its equation
// when it has one, the edit control (the answer sheet) and, unless it is the
// only answer, the delete control at the top corner on the reading side.
Rectangle {
    id: card
    objectName: "answerItem"
    // A row of `listAnswer`.
    property var answer: ({})
    property int index: 0
    property bool fromUpdate: false
    property QuizzTeacherController controller: null
    readonly property string answerText: answer && answer.answer ? answer.answer : ""
    readonly property string equation: answer && answer.equation ? answer.equation : ""
    // The same controller untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var lists: controller
    readonly property bool deletable: lists !== null && lists.listAnswer.count !== 1

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Theme.background
    border.width: 1
    border.color: Theme.fieldBorder

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: edit.left
        anchors.top: parent.top
        anchors.leftMargin: card.deletable ? 40 : 12
        anchors.rightMargin: 8
        anchors.topMargin: 12
        spacing: 6

        Label {
            objectName: "answerText"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            text: RichText.html(card.answerText)
            font.family: AppShell.fontFor(card.answerText)
            font.pixelSize: 16
            color: Theme.text
            onLinkActivated: link => RichText.open(link)
        }
        MathView {
            objectName: "answerEquation"
            width: parent.width
            tex: card.equation
            picture: true
            color: Theme.text
            pixelSize: 18
        }
    }

    IconButton {
        id: edit
        objectName: "editAnswer"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        asset: "assets/images/edit.svg"
        vector: true
        // The picture is drawn white: on the white card it needs a colour.
        tint: Theme.brand
        text: Translation.t("Edit") + " " + RichText.plain(card.answerText)
        onClicked: QuizzSheets.editAnswer(card.answer, card.index, card.fromUpdate)
    }
    IconButton {
        id: remove
        objectName: "deleteAnswer"
        visible: card.deletable
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 6
        width: 28
        height: 28
        asset: "assets/images/close.svg"
        vector: true
        text: Translation.t("Delete") + " " + RichText.plain(card.answerText)
        onClicked: QuizzSheets.deleteAnswer(card.answer.key, card.fromUpdate)
    }
}
