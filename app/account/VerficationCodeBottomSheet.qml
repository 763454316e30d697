pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The four code boxes of a profile change the server must confirm: "1" the
// phone, "2" the alternate number, "3" the e-mail. The check starts from the boxes.
Rectangle {
    id: sheet
    objectName: "codeSheet"
    property int dialogId: 0
    property string type: "1"
    readonly property ProfileController profile: Registry.find("ProfileController") as ProfileController
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800
    width: Math.min(w * 2 / 3, 640)
    height: Math.max(column.height + 56, w <= 500 ? h / 3 : 0)
    radius: 16
    border.width: 1
    border.color: Theme.cardBorder
    color: Theme.background

    Component.onCompleted: boxes.itemAt(0).forceActiveFocus()

    Column {
        id: column
        y: 28
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 48
        spacing: 24
        Label {
            objectName: "codeHeading"
            width: parent.width
            text: Translation.t(sheet.type === "3" ? "Check you Email - The OTP may take up to 5 minumtes to arrive"
                                                   : "Enter the code you received SMS")
            font.pixelSize: 18
            font.bold: true
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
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
                    readonly property string stored: !sheet.profile ? ""
                        : index === 0 ? sheet.profile.code1Controller
                        : index === 1 ? sheet.profile.code2Controller
                        : index === 2 ? sheet.profile.code3Controller : sheet.profile.code4Controller
                    readonly property bool filled: !sheet.profile ? false
                        : index === 0 ? sheet.profile.code1Filled
                        : index === 1 ? sheet.profile.code2Filled
                        : index === 2 ? sheet.profile.code3Filled : false
                    // The controller moves the focus to the next box.
                    readonly property bool wanted: !!sheet.profile && sheet.profile.codeFocus === index + 1
                    onWantedChanged: if (wanted) forceActiveFocus()
                    objectName: "codeBox" + (index + 1)
                    width: 64
                    height: 64
                    text: stored
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    inputMethodHints: Qt.ImhDigitsOnly
                    font.pixelSize: 26
                    Accessible.name: Translation.t("Enter the code you received SMS") + " " + (index + 1)
                    background: Rectangle {
                        radius: 12
                        color: Theme.background
                        border.width: 1
                        border.color: box.filled || (box.index === 3 && box.activeFocus) ? Theme.textDark
                                                                                          : Theme.fieldBorder
                    }
                    onTextEdited: {
                        sheet.profile.editCode(sheet.type, index + 1, text)
                        text = Qt.binding(() => box.stored)
                    }
                    onAccepted: if (index < 3) boxes.itemAt(index + 1).forceActiveFocus()
                }
            }
        }
    }
}
