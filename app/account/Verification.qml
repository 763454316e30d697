pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The four code boxes, "Next" and the resend countdown. The boxes and the
// countdown stay left to right in both languages.
Rectangle {
    id: page
    objectName: "verificationPage"
    color: Theme.background
    readonly property SignInController signIn: Registry.find("SignInController") as SignInController
    readonly property real boxSize: 64

    property var routeArgs: ({})

    Component.onCompleted: {
        routeArgs = Router.arguments
        entry.login = routeArgs.mode !== false
        entry.begin(Number(routeArgs.countdown || 0))
    }

    CodeEntry {
        id: entry
        controller: page.signIn
        onFocusRequested: (box) => boxes.itemAt(box - 1).forceActiveFocus()
    }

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
        width: Math.min(page.width - 48, 460)
        spacing: 18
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
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Translation.t("Enter the code you received SMS")
            font.pixelSize: 16
            color: Theme.muted
            wrapMode: Text.Wrap
        }
        Row {
            objectName: "codeBoxes"
            anchors.horizontalCenter: parent.horizontalCenter
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            spacing: 16
            Repeater {
                id: boxes
                model: 4
                delegate: TextField {
                    id: box
                    required property int index
                    readonly property int number: index + 1
                    readonly property bool filled: page.signIn === null ? false
                        : [page.signIn.code1Filled, page.signIn.code2Filled, page.signIn.code3Filled, page.signIn.code4Filled][index]
                    objectName: "codeBox" + number
                    width: page.boxSize
                    height: page.boxSize
                    text: page.signIn === null ? ""
                        : [page.signIn.code1Controller, page.signIn.code2Controller, page.signIn.code3Controller, page.signIn.code4Controller][index]
                    Accessible.name: Translation.t("Code digit") + " " + number
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    inputMethodHints: Qt.ImhDigitsOnly
                    EnterKey.type: number < 4 ? Qt.EnterKeyNext : Qt.EnterKeyDone
                    font.pixelSize: 24
                    font.bold: true
                    color: Theme.text
                    background: Rectangle {
                        radius: Constans.isLargeScreen ? 25 : 15
                        color: Theme.background
                        border.width: 1
                        border.color: box.activeFocus || box.filled ? Theme.textDark : Theme.fieldBorder
                    }
                    onTextEdited: entry.edit(number, text)
                    Keys.onReturnPressed: {
                        if (number < 4)
                            boxes.itemAt(number).forceActiveFocus()
                        else
                            entry.submit()
                    }
                }
            }
        }
        AppButton {
            objectName: "nextButton"
            width: parent.width
            height: 52
            labelSize: 18
            text: Translation.t("Next")
            onClicked: entry.submit()
        }
        Row {
            objectName: "countdownLine"
            anchors.horizontalCenter: parent.horizontalCenter
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            visible: !entry.canResend
            spacing: 6
            Label {
                objectName: "countdownText"
                text: Translation.t("Re-Send Code in")
                font.pixelSize: 16
                color: Theme.textDark
            }
            // One label per part: a single line of digits and colons would be
            // reordered by the right-to-left paragraph of an Arabic page.
            Row {
                objectName: "countdownTime"
                readonly property string text: entry.timeText
                spacing: 4
                Repeater {
                    model: entry.timeText.split(" ")
                    delegate: Label {
                        required property string modelData
                        text: modelData
                        font.pixelSize: 16
                        font.bold: true
                        color: Theme.textDark
                    }
                }
            }
        }
        LinkText {
            objectName: "resendLink"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: entry.canResend
            text: Translation.t("Re-Send Code")
            onClicked: entry.resend()
        }
    }
}
