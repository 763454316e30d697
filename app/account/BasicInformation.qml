pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// Step 1 of the profile wizard: picture, names, phone, e-mail and the three levels.
Rectangle {
    id: page
    objectName: "basicInformationPage"
    color: Theme.background
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property ProfileController profile: Registry.find("ProfileController") as ProfileController
    readonly property real w: AppShell.width
    readonly property real formWidth: Math.min(width - 48, 720)
    readonly property var fieldCoins: drawer ? drawer.fieldCoins : ({})
    // Redrawn after the level page returns with new titles.
    property int levelsVersion: 0

    Timer {
        interval: 0
        running: true
        onTriggered: if (page.profile) page.profile.initDataProfile()
    }
    Connections {
        target: Router
        function onCurrentChanged() { page.levelsVersion++ }
    }

    TapHandler { onTapped: page.forceActiveFocus() }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Profile")
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 140
        clip: true

        Column {
            id: column
            y: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.formWidth
            spacing: 12

            ProfileHeader {
                width: parent.width
                drawer: page.drawer
                withHint: false
            }
            Item {
                width: parent.width
                height: picture.height
                Tappable {
                    id: picture
                    objectName: "basicPicture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(80, page.w / 8)
                    height: width
                    text: Translation.t("Profile")
                    background: null
                    onClicked: page.profile.pickImage(false)
                    contentItem: Item {
                        readonly property string picked: page.profile ? page.profile.pickedImagePath : ""
                        readonly property string avatar: page.profile ? page.profile.avatarUrl : ""
                        Image {
                            anchors.fill: parent
                            visible: parent.picked === "" && parent.avatar === ""
                            source: "qrc:/assets/images/editphoto.svg"
                            sourceSize.width: width
                            sourceSize.height: height
                        }
                        AppImage {
                            anchors.fill: parent
                            visible: parent.picked !== "" || parent.avatar !== ""
                            source: parent.picked !== "" ? "file://" + parent.picked : parent.avatar
                            radius: width / 2
                        }
                    }
                }
                CoinsLabel {
                    objectName: "imageCoins"
                    anchors.left: picture.right
                    anchors.leftMargin: 12
                    anchors.verticalCenter: picture.verticalCenter
                    coins: page.fieldCoins.image
                }
            }
            AuthField {
                objectName: "firstNameField"
                width: parent.width
                hint: Translation.t("First Name")
                text: page.profile ? page.profile.firstNameController : ""
                filled: page.profile ? page.profile.firstNameFilled : false
                onEdited: (t) => { page.profile.firstNameController = t; page.profile.firstNameFilled = t !== "" }
            }
            AuthField {
                objectName: "fatherNameField"
                width: parent.width
                hint: Translation.t("Father Name")
                text: page.profile ? page.profile.fatherNameController : ""
                filled: page.profile ? page.profile.fatherNameFilled : false
                onEdited: (t) => { page.profile.fatherNameController = t; page.profile.fatherNameFilled = t !== "" }
            }
            AuthField {
                objectName: "lastNameField"
                width: parent.width
                hint: Translation.t("Last Name")
                text: page.profile ? page.profile.lastNameController : ""
                filled: page.profile ? page.profile.lastNameFilled : false
                onEdited: (t) => { page.profile.lastNameController = t; page.profile.lastNameFilled = t !== "" }
            }
            AuthField {
                id: phone
                objectName: "phoneField"
                width: parent.width
                hint: Translation.t("Phone Number")
                leftToRight: true
                inputHints: Qt.ImhDialableCharactersOnly
                text: page.profile ? page.profile.phoneController : ""
                onEdited: (t) => page.profile.phoneController = t
                leading: DialCodePicker {
                    height: 52
                    code: page.profile ? page.profile.phoneCodeController : "+965"
                    onPicked: (code) => {
                        page.profile.phoneCodeController = code
                        phone.input.forceActiveFocus()
                    }
                }
            }
            CoinsLabel {
                objectName: "emailCoins"
                width: parent.width
                coins: page.fieldCoins.email
            }
            AuthField {
                objectName: "emailField"
                width: parent.width
                hint: Translation.t("Email")
                leftToRight: true
                inputHints: Qt.ImhEmailCharactersOnly
                text: page.profile ? page.profile.emailController : ""
                filled: page.profile ? page.profile.emailFilled : false
                onEdited: (t) => { page.profile.emailController = t; page.profile.emailFilled = t !== "" }
            }
            Repeater {
                model: Constans.after411Res ? 0 : 3
                delegate: Tappable {
                    id: box
                    required property int index
                    objectName: "levelBox" + index
                    width: column.width
                    height: 52
                    readonly property string title: page.levelsVersion >= 0 && page.profile
                                                    ? page.profile.levelTitle(index) : ""
                    // A level never chosen still names what the box opens.
                    text: title !== "" ? title : Translation.t(index === 1 ? "University" : "basic information")
                    onClicked: Router.toNamed(RouteNames.initialSettings,
                                              { fromProfile: true, fromLogin: false, value: index })
                    background: Rectangle {
                        radius: 12
                        color: Theme.background
                        border.width: 1
                        border.color: Theme.textDark
                    }
                    contentItem: Row {
                        leftPadding: 12
                        rightPadding: 12
                        spacing: 8
                        Label {
                            width: box.width - 24 - 32
                            anchors.verticalCenter: parent.verticalCenter
                            text: box.title
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            font.family: AppShell.fontFor(box.title)
                            color: Theme.text
                        }
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            source: "qrc:/assets/images/arrow_below.svg"
                        }
                    }
                }
            }
        }
    }

    AppButton {
        objectName: "nextButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(page.width - 48, 420)
        height: 52
        label: Translation.t("Next")
        labelSize: 17
        backgroundColor: Theme.primary
        onClicked: page.profile.submitBasicInfo()
    }
}
