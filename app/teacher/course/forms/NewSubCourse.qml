import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The term form, new or edit: the names, "is service" (new only), the prices,
// a service's two descriptions or a term's attendance and dates, and Save.
Rectangle {
    id: page
    objectName: "newSubCoursePage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property NewSubCourseState pageState: form
    readonly property NewCourseController controller: form.controller
    readonly property bool service: controller ? controller.isChecked : false
    readonly property real fieldWidth: Math.min(w * 0.7, 900)
    property bool started: false
    // The date field the wheels answer.
    property bool pickingStart: true

    NewSubCourseState {
        id: form
    }

    Component.onCompleted: {
        form.arguments = Router.pageArguments
        page.forceActiveFocus()
    }
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            form.start()
        }
    }
    // The editors are built in service mode: what they hold becomes the description texts.
    onServiceChanged: if (service) form.readEditors()
    Connections {
        target: page.controller ? page.controller.descriptionArEditor : null
        function onContentChanged() { if (page.service) form.readEditors() }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    // A tap beside the fields ends the editing.
    TapHandler {
        onTapped: page.forceActiveFocus()
    }

    MyCusAppbar {
        id: bar
        objectName: "subCourseFormAppbar"
        z: 2
        title: form.title
        labels: form.crumbLabels
        targets: form.crumbTargets
        fromTeacher: true
    }

    Flickable {
        id: body
        objectName: "subCourseFormBody"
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
                objectName: "termNameEnField"
                width: parent.width
                label: Translation.t("Term Name")
                text: page.controller ? page.controller.subNameEnController : ""
                error: page.controller ? page.controller.nameEnError : ""
                onEdited: (text) => page.controller.subNameEnController = text
            }
            CourseFormField {
                objectName: "termNameArField"
                width: parent.width
                label: Translation.t("Arabic Term name")
                rightToLeft: true
                text: page.controller ? page.controller.subNameArController : ""
                error: page.controller ? page.controller.nameArError : ""
                onEdited: (text) => page.controller.subNameArController = text
            }
            CheckBox {
                id: serviceBox
                objectName: "serviceBox"
                visible: form.isNew
                width: parent.width
                text: Translation.t("is service")
                Accessible.name: text
                Accessible.onPressAction: Press.click(serviceBox)
                Keys.onPressed: (event) => Press.key(serviceBox, event)
                font.pixelSize: 15
                checked: page.service
                onToggled: page.controller.isChecked = checked
            }
            CourseFormField {
                id: priceField
                objectName: "termPriceField"
                width: parent.width
                label: Translation.t(page.service ? "Price Without Course" : "Price")
                money: true
                text: page.controller ? page.controller.priceController : ""
                error: page.controller ? page.controller.priceError : ""
                onEdited: (text) => {
                    form.priceEdited(text)
                    priceField.resync()
                }
            }
            CourseFormField {
                id: discountField
                objectName: "termDiscountField"
                visible: !form.isFree
                width: parent.width
                label: Translation.t(page.service ? "Price Within Course" : "Price After discount")
                money: true
                text: page.controller ? page.controller.priceAfterDiscountController : ""
                error: page.controller ? page.controller.discountError : ""
                onEdited: (text) => {
                    form.discountEdited(text)
                    discountField.resync()
                }
            }

            Label {
                objectName: "termDescriptionEnLabel"
                visible: page.service
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("description")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.textDark
            }
            RichTextEditor {
                objectName: "termDescriptionEnEditor"
                visible: page.service
                width: parent.width
                label: Translation.t("description")
                document: page.controller ? page.controller.descriptionEnEditor : null
            }
            Label {
                objectName: "termDescriptionArLabel"
                visible: page.service
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("Arabic description")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.textDark
            }
            RichTextEditor {
                objectName: "termDescriptionArEditor"
                visible: page.service
                width: parent.width
                label: Translation.t("Arabic description")
                document: page.controller ? page.controller.descriptionArEditor : null
            }

            CheckBox {
                id: attendanceBox
                objectName: "termAttendanceBox"
                visible: !page.service && !form.isFree
                width: parent.width
                text: Translation.t("Has attendance")
                Accessible.name: text
                Accessible.onPressAction: Press.click(attendanceBox)
                Keys.onPressed: (event) => Press.key(attendanceBox, event)
                font.pixelSize: 15
                checked: page.controller ? page.controller.hasAttendance : false
                onToggled: page.controller.hasAttendance = checked
            }
            CourseFormField {
                id: attendanceField
                objectName: "termAttendancePriceField"
                visible: !page.service && (page.controller ? page.controller.hasAttendance : false)
                width: parent.width
                label: Translation.t("attendance Price")
                money: true
                text: page.controller ? page.controller.attendancePriceController : ""
                error: page.controller ? page.controller.attendancePriceError : ""
                onEdited: (text) => {
                    form.attendancePriceEdited(text)
                    attendanceField.resync()
                }
            }
            CourseFormField {
                objectName: "startDateField"
                visible: !page.service
                width: parent.width
                label: Translation.t("Start Date")
                picker: true
                text: page.controller ? page.controller.startDateController : ""
                error: page.controller ? page.controller.startDateError : ""
                onTapped: {
                    page.pickingStart = true
                    wheels.label = label
                    wheels.openAt(form.wheelsDate(true))
                }
            }
            CourseFormField {
                objectName: "endDateField"
                visible: !page.service
                width: parent.width
                label: Translation.t("End Date")
                picker: true
                text: page.controller ? page.controller.endDateController : ""
                error: page.controller ? page.controller.endDateError : ""
                onTapped: {
                    page.pickingStart = false
                    wheels.label = label
                    wheels.openAt(form.wheelsDate(false))
                }
            }

            AppButton {
                objectName: "saveSubCourse"
                width: parent.width
                height: 52
                label: Translation.t("Save")
                labelSize: 18
                onClicked: form.save()
            }
        }
    }

    DateWheels {
        id: wheels
        onPicked: (year, month, day) => form.datePicked(page.pickingStart, year, month, day)
    }
}
