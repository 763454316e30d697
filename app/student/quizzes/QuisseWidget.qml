import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// A lecture's quiz: the lamp and its name, then how far the student came (the
// mark of a finished quiz, else the ring of answered questions; nothing for a
// quiz not bought). A tap anywhere runs `tap`.
Tappable {
    id: card
    objectName: "quizCard"
    property var quizze: ({})
    signal tap()

    readonly property real w: AppShell.width
    readonly property real pad: w / 90
    readonly property string title: Translation.name(quizze.name)
    readonly property var look: QuizRules.cardState(quizze)
    readonly property color nameColor: look.tone === QuizRules.ToneDone ? Theme.quizCardDone
                                     : look.tone === QuizRules.ToneStarted ? Theme.quizCardStarted
                                     : Theme.quizCardNew

    text: title
    Accessible.description: look.end === QuizRules.EndMark ? look.mark : look.label
    // Two lines of a name fit, with room above and below.
    implicitHeight: Math.max(60, w / 20, name.implicitHeight + pad * 1.5)
    onClicked: card.tap()

    background: Rectangle {
        radius: 8
        color: Theme.background
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.primary : Theme.contentLine
        clip: true
        Rectangle {
            objectName: "quizStrip"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 1
            width: Math.max(4, card.w / 240)
            color: Theme.quizCardStrip
        }
    }

    // Not the contentItem: its ids would make a deferred assignment immediate.
    Item {
        anchors.fill: parent
        AppIcon {
            id: lamp
            objectName: "quizLamp"
            anchors.left: parent.left
            anchors.leftMargin: card.pad * 1.5
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(30, card.w / 40)
            height: width
            asset: "assets/images/quizz_lamp.svg"
            vector: true
        }
        Label {
            id: name
            objectName: "quizName"
            anchors.left: lamp.right
            anchors.leftMargin: card.pad
            anchors.right: check.visible ? check.left : trailing.left
            anchors.rightMargin: card.pad
            anchors.verticalCenter: parent.verticalCenter
            text: card.title
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.weight: Font.DemiBold
            font.pixelSize: Math.max(13, card.w / 85)
            font.family: AppShell.fontFor(text)
            color: card.nameColor
        }
        AppIcon {
            id: check
            objectName: "quizCheck"
            visible: card.look.check
            anchors.right: trailing.left
            anchors.rightMargin: card.pad
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? Math.max(18, card.w / 64) : 0
            height: width
            asset: "assets/images/check.svg"
            vector: true
        }
        // The mark, the ring or an empty space of the same height.
        Item {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: card.pad
            anchors.verticalCenter: parent.verticalCenter
            width: card.look.end === QuizRules.EndMark ? mark.implicitWidth
                 : card.look.end === QuizRules.EndRing ? ring.width : 0
            height: Math.max(42, card.w / 28.5)
            Label {
                id: mark
                objectName: "quizMark"
                visible: card.look.end === QuizRules.EndMark
                anchors.centerIn: parent
                text: "\u200E" + card.look.mark
                font.bold: true
                font.pixelSize: Math.max(13, card.w / 85)
                color: Theme.quizCardDone
            }
            ProgressRing {
                id: ring
                objectName: "quizProgress"
                visible: card.look.end === QuizRules.EndRing
                anchors.centerIn: parent
                width: parent.height
                height: width
                lineWidth: Math.max(3, width / 10)
                value: card.look.ring
                color: Theme.quizCardStarted
                label: card.look.label
                labelSize: width / 4
                labelColor: Theme.quizCardStarted
            }
        }
    }
}
