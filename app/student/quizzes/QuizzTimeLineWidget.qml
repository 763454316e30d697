import QtQuick
import Pexa
import Pexa.Student.Quizzes

// The filled part of the countdown bar: the registered quiz controller's share
// of the track it lies on, its growth eased over 200 ms.
Rectangle {
    id: line
    objectName: "quizzTimeLine"
    readonly property QuizzeController controller: Registry.find("QuizzeController") as QuizzeController
    readonly property real fraction: controller ? controller.timeLineFraction : 0
    width: parent ? parent.width * fraction : 0
    height: parent ? parent.height : 0
    radius: 8
    color: Theme.quizTimeLine
    Behavior on width {
        NumberAnimation {
            duration: 200
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1]
        }
    }
}
