import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// The quiz page's bar on white: back arrow, the quiz name in the middle, the
// flag and the question counter at the end; for a timed quiz the countdown
// chip with the quiz's whole time and the countdown bar below.
Rectangle {
    id: bar
    objectName: "quizzAppBar"
    property string counterText
    property string title
    property string flagIcon
    property bool flagged: false
    // 0: untimed.
    property int quizTime: 0
    property string totalTimeText
    property string timerText
    property bool timerStopped: false
    // The flag and the counter; the explanation video page shows neither.
    property bool questionTools: true
    // The flag, for the flag hint to point at.
    readonly property Item flagTarget: flag
    signal backTapped()
    signal flagTapped()

    readonly property real w: AppShell.width
    readonly property bool timed: quizTime !== 0
    readonly property real trackWidth: w / 1.03
    readonly property real trackHeight: w / 80
    readonly property real timerRowHeight: w / 40
    readonly property real gap: w / 256
    color: Theme.background

    Item {
        id: toolbar
        width: parent.width
        height: bar.timed ? bar.height - bar.timerRowHeight - bar.trackHeight - 3 * bar.gap : bar.height

        IconButton {
            objectName: "quizBack"
            text: Translation.t("Return")
            anchors.left: parent.left
            anchors.leftMargin: bar.w / 64
            anchors.verticalCenter: parent.verticalCenter
            width: bar.w / 40
            height: width
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            onClicked: bar.backTapped()
            Keys.onReturnPressed: bar.backTapped()
            Keys.onEnterPressed: bar.backTapped()
            Accessible.onPressAction: bar.backTapped()
        }
        Label {
            objectName: "quizTitle"
            anchors.centerIn: parent
            width: parent.width / 2
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: bar.title
            font.bold: true
            font.pixelSize: Constans.isLargeScreen ? bar.w / 64 : bar.w / 24
            font.family: AppShell.fontFor(text)
            color: Theme.text
        }
        Row {
            visible: bar.questionTools
            anchors.right: parent.right
            anchors.rightMargin: bar.w / 64
            anchors.verticalCenter: parent.verticalCenter
            spacing: bar.w / 80
            IconButton {
                id: flag
                objectName: "quizFlag"
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("Flagged")
                checkable: false
                Accessible.checkable: true
                Accessible.checked: bar.flagged
                width: bar.w / 48
                height: width
                asset: bar.flagIcon
                vector: true
                onClicked: bar.flagTapped()
                Keys.onReturnPressed: bar.flagTapped()
                Keys.onEnterPressed: bar.flagTapped()
                Accessible.onPressAction: bar.flagTapped()
            }
            // The counter in a white disc with a pale ring; numbers left to right.
            Rectangle {
                objectName: "quizCounter"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(bar.w / 28, counter.implicitWidth + bar.w / 80)
                height: width
                radius: width / 2
                color: Theme.background
                border.color: Theme.quizCounterRing
                border.width: Math.max(2, bar.w / 400)
                Label {
                    id: counter
                    objectName: "quizCounterText"
                    anchors.centerIn: parent
                    LayoutMirroring.enabled: false
                    text: "\u200E" + bar.counterText
                    font.family: AppShell.latinFontFamily
                    font.bold: true
                    font.pixelSize: Constans.isLargeScreen ? bar.w / 90 : bar.w / 32
                    color: Theme.quizCounter
                }
            }
        }
    }

    // The timer row, as wide as the bar: the chip at the start, the whole time at the end.
    Item {
        objectName: "quizTimerRow"
        visible: bar.timed
        anchors.top: toolbar.bottom
        anchors.topMargin: bar.gap
        anchors.horizontalCenter: parent.horizontalCenter
        width: bar.trackWidth
        height: bar.timerRowHeight
        Rectangle {
            objectName: "quizTimerChip"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            width: chipRow.implicitWidth + bar.w / 64
            radius: height / 2
            color: bar.timerStopped ? Theme.quizTimerStopped : Theme.quizTimer
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: bar.w / 256
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.timerRowHeight * 0.6
                    height: width
                    asset: "assets/images/akar-icons_clock.svg"
                    vector: true
                    tint: Theme.textOnPrimary
                }
                Label {
                    objectName: "quizTimerText"
                    anchors.verticalCenter: parent.verticalCenter
                    LayoutMirroring.enabled: false
                    text: "\u200E" + bar.timerText
                    font.family: AppShell.latinFontFamily
                    font.pixelSize: bar.timerRowHeight * 0.5
                    color: Theme.textOnPrimary
                }
            }
        }
        Label {
            objectName: "quizTotalTime"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "\u200E" + bar.totalTimeText
            font.family: AppShell.latinFontFamily
            font.pixelSize: bar.timerRowHeight * 0.5
            color: Theme.quizTimer
        }
    }

    // The track; the filled bar starts at the reading side.
    Rectangle {
        objectName: "quizTrack"
        visible: bar.timed
        anchors.bottom: parent.bottom
        anchors.bottomMargin: bar.gap
        anchors.horizontalCenter: parent.horizontalCenter
        width: bar.trackWidth
        height: bar.trackHeight
        radius: 8
        color: Theme.quizTrack
        QuizzTimeLineWidget {
            anchors.left: parent.left
        }
    }
}
