pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// The end of an attempt: the score in percent beside one chip per question (a
// chip opens the attempt's review on it), "Try again" while another attempt is
// allowed and "I'm done" back to the lecture page.
Item {
    id: page
    objectName: "finalScoreScreen"
    focus: true
    readonly property real w: AppShell.width
    readonly property real h: height > 0 ? height : 768
    readonly property alias pageState: screen
    readonly property QuizzeController controller: screen.controller
    readonly property bool loading: controller.isLoading
    // Its list, read untyped (its model type is not declared to QML).
    readonly property var rows: screen
    readonly property real band: w / 2.3

    FinalScoreState {
        id: screen
    }

    StackView.onActivated: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    LoaderView {
        objectName: "scoreLoading"
        visible: page.loading
        width: parent.width
    }

    Item {
        id: body
        objectName: "scoreBody"
        visible: !page.loading
        anchors.fill: parent

        Image {
            objectName: "scoreBackground"
            anchors.fill: parent
            source: "qrc:/assets/images/backgroundQuizze.svg"
            sourceSize.width: Math.max(1, width)
            sourceSize.height: Math.max(1, height)
            fillMode: Image.Stretch
        }

        Item {
            id: row
            anchors.fill: parent
            anchors.leftMargin: page.w / 8
            anchors.rightMargin: page.w / 8
            anchors.bottomMargin: bottomBar.height

            // The score, on the leading side.
            Column {
                id: scoreSection
                objectName: "finalScoreSection"
                anchors.left: parent.left
                anchors.right: reviewSection.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: page.w / 90
                Image {
                    objectName: "scorePicture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: page.w / 5
                    height: width
                    source: "qrc:/assets/images/quizzePass.png"
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectFit
                }
                Label {
                    objectName: "scoreHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: Translation.t("Your Score")
                    font.pixelSize: page.w / 55
                    color: Theme.quizScoreText
                }
                // Figures and the sign read left to right in both languages.
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    LayoutMirroring.enabled: false
                    LayoutMirroring.childrenInherit: true
                    Label {
                        objectName: "scoreValue"
                        anchors.baseline: percent.baseline
                        text: screen.scoreText
                        font.pixelSize: page.w / 16
                        font.weight: Font.ExtraBold
                        color: Theme.quizScoreText
                    }
                    Label {
                        id: percent
                        objectName: "scorePercent"
                        text: "%"
                        font.pixelSize: page.w / 22
                        font.weight: Font.ExtraBold
                        color: Theme.quizScoreText
                    }
                }
            }

            // The questions, on the trailing side.
            Column {
                id: reviewSection
                objectName: "reviewQuestionsSection"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: page.band
                spacing: page.w / 60
                Label {
                    objectName: "reviewHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Translation.t("Click on any question below to review it")
                    font.pixelSize: page.w / 70
                    font.weight: Font.ExtraBold
                    color: Theme.quizScoreText
                }
                Item {
                    id: chips
                    objectName: "scoreChips"
                    width: parent.width
                    readonly property real chipHeight: Math.max(30, page.w / 42)
                    readonly property real gap: page.w / 120
                    property var widths: []
                    readonly property var rows: QuizRules.centredRows(widths, width, gap, chipHeight, gap,
                                                                      AppShell.rightToLeft)
                    height: rows.height
                    function measure() {
                        const out = []
                        for (let i = 0; i < chipRepeater.count; ++i) {
                            const slot = chipRepeater.itemAt(i)
                            out.push(slot ? slot.width : 0)
                        }
                        widths = out
                    }
                    Repeater {
                        id: chipRepeater
                        model: page.rows.questions
                        onItemAdded: chips.measure()
                        onItemRemoved: chips.measure()
                        Item {
                            id: slot
                            required property int index
                            required property bool isCorrect
                            required property bool isFlagged
                            x: chips.rows.places[index]?.x ?? 0
                            y: chips.rows.places[index]?.y ?? 0
                            width: chip.implicitWidth
                            height: chips.chipHeight
                            onWidthChanged: chips.measure()
                            QuestionWidget {
                                id: chip
                                objectName: "questionChip" + slot.index
                                anchors.fill: parent
                                index: slot.index
                                isCorrect: slot.isCorrect
                                isFlagged: slot.isFlagged
                                selectable: false
                                isSelected: false
                                tappable: true
                                onClicked: screen.openQuestion(slot.index)
                            }
                        }
                    }
                }
            }
        }
    }

    Row {
        id: bottomBar
        objectName: "scoreBottomBar"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 40
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: page.w / 60
        readonly property real buttonWidth: page.w / 6
        readonly property real buttonHeight: page.w / 28
        height: buttonHeight + page.w / 40
        AppButton {
            objectName: "tryAgainButton"
            visible: screen.showTryAgain
            width: bottomBar.buttonWidth
            height: bottomBar.buttonHeight
            label: Translation.t("Try again")
            labelWeight: Font.Bold
            labelSize: page.w / 90
            labelColor: Theme.quizScoreRetryText
            backgroundColor: Theme.quizScoreText
            radius: QuizRules.doneRadius(Constans.isLargeScreen)
            onClicked: screen.tryAgain()
        }
        AppButton {
            objectName: "doneButton"
            width: bottomBar.buttonWidth
            height: bottomBar.buttonHeight
            label: Translation.t("I'm done")
            labelWeight: Font.Bold
            labelSize: page.w / 90
            labelColor: Theme.quizScoreText
            backgroundColor: "transparent"
            borderColor: Theme.quizScoreText
            radius: QuizRules.doneRadius(Constans.isLargeScreen)
            onClicked: screen.done()
        }
    }
}
