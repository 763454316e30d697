import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// A question of the quiz page's list: its English text, its equation when it
// has one and its kind; a tap opens it, the corner control deletes it at once.
Rectangle {
    id: card
    objectName: "quizzeItem"
    // The row of the question list (`question`, `equation`, `multi`, `id`).
    property var record: ({})
    readonly property string question: record && record.question ? record.question : ""
    readonly property string equation: record && record.equation ? record.equation : ""
    readonly property int multi: record && record.multi !== undefined ? record.multi : 0
    readonly property int questionId: record && record.id !== undefined ? record.id : 0
    readonly property string kindText: multi === 0 ? Translation.t("right and wrong") : Translation.t("Choose the Answer")
    signal opened(int id, int multi)
    signal deleted(int id)

    height: parent ? parent.height - 8 : 80
    radius: 12
    color: Theme.background
    border.width: open.activeFocus ? 2 : 1
    border.color: open.activeFocus ? Theme.brand : Theme.fieldBorder
    clip: true

    Tappable {
        id: open
        objectName: "openQuestion"
        anchors.fill: parent
        text: RichText.plain(card.question) + ", " + card.kindText
        onClicked: card.opened(card.questionId, card.multi)
    }

    Column {
        anchors.left: parent.left
        anchors.right: remove.left
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 6

        Label {
            objectName: "questionText"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: RichText.html(card.question)
            font.family: AppShell.fontFor(card.question)
            font.pixelSize: 16
            color: Theme.text
        }
        MathView {
            objectName: "questionEquation"
            width: parent.width
            tex: card.equation
            picture: true
            color: Theme.text
            pixelSize: 18
        }
        Label {
            objectName: "questionKind"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: card.kindText
            font.pixelSize: 14
            color: Theme.muted
        }
    }

    IconButton {
        id: remove
        objectName: "deleteQuestion"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        width: 28
        height: 28
        asset: "assets/images/close.svg"
        vector: true
        text: Translation.t("Delete") + " " + RichText.plain(card.question)
        onClicked: card.deleted(card.questionId)
    }
}
