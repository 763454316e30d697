pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// The teacher's notification center: the target groups (courses, sub-courses,
// lectures, students) ticked and chosen in the shared multi-select sheet, a
// title and a body, and "Send".
Rectangle {
    id: page
    objectName: "notificationCenterPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property NotificationCenterState pageState: form
    readonly property NotificationTeacherController controller: form.controller
    readonly property real fieldWidth: Math.min(w * 0.7, 900)
    property bool started: false

    NotificationCenterState {
        id: form
    }

    Component.onCompleted: page.forceActiveFocus()
    // The targets load once the first frame is on screen.
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            form.start()
        }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    CusAppbar {
        id: bar
        objectName: "notificationAppbar"
        z: 2
        title: Translation.t("Not.Center")
        fromHomeTeacher: true
    }
    MyDivider {
        id: divider
        anchors.top: bar.bottom
        compact: true
    }

    LoaderView {
        objectName: "notificationLoading"
        visible: page.controller.targetsLoading
        anchors.top: divider.bottom
        width: parent.width
    }

    Flickable {
        id: body
        objectName: "notificationBody"
        visible: !page.controller.targetsLoading
        anchors.top: divider.bottom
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
            topPadding: 16
            spacing: 14

            Label {
                objectName: "targetGroupHeading"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("Target group")
                font.pixelSize: 18
                font.weight: Font.Bold
                color: Theme.textDark
            }

            Column {
                objectName: "targetTicks"
                width: parent.width
                TargetTick {
                    objectName: "courseTick"
                    text: form.tickLabel(0)
                    ticked: page.controller.courseChecked
                    onTickToggled: (on) => page.controller.setChecked(0, on)
                }
                TargetTick {
                    objectName: "subCourseTick"
                    text: form.tickLabel(1)
                    ticked: page.controller.subCourseChecked
                    onTickToggled: (on) => page.controller.setChecked(1, on)
                }
                TargetTick {
                    objectName: "lectureTick"
                    text: form.tickLabel(2)
                    ticked: page.controller.lectureChecked
                    onTickToggled: (on) => page.controller.setChecked(2, on)
                }
                TargetTick {
                    objectName: "studentTick"
                    text: form.tickLabel(3)
                    ticked: page.controller.studentChecked
                    onTickToggled: (on) => page.controller.setChecked(3, on)
                }
            }

            // The selectors of the ticked levels, in the same order.
            TargetSelector {
                objectName: "courseSelector"
                visible: page.controller.courseChecked
                width: parent.width
                title: form.selectorTitle(0)
                shown: form.selectorTexts[0] ?? ""
                onOpened: page.openSheet(0)
            }
            TargetSelector {
                objectName: "subCourseSelector"
                visible: page.controller.subCourseChecked
                width: parent.width
                title: form.selectorTitle(1)
                shown: form.selectorTexts[1] ?? ""
                onOpened: page.openSheet(1)
            }
            TargetSelector {
                objectName: "lectureSelector"
                visible: page.controller.lectureChecked
                width: parent.width
                title: form.selectorTitle(2)
                shown: form.selectorTexts[2] ?? ""
                onOpened: page.openSheet(2)
            }
            TargetSelector {
                objectName: "studentSelector"
                visible: page.controller.studentChecked
                width: parent.width
                title: form.selectorTitle(3)
                shown: form.selectorTexts[3] ?? ""
                onOpened: page.openSheet(3)
            }

            NotificationField {
                objectName: "titleField"
                width: parent.width
                label: Translation.t("Title ")
                text: page.controller.titleController
                error: page.controller.titleError
                onEdited: (text) => page.controller.titleController = text
            }
            NotificationField {
                objectName: "bodyField"
                width: parent.width
                label: Translation.t("Body ")
                maxLines: 8
                text: page.controller.bodyController
                error: page.controller.bodyError
                onEdited: (text) => page.controller.bodyController = text
            }

            AppButton {
                objectName: "sendButton"
                width: parent.width
                height: 52
                label: Translation.t("Send")
                labelSize: 18
                enabled: !page.controller.isSending
                onClicked: form.send()
            }
        }
    }

    // Every item of the level, its last confirmed choice ticked; "Save" answers the ticked ones in list order.
    function openSheet(level) {
        AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/core/widgets/shared/MultiSelectSheet",
            childProperties: {
                title: form.selectorTitle(level),
                items: page.controller.items(level),
                ticked: page.controller.ticked(level),
                confirmText: Translation.t("Save"),
                cancelText: "",
                answer: (picked) => page.controller.choose(level, picked.map((item) => item.position))
            }
        })
    }
}
