pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course
import Pexa.Teacher.Home

// The class form, new ([true]) or edit ([false, id]): the course, its lectures,
// the name and price, the entered sessions and the session editor, New Session and Save.
Rectangle {
    id: page
    objectName: "newActiveCoursePage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property NewActiveCourseState pageState: form
    readonly property ActiveClassController controller: form.controller
    // The same controller untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var rows: controller
    readonly property real fieldWidth: Math.min(w * 0.7, 900)

    NewActiveCourseState {
        id: form
    }

    Component.onCompleted: {
        form.arguments = Router.pageArguments
        form.firstBuild()
        form.startLater()
        page.forceActiveFocus()
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    MyCusAppbar {
        id: bar
        objectName: "classFormAppbar"
        z: 2
        title: Translation.t("Active Class")
        labels: form.crumbLabels
        targets: form.crumbTargets
        fromTeacher: true
    }

    LoaderView {
        objectName: "classFormLoading"
        visible: page.controller.isLoading
        anchors.top: bar.bottom
        width: parent.width
    }

    Flickable {
        objectName: "classFormBody"
        visible: !page.controller.isLoading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 60
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // A tap beside the fields ends the editing.
        TapHandler {
            onTapped: page.forceActiveFocus()
        }

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.fieldWidth
            topPadding: 24
            spacing: 18

            CourseFormField {
                objectName: "classCourseField"
                width: parent.width
                label: Translation.t("Course")
                picker: true
                text: page.controller.courseName
                error: page.controller.courseError
                onTapped: form.tapCourse()
            }

            Column {
                objectName: "lectureSelector"
                visible: form.showLectures
                width: parent.width
                spacing: 6
                Label {
                    objectName: "lecturesHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: Translation.t("lectures")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Theme.textDark
                }
                SessionBox {
                    objectName: "lecturesButton"
                    width: parent.width
                    leftToRight: false
                    placeholder: Translation.t("lectures")
                    value: page.controller.lecturesName !== "" ? form.lecturesButton : ""
                    onClicked: page.openLectures()
                }
            }

            CourseFormField {
                objectName: "classNameField"
                width: parent.width
                label: Translation.t("Class Name")
                text: page.controller.className
                error: page.controller.classNameError
                onEdited: (text) => page.controller.className = text
            }
            CourseFormField {
                id: priceField
                objectName: "classPriceField"
                width: parent.width
                label: Translation.t("price")
                money: true
                text: page.controller.price
                error: page.controller.priceError
                onEdited: (text) => {
                    form.priceEdited(text)
                    priceField.resync()
                }
            }

            Repeater {
                model: page.rows.sessionCreateList
                delegate: SessionItem {
                    id: card
                    form: page.pageState
                    visible: card.isDated
                    width: column.width
                    height: visible ? implicitHeight : 0
                }
            }

            // The editor, made anew each time it is shown (it then starts at now).
            Repeater {
                model: page.pageState.editorShown ? 1 : 0
                delegate: SessionWedjet {
                    width: column.width
                    form: page.pageState
                    index: page.pageState.editorIndex
                    isEdit: false
                }
            }

            Tappable {
                objectName: "newSession"
                width: parent.width
                height: 40
                text: form.newSessionLabel
                onClicked: form.newSession()
                // On the reading side in both languages.
                Row {
                    id: newSessionRow
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    spacing: 8
                    Label {
                        text: "+"
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        color: Theme.brand
                    }
                    Label {
                        objectName: "newSessionLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: form.newSessionLabel
                        font.pixelSize: 16
                        font.family: AppShell.fontFor(text)
                        color: Theme.brand
                    }
                }
            }

            AppButton {
                objectName: "saveClass"
                width: parent.width
                height: 52
                label: Translation.t("Save")
                labelSize: 18
                enabled: !page.controller.isSending
                onClicked: form.save()
            }
        }
    }

    // The lectures of the chosen course, none ticked; Save answers the ticked ones in list order.
    function openLectures() {
        AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/core/widgets/shared/MultiSelectSheet",
            childProperties: {
                title: Translation.t("lectures"),
                items: form.lectureItems,
                ticked: [],
                confirmText: Translation.t("Save"),
                cancelText: "",
                answer: (picked) => form.chooseLectures(picked.map((item) => item.id))
            }
        })
    }
}
