pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing
import Pexa.Teacher.Course

// The teacher's profile editing page: the photo with its pick button, the
// names and job, the biography's editor, the experience entries and Save.
Rectangle {
    id: page
    objectName: "editProfileTeacherPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property bool large: Constans.isLargeScreen
    readonly property EditProfileTeacherState pageState: edit
    readonly property ProfileTeacherController controller: edit.controller
    // The same controller untyped, for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: controller
    readonly property real photoSize: large ? w / 5.9 : w / 3

    EditProfileTeacherState {
        id: edit
    }

    Component.onCompleted: {
        edit.startLater()
        page.forceActiveFocus()
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    CusAppbar {
        id: bar
        objectName: "editProfileBar"
        z: 2
        title: Translation.t("Profile")
        fromHomeTeacher: true
    }

    Flickable {
        id: body
        objectName: "editProfileBody"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + page.w / 30
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.w * 0.8, 1100)
            topPadding: page.w / 60
            spacing: 18

            Item {
                objectName: "profilePhotoBox"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.photoSize
                height: page.photoSize
                // The default avatar is a plain picture; the others are round.
                Image {
                    objectName: "defaultAvatar"
                    visible: edit.photoIsDefault
                    anchors.fill: parent
                    source: edit.photoIsDefault ? edit.photoSource : ""
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                AppImage {
                    objectName: "editPhoto"
                    visible: !edit.photoIsDefault
                    anchors.fill: parent
                    radius: width / 2
                    source: edit.photoIsDefault ? "" : edit.photoSource
                }
                IconButton {
                    objectName: "pickPhoto"
                    width: Math.max(32, page.photoSize / 5)
                    height: width
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    text: Translation.t("Edit Profile")
                    asset: "assets/images/gallery-edit.svg"
                    vector: true
                    inset: width / 5
                    background: Rectangle {
                        radius: width / 2
                        color: Theme.background
                        border.width: 1
                        border.color: Theme.textDark
                    }
                    onClicked: edit.pickPhoto()
                }
            }

            CourseFormField {
                objectName: "firstNameField"
                width: parent.width
                label: Translation.t("First Name")
                text: page.controller ? page.controller.firstNameController : ""
                onEdited: (text) => page.controller.firstNameController = text
            }
            CourseFormField {
                objectName: "lastNameField"
                width: parent.width
                label: Translation.t("Last Name")
                text: page.controller ? page.controller.lastNameController : ""
                onEdited: (text) => page.controller.lastNameController = text
            }
            CourseFormField {
                objectName: "jobField"
                width: parent.width
                label: Translation.t("Status")
                text: page.controller ? page.controller.jobController : ""
                onEdited: (text) => page.controller.jobController = text
            }

            RichTextEditor {
                objectName: "bioEditor"
                width: parent.width
                label: Translation.t("About :")
                document: page.controller ? page.controller.bioEditorController : null
            }

            MyDivider { compact: true }

            Item {
                width: parent.width
                height: Math.max(experienceHeading.height, addExperience.height)
                Tappable {
                    id: experienceHeading
                    objectName: "experienceHeading"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: headingText.implicitWidth + 12
                    height: headingText.implicitHeight + 10
                    text: Translation.t("Experience")
                    onClicked: edit.addExperience()
                    Label {
                        id: headingText
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: Translation.t("Experience")
                        font.pixelSize: page.large ? page.w / 80 : page.w / 26
                        font.weight: Font.DemiBold
                        color: Theme.textDark
                    }
                }
                Tappable {
                    id: addExperience
                    objectName: "addExperience"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    text: Translation.t("New Experience")
                    onClicked: edit.addExperience()
                    background: Rectangle {
                        radius: width / 2
                        color: Theme.brand
                    }
                    Label {
                        anchors.centerIn: parent
                        text: "+"
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        color: Theme.textOnPrimary
                    }
                }
            }

            Column {
                objectName: "experienceList"
                width: parent.width
                spacing: 10
                Repeater {
                    model: page.lists ? page.lists.teacherExperiences : null
                    delegate: ExperienceWidget {
                        width: column.width
                        pageState: page.pageState
                    }
                }
            }

            MyDivider { compact: true }

            AppButton {
                objectName: "saveProfile"
                width: parent.width
                height: 52
                label: Translation.t("Save")
                labelSize: 18
                onClicked: edit.save()
            }
        }
    }
}
