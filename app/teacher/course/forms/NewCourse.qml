import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The course form, new or edit: the round image, the names, the institute,
// the prices and attendance, the specialty, the WhatsApp link, both
// descriptions, the intro and Save. The fields wait under a white cover until
// the form is ready; Save below it stays active.
Rectangle {
    id: page
    objectName: "newCoursePage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property NewCourseState pageState: form
    readonly property NewCourseController controller: form.controller
    readonly property bool loading: controller ? controller.isLoading : true
    readonly property real fieldWidth: Math.min(w * 0.7, 900)
    property bool started: false

    NewCourseState {
        id: form
        onScrollToTopRequested: toTop.start()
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

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    // A tap beside the fields ends the editing.
    TapHandler {
        onTapped: page.forceActiveFocus()
    }

    MyCusAppbar {
        id: bar
        objectName: "courseFormAppbar"
        z: 2
        title: form.title
        labels: form.crumbLabels
        targets: form.crumbTargets
        fromTeacher: true
    }

    Column {
        objectName: "courseFormLoading"
        visible: page.loading
        anchors.top: bar.bottom
        width: parent.width
        LoaderView {
            visible: !form.failed
            width: parent.width
        }
        NoItemsWidget {
            objectName: "courseFormFailed"
            visible: form.failed
            width: parent.width
            height: visible ? page.w / 3 : 0
            image: "assets/images/error.svg"
            title: Translation.t("check your internet connection")
            buttonLabel: Translation.t("Try again")
            onButtonPressed: form.start()
        }
    }

    Flickable {
        id: body
        objectName: "courseFormBody"
        visible: !page.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 60
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        NumberAnimation {
            id: toTop
            target: body
            property: "contentY"
            to: 0
            duration: 100
        }

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.fieldWidth
            topPadding: 24
            spacing: 24

            Item {
                id: fields
                width: parent.width
                height: fieldColumn.height

                Column {
                    id: fieldColumn
                    width: parent.width
                    spacing: 18

                    Tappable {
                        id: imageButton
                        objectName: "courseImage"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 140
                        height: 140
                        text: Translation.t("Course image")
                        onClicked: form.pickImage()
                        AppImage {
                            anchors.fill: parent
                            visible: form.imageSource !== ""
                            radius: width / 2
                            source: form.imageSource
                        }
                        AppIcon {
                            anchors.fill: parent
                            visible: form.imageSource === ""
                            asset: "assets/images/editphoto.svg"
                            vector: true
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            border.width: imageButton.activeFocus ? 3 : 0
                            border.color: Theme.brand
                        }
                    }

                    CourseFormField {
                        objectName: "nameEnField"
                        width: parent.width
                        label: Translation.t("courses Name")
                        text: page.controller ? page.controller.nameEnController : ""
                        error: page.controller ? page.controller.nameEnError : ""
                        onEdited: (text) => page.controller.nameEnController = text
                    }
                    CourseFormField {
                        objectName: "nameArField"
                        width: parent.width
                        label: Translation.t("Arabic course name")
                        rightToLeft: true
                        text: page.controller ? page.controller.nameArController : ""
                        error: page.controller ? page.controller.nameArError : ""
                        onEdited: (text) => page.controller.nameArController = text
                    }
                    CourseFormField {
                        objectName: "instituteField"
                        width: parent.width
                        label: Translation.t("Institute Name")
                        picker: true
                        text: page.controller ? page.controller.instituteController : ""
                        error: page.controller ? page.controller.instituteError : ""
                        onTapped: form.tapInstitute()
                    }
                    CourseFormField {
                        objectName: "priceField"
                        width: parent.width
                        label: Translation.t("Price")
                        money: true
                        text: page.controller ? page.controller.priceController : ""
                        error: page.controller ? page.controller.priceError : ""
                        onEdited: (text) => {
                            page.controller.priceController = text
                            form.priceEdited(text)
                        }
                    }
                    CourseFormField {
                        objectName: "discountField"
                        visible: !form.isFree
                        width: parent.width
                        label: Translation.t("Price After discount")
                        money: true
                        text: page.controller ? page.controller.priceAfterDiscountController : ""
                        error: page.controller ? page.controller.discountError : ""
                        onEdited: (text) => page.controller.priceAfterDiscountController = text
                    }
                    CheckBox {
                        id: attendanceBox
                        objectName: "attendanceBox"
                        visible: !form.isFree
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
                        objectName: "attendancePriceField"
                        visible: page.controller ? page.controller.hasAttendance : false
                        width: parent.width
                        label: Translation.t("attendance Price")
                        money: true
                        text: page.controller ? page.controller.attendancePriceController : ""
                        error: page.controller ? page.controller.attendancePriceError : ""
                        onEdited: (text) => page.controller.attendancePriceController = text
                    }
                    CourseFormField {
                        objectName: "specialtyField"
                        width: parent.width
                        label: Translation.t("specialty")
                        picker: true
                        text: page.controller ? page.controller.specialtyController : ""
                        error: page.controller ? page.controller.specialtyError : ""
                        onTapped: form.tapSpecialty()
                    }
                    CourseFormField {
                        objectName: "whatsappField"
                        width: parent.width
                        label: Translation.t("whatsapp link")
                        text: page.controller ? page.controller.whatsappLinkController : ""
                        error: page.controller ? page.controller.whatsappError : ""
                        onEdited: (text) => page.controller.whatsappLinkController = text
                    }

                    Label {
                        objectName: "descriptionEnLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: Translation.t("description")
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Theme.textDark
                    }
                    RichTextEditor {
                        objectName: "descriptionEnEditor"
                        width: parent.width
                        label: Translation.t("description")
                        document: page.controller ? page.controller.descriptionEnEditor : null
                    }
                    Label {
                        objectName: "descriptionArLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: Translation.t("Arabic description")
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Theme.textDark
                    }
                    RichTextEditor {
                        objectName: "descriptionArEditor"
                        width: parent.width
                        label: Translation.t("Arabic description")
                        document: page.controller ? page.controller.descriptionArEditor : null
                    }

                    CourseIntroArea {
                        objectName: "introArea"
                        width: parent.width
                        name: form.introName
                        onPick: form.pickIntro()
                        onRemove: form.removeIntro()
                    }
                }

                // Until the form is ready the fields lie under a white cover.
                Rectangle {
                    objectName: "courseFormCover"
                    visible: !form.isReady
                    z: 3
                    width: parent.width
                    height: Math.min(page.windowHeight * 1.5, parent.height)
                    color: Theme.background
                    MouseArea {
                        anchors.fill: parent
                    }
                }
            }

            AppButton {
                objectName: "saveCourse"
                width: parent.width
                height: 52
                label: Translation.t("Save")
                labelSize: 18
                onClicked: form.save()
            }
        }
    }
}
