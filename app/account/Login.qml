pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// Sign-in with a phone number and a password; the ways to the code login (or
// to continuing as a guest) and to registration.
Rectangle {
    id: page
    objectName: "loginPage"
    color: Theme.background
    readonly property SignInController signIn: Registry.find("SignInController") as SignInController
    readonly property real contentWidth: Math.min(width - 48, 460)
    property bool showNumbers: false
    property bool hideBack: false

    // The route's arguments as the page was built.
    property var routeArgs: ({})

    Component.onCompleted: {
        routeArgs = Router.arguments
        hideBack = routeArgs.value === true
    }

    function dismiss() {
        page.showNumbers = false
        page.forceActiveFocus()
        flick.contentY = 0
    }

    TapHandler { onTapped: page.dismiss() }

    AuthTopBar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        showBack: !page.hideBack
        onBackPressed: Router.back()
    }

    Flickable {
        id: flick
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 40
        clip: true
        NumberAnimation on contentY { id: scrollUp; running: false; to: Math.max(0, Math.min(250, flick.contentHeight - flick.height)); duration: 1000; easing.type: Easing.OutCubic }
        Timer { id: scrollLater; interval: 300; onTriggered: scrollUp.restart() }

        Column {
            id: column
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
                objectName: "phoneField"
                width: parent.width
                text: page.signIn ? page.signIn.phoneController : ""
                hint: Translation.t("Your Phone Number")
                leftToRight: true
                filled: page.signIn ? page.signIn.phoneFilled : false
                error: page.signIn ? page.signIn.phoneError : ""
                inputHints: Qt.ImhDialableCharactersOnly
                onEdited: (text) => page.signIn.phoneController = text
                onTapped: scrollLater.restart()
                leading: DialCodePicker {
                    height: 52
                    code: page.signIn ? page.signIn.phoneCodeController : "+965"
                    onPicked: (code) => page.signIn.phoneCodeController = code
                }
                trailing: IconButton {
                        objectName: "numbersButton"
                        width: 36
                        height: 52
                        text: Translation.t("Remembered numbers")
                        contentItem: Label {
                            text: "\u25BE"
                            font.pixelSize: 18
                            color: Theme.textDark
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: page.showNumbers = !page.showNumbers
                }
            }
            Column {
                objectName: "rememberedNumbers"
                width: parent.width
                visible: page.showNumbers && page.signIn !== null && page.signIn.rememberedNumbers.length > 0
                Repeater {
                    model: page.signIn ? page.signIn.rememberedNumbers : []
                    delegate: ItemDelegate {
                        id: entry
                        Accessible.onPressAction: Press.click(entry)
                        Keys.onPressed: (event) => Press.key(entry, event)
                        // Reached by Tab; a click leaves the focus where it is.
                        focusPolicy: Qt.TabFocus
                        required property string modelData
                        width: parent ? parent.width : 0
                        text: modelData
                        font.pixelSize: 15
                        LayoutMirroring.enabled: false
                        onClicked: {
                            page.showNumbers = false
                            page.signIn.pickRememberedNumber(modelData)
                        }
                    }
                }
            }
            AuthField {
                objectName: "passwordField"
                width: parent.width
                text: page.signIn ? page.signIn.passwordController : ""
                hint: Translation.t("passworD")
                leftToRight: true
                password: true
                obscure: page.signIn ? page.signIn.obscurePassword : true
                filled: page.signIn ? page.signIn.passwordFilled : false
                error: page.signIn ? page.signIn.passwordError : ""
                onEdited: (text) => page.signIn.passwordController = text
                trailing: EyeButton { height: 52; signIn: page.signIn }
            }
            CheckBox {
                id: savePassword
                Accessible.onPressAction: Press.click(savePassword)
                Keys.onPressed: (event) => Press.key(savePassword, event)
                objectName: "savePassword"
                width: parent.width
                font.pixelSize: 15
                text: Translation.t("Save Password")
                checked: page.signIn ? page.signIn.savePassword : false
                onToggled: page.signIn.savePassword = checked
            }
            LinkText {
                objectName: "otpLink"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Constans.isLive ? Translation.t("Or Login with OTP") : Translation.t("Continue as guest")
                onClicked: {
                    if (Constans.isLive)
                        Router.toNamed(RouteNames.signup, { value: "true" })
                    else
                        Router.offAllNamed(RouteNames.initialSettings, { fromLogin: true })
                }
            }
            AppButton {
                objectName: "loginButton"
                width: parent.width
                height: 52
                labelSize: 18
                text: Translation.t("Login")
                onClicked: page.signIn.start(SignInController.Login)
            }
            AppButton {
                objectName: "registerButton"
                width: parent.width
                height: 52
                labelSize: 18
                text: Translation.t("Register")
                backgroundColor: Theme.background
                borderColor: Theme.brand
                labelColor: Theme.brand
                onClicked: {
                    page.forceActiveFocus()
                    Router.toNamed(RouteNames.signup, { value: "false" })
                }
            }
        }
    }
}
