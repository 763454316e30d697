import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// A true/false question, new or saved: its texts, image and formula, and
// which of "Right" and "Wrong" is correct (at most one box ticked).
QuestionFormPage {
    id: page
    objectName: "rightAndWrongQuestion"
    heading: Translation.t("Right and Wrong")
    formState: RightAndWrongState { id: rightWrong }
    readonly property RightAndWrongState pageState: rightWrong

    component Choice: CheckBox {
        id: box
        width: parent ? parent.width : implicitWidth
        font.pixelSize: 16
        Accessible.name: text
        Accessible.onPressAction: Press.click(box)
        Keys.onPressed: (event) => Press.key(box, event)
    }

    QuestionFormLabel {
        objectName: "answerHeading"
        text: Translation.t("Answer :")
        font.pixelSize: 18
        font.weight: Font.Bold
    }
    Choice {
        id: right
        objectName: "rightBox"
        text: Translation.t("Right")
        checked: page.controller ? page.controller.isRightCorrect : false
        onToggled: {
            rightWrong.setRight(checked)
            checked = Qt.binding(() => page.controller ? page.controller.isRightCorrect : false)
        }
    }
    Choice {
        id: wrong
        objectName: "wrongBox"
        text: Translation.t("Wrong")
        checked: page.controller ? page.controller.isWrongCorrect : false
        onToggled: {
            rightWrong.setWrong(checked)
            checked = Qt.binding(() => page.controller ? page.controller.isWrongCorrect : false)
        }
    }
}
