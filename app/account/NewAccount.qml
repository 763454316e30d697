pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The phone-entry page: sends a registration code (argument "false") or a login code.
Rectangle {
    id: page
    objectName: "newAccountPage"
    color: Theme.background
    readonly property SignInController signIn: Registry.find("SignInController") as SignInController
    readonly property real contentWidth: Math.min(width - 48, 460)
    property var routeArgs: ({})

    Component.onCompleted: routeArgs = Router.arguments

    TapHandler { onTapped: page.forceActiveFocus() }

    AuthTopBar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        onBackPressed: Router.back()
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.contentWidth
        spacing: 16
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
            id: phone
            objectName: "phoneField"
            width: parent.width
            text: page.signIn ? page.signIn.phoneController : ""
            hint: Translation.t("Your Phone Number")
            leftToRight: true
            filled: page.signIn ? page.signIn.phoneFilled : false
            error: page.signIn ? page.signIn.phoneError : ""
            inputHints: Qt.ImhDialableCharactersOnly
            onEdited: (text) => page.signIn.phoneController = text
            leading: DialCodePicker {
                height: 52
                code: page.signIn ? page.signIn.phoneCodeController : "+965"
                onPicked: (code) => {
                    page.signIn.phoneCodeController = code
                    phone.input.forceActiveFocus()
                }
            }
        }
        AppButton {
            objectName: "sendOtpButton"
            width: parent.width
            height: 52
            labelSize: 18
            text: Translation.t("Send OTP")
            onClicked: {
                const registration = String(page.routeArgs.value) === "false"
                page.signIn.start(registration ? SignInController.RegisterOtpSend : SignInController.LoginOtpSend)
            }
        }
    }
}
