import QtQuick
import QtQuick.Controls
import Pexa

// The help card: a title and plain text (content false), or the text
// formatted without a title (content true or not given). The golden
// attendance text brings its second paragraph. A tap closes it.
Rectangle {
    id: card
    objectName: "helpBottomSheet"
    readonly property real w: AppShell.width
    property int dialogId: 0
    property string title: ""
    property string body: ""
    property var content: undefined
    readonly property bool plain: content === false
    readonly property bool golden: body === Translation.t("goldenHelpInfoAttend")

    width: w / 3.2
    height: column.implicitHeight + 2 * column.anchors.margins
    radius: 30
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: card.w / 64
        spacing: Constans.isLargeScreen ? card.w / 128 : card.w / 30
        Label {
            objectName: "helpTitle"
            visible: card.plain
            width: parent.width
            text: card.title
            wrapMode: Text.WordWrap
            font.weight: Font.Bold
            font.pixelSize: card.w / 80
            font.family: AppShell.fontFor(card.title)
            color: Theme.textDark
        }
        Label {
            objectName: "helpBody"
            width: parent.width
            text: card.body
            textFormat: card.plain ? Text.PlainText : Text.RichText
            wrapMode: Text.WordWrap
            font.pixelSize: card.w / 91
            font.family: card.plain ? AppShell.fontFor(card.body) : AppShell.fontFamily
            color: Theme.hint
        }
        Label {
            objectName: "helpSecondParagraph"
            visible: card.golden
            width: parent.width
            topPadding: card.w / 128 - parent.spacing > 0 ? card.w / 128 - parent.spacing : 0
            text: Translation.t("goldenHelpInfoAttendNewLine")
            textFormat: card.plain ? Text.PlainText : Text.RichText
            wrapMode: Text.WordWrap
            font.pixelSize: card.w / 91
            color: Theme.hint
        }
    }
    TapHandler { onTapped: AppOverlay.close(card.dialogId) }
}
