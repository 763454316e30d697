import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The lecture form, new or edit: the two names, the price and Save.
Rectangle {
    id: page
    objectName: "newLecturePage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property NewLectureState pageState: form
    readonly property NewCourseController controller: form.controller
    readonly property real fieldWidth: Math.min(w * 0.7, 900)

    NewLectureState {
        id: form
    }

    Component.onCompleted: {
        form.arguments = Router.pageArguments
        form.start()
        page.forceActiveFocus()
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    // A tap beside the fields ends the editing.
    TapHandler {
        onTapped: page.forceActiveFocus()
    }

    MyCusAppbar {
        id: bar
        objectName: "lectureFormAppbar"
        z: 2
        title: form.title
        labels: form.crumbLabels
        targets: form.crumbTargets
        fromTeacher: true
    }

    Flickable {
        objectName: "lectureFormBody"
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
            spacing: 18

            CourseFormField {
                objectName: "lectureNameEnField"
                width: parent.width
                label: Translation.t("Lecture Name")
                text: page.controller ? page.controller.subNameEnController : ""
                error: page.controller ? page.controller.nameEnError : ""
                onEdited: (text) => page.controller.subNameEnController = text
            }
            CourseFormField {
                objectName: "lectureNameArField"
                width: parent.width
                label: Translation.t("Arabic Lecture name")
                rightToLeft: true
                text: page.controller ? page.controller.subNameArController : ""
                error: page.controller ? page.controller.nameArError : ""
                onEdited: (text) => page.controller.subNameArController = text
            }
            CourseFormField {
                objectName: "lecturePriceField"
                width: parent.width
                label: Translation.t("price")
                money: true
                text: page.controller ? page.controller.priceController : ""
                error: page.controller ? page.controller.priceError : ""
                onEdited: (text) => page.controller.priceController = text
            }
            AppButton {
                objectName: "saveLecture"
                width: parent.width
                height: 52
                label: Translation.t("Save")
                labelSize: 18
                onClicked: form.save()
            }
        }
    }
}
