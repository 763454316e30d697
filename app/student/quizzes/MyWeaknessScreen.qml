pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// The questions of a quiz the student keeps getting wrong, in the server's
// order: one card each with its mistake count; a card opens the question alone
// with its right answer.
Item {
    id: page
    objectName: "myWeaknessScreen"
    focus: true
    readonly property real w: AppShell.width
    readonly property alias pageState: screen
    readonly property QuizzeController controller: screen.controller
    // Its lists, read untyped (their model type is not declared to QML).
    readonly property var rows: screen.controller
    readonly property bool loading: controller.isWeaknessLoading

    QuizReviewState {
        id: screen
    }

    StackView.onActivated: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: Theme.pageGround
    }

    QuizzAppBar {
        id: appBar
        width: parent.width
        height: QuizRules.appBarHeight(page.w, 0, AppShell.language)
        questionTools: false
        title: Translation.t("My Weakness")
        onBackTapped: screen.close()
    }

    Flickable {
        id: body
        objectName: "weaknessBody"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: page.w / 40
            width: body.width - 2 * x
            topPadding: page.w / 80
            bottomPadding: page.w / 80
            spacing: page.w / 100

            Label {
                id: hint
                objectName: "weaknessHint"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                text: Translation.t("The questions are arranged based on how many times you answered them incorrectly")
                font.pixelSize: Math.max(13, page.w / 95)
                color: Theme.text
            }
            Repeater {
                model: page.loading ? 6 : 0
                AppLoading {
                    objectName: "weaknessLoading"
                    width: column.width
                    height: Math.max(64, page.w / 17)
                    radius: 12
                }
            }
            Repeater {
                objectName: "weaknessCards"
                model: page.loading ? null : page.rows.weaknessList
                WeaknessWidget {
                    required property int index
                    required property var record
                    objectName: "weaknessCard" + index
                    width: column.width
                    isAttempt: false
                    title: QuizRules.weaknessTitle(record.show_order, AppShell.language)
                    count: record.weakness_count ?? 0
                    color: record.color
                    onTap: screen.openWeakness(title, record.id)
                }
            }
            NoItemsWidget {
                objectName: "noWeakness"
                visible: !page.loading && page.rows.weaknessList.count === 0
                width: column.width
                height: visible ? (page.Window.height > 0 ? page.Window.height : 768) - appBar.height
                                  - hint.height - column.topPadding - column.spacing : 0
                image: "assets/images/no_questions.svg"
                title: Translation.t("No Questions found")
                hideButton: true
            }
        }
    }
}
