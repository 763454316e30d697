import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course
import Pexa.Teacher.Quiz

// What both question forms show, scrolling as a whole: the bar with its
// crumbs, the heading, the image zone, the question's editors and equation,
// the form's own part (`content`), then "New Question" and "Save & publish".
Rectangle {
    id: page
    property QuestionFormState formState: null
    property string heading: ""
    default property alias content: formPart.data
    readonly property QuizzTeacherController controller: formState ? formState.controller : null
    readonly property real w: AppShell.width
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property real fieldWidth: Math.min(w * 0.8, 1000)
    readonly property real editorHeight: windowHeight / 6
    readonly property bool saving: controller ? controller.saving : false
    readonly property alias body: body

    // The focus leaves the fields before the formula sheet opens over them.
    function insertMath(equation) {
        page.forceActiveFocus()
        page.formState.insertMath(equation)
    }

    color: Theme.background
    focus: true
    Component.onCompleted: {
        page.formState.arguments = Router.pageArguments
        page.forceActiveFocus()
    }
    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    MyCusAppbar {
        id: bar
        objectName: "questionAppbar"
        z: 2
        title: page.formState ? Translation.t(page.formState.title) : ""
        labels: page.formState ? page.formState.crumbLabels : []
        targets: page.formState ? page.formState.crumbTargets : []
        idCourses: page.formState ? page.formState.courseId : 0
        fromTeacher: true
    }

    Flickable {
        id: body
        objectName: "questionBody"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 60
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.fieldWidth
            topPadding: 24
            spacing: 14

            Label {
                objectName: "questionHeading"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: page.heading
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Theme.textDark
            }
            QuestionImageZone {
                width: parent.width
                controller: page.controller
                onTapped: page.formState.tapImageZone()
            }
            QuestionFormLabel { text: Translation.t("The Question") }
            RichTextEditor {
                objectName: "questionEnEditor"
                width: parent.width
                boxHeight: page.editorHeight
                label: Translation.t("The Question")
                document: page.formState ? page.formState.questionEnEditor : null
            }
            QuestionFormLabel { text: Translation.t("Arabic The Question") }
            RichTextEditor {
                objectName: "questionArEditor"
                width: parent.width
                boxHeight: page.editorHeight
                label: Translation.t("Arabic The Question")
                document: page.formState ? page.formState.questionArEditor : null
            }
            EquationControl {
                width: parent.width
                name: "questionEquation"
                equation: page.controller ? page.controller.questionEquationController : ""
                onEdited: (text) => page.controller.questionEquationController = text
                onOpen: page.insertMath(QuestionFormState.QuestionEquation)
            }

            Column {
                id: formPart
                width: parent.width
                spacing: 14
            }

            Item { width: 1; height: 8 }
            // Both stay enabled-looking; a press while a save runs does nothing.
            AppButton {
                objectName: "newQuestionButton"
                width: parent.width
                height: 52
                label: Translation.t("New Question")
                labelSize: 18
                opacity: page.saving ? 0.6 : 1
                onClicked: page.formState.save(true)
            }
            AppButton {
                objectName: "savePublishButton"
                width: parent.width
                height: 52
                label: Translation.t("Save & publish")
                labelSize: 18
                backgroundColor: Theme.background
                borderColor: Theme.fieldBorder
                labelColor: Theme.brand
                opacity: page.saving ? 0.6 : 1
                onClicked: page.formState.save(false)
            }
        }
    }
}
