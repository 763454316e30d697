import QtQuick
import QtQuick.Controls
import Pexa

// A question chip: its number, right or wrong, and the flag when flagged. A
// selectable (or tappable) chip can be tapped; the selected one is dark blue with a glow.
Tappable {
    id: chip
    objectName: "questionChip"
    property int index: 0
    // False for an entry without a number: the chip shows none.
    property bool numbered: true
    property bool isCorrect: false
    property bool isFlagged: false
    property bool selectable: false
    property bool isSelected: false
    // The score page's chips take taps without the selectable look.
    property bool tappable: selectable
    readonly property real w: AppShell.width
    readonly property bool lit: selectable && isSelected
    readonly property string number: numbered ? String(index + 1) : ""

    enabled: tappable
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    text: (number !== "" ? number + ", " : "") + Translation.t(isCorrect ? "Right" : "Wrong")
          + (isFlagged ? ", " + Translation.t("Flagged") : "")
    Accessible.checkable: selectable
    Accessible.checked: lit
    implicitHeight: Math.max(30, w / 42)
    leftPadding: implicitHeight / 2
    rightPadding: implicitHeight / 2

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            visible: chip.lit
            color: Theme.quizChipSelectedShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: chip.lit ? Theme.quizChipSelected : Theme.background
            border.width: chip.visualFocus ? 2 : 1
            border.color: chip.visualFocus ? Theme.primary
                        : chip.selectable && !chip.lit ? Theme.quizChipBorder : "transparent"
        }
    }
    contentItem: Row {
        spacing: chip.implicitHeight / 6
        Label {
            objectName: "chipNumber"
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.number !== ""
            text: chip.number
            color: chip.lit ? Theme.textOnPrimary : Theme.quizChipNumber
            font.bold: true
            font.pixelSize: chip.implicitHeight * 0.45
        }
        AppIcon {
            objectName: "chipResult"
            anchors.verticalCenter: parent.verticalCenter
            width: chip.implicitHeight * 0.5
            height: width
            asset: chip.isCorrect ? "assets/images/right_ques.svg" : "assets/images/wrong_ques.svg"
            vector: true
        }
        AppIcon {
            objectName: "chipFlag"
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.isFlagged
            width: chip.implicitHeight * 0.5
            height: width
            asset: "assets/images/flagged_question.svg"
            vector: true
        }
    }
}
