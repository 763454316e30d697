pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The registration form after the code was verified: names and a password.
Rectangle {
    id: page
    objectName: "signUpFormPage"
    color: Theme.background
    readonly property SignInController signIn: Registry.find("SignInController") as SignInController
    readonly property real contentWidth: Math.min(width - 48, 460)

    TapHandler {
        onTapped: {
            page.forceActiveFocus()
            flick.contentY = 0
        }
    }

    AuthTopBar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        onBackPressed: Router.offAllNamed(RouteNames.login, { value: true })
    }

    Flickable {
        id: flick
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 40
        clip: true
        NumberAnimation on contentY { id: scrollUp; running: false; to: Math.max(0, Math.min(250, flick.contentHeight - flick.height)); duration: 1000; easing.type: Easing.OutCubic }
        Timer { id: scrollLater; interval: 200; onTriggered: scrollUp.restart() }

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.contentWidth
            spacing: 14
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/assets/images/pexa_logo.svg"
                width: 180
                height: 90
                fillMode: Image.PreserveAspectFit
                sourceSize.width: width
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Translation.t("Welcome To PEXA")
                font.pixelSize: 24
                font.bold: true
                color: Theme.textDark
            }
            AuthField {
                objectName: "firstNameField"
                width: parent.width
                text: page.signIn ? page.signIn.firstNameController : ""
                hint: Translation.t("First Name")
                error: page.signIn ? page.signIn.firstNameError : ""
                onEdited: (text) => page.signIn.firstNameController = text
                onTapped: scrollLater.restart()
            }
            AuthField {
                objectName: "fatherNameField"
                width: parent.width
                text: page.signIn ? page.signIn.fatherNameController : ""
                hint: Translation.t("Father Name")
                error: page.signIn ? page.signIn.fatherNameError : ""
                onEdited: (text) => page.signIn.fatherNameController = text
            }
            AuthField {
                objectName: "lastNameField"
                width: parent.width
                text: page.signIn ? page.signIn.lastNameController : ""
                hint: Translation.t("Last Name")
                error: page.signIn ? page.signIn.lastNameError : ""
                onEdited: (text) => page.signIn.lastNameController = text
            }
            AuthField {
                objectName: "passwordField"
                width: parent.width
                text: page.signIn ? page.signIn.passwordController : ""
                hint: Translation.t("Password")
                leftToRight: true
                password: true
                obscure: page.signIn ? page.signIn.obscurePassword : true
                filled: page.signIn ? page.signIn.passwordFilled : false
                error: page.signIn ? page.signIn.passwordError : ""
                onEdited: (text) => page.signIn.passwordController = text
                trailing: EyeButton { height: 52; signIn: page.signIn }
            }
            AppButton {
                objectName: "registerNowButton"
                width: parent.width
                height: 52
                labelSize: 18
                text: Translation.t("Register Now")
                onClicked: page.signIn.start(SignInController.RegisterWithCode)
            }
        }
    }
}
