import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// Step 4 of the profile wizard: the biography ("About Me"), counted against 240.
Rectangle {
    id: page
    objectName: "interestsPage"
    color: Theme.background
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property ProfileController profile: Registry.find("ProfileController") as ProfileController
    readonly property real formWidth: Math.min(width - 48, 720)
    readonly property var fieldCoins: drawer ? drawer.fieldCoins : ({})
    property int bioLength: profile ? profile.bioController.length : 0
    property bool bioFilled: bioLength > 0

    TapHandler {
        onTapped: {
            page.forceActiveFocus()
            body.contentY = 0
        }
    }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Profile")
    }

    Flickable {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: page.height
        clip: true
        NumberAnimation on contentY { id: scrollDown; running: false; to: 100; duration: 1000; easing.type: Easing.OutCubic }
        Timer { id: scrollTimer; interval: 50; onTriggered: scrollDown.start() }

        Column {
            id: column
            y: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.formWidth
            spacing: 12

            ProfileHeader {
                width: parent.width
                drawer: page.drawer
            }
            CoinsLabel {
                objectName: "bioCoins"
                width: parent.width
                coins: page.fieldCoins.bio
                suffix: "for more than 240 characters"
            }
            Rectangle {
                width: parent.width
                height: 8 * 24 + 24
                radius: 12
                color: Theme.background
                border.width: 1
                border.color: bio.activeFocus || page.bioFilled ? Theme.textDark : Theme.fieldBorder
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 8
                    TextArea {
                        id: bio
                        objectName: "bioField"
                        placeholderText: Translation.t("About Me")
                        Accessible.name: Translation.t("About Me")
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 16
                        background: null
                        text: page.profile ? page.profile.bioController : ""
                        onTextChanged: {
                            if (page.profile && page.profile.bioController !== text)
                                page.profile.bioController = text
                            page.bioLength = text.length
                            page.bioFilled = text.length > 0
                        }
                        onPressed: scrollTimer.restart()
                    }
                }
            }
            Label {
                objectName: "bioCounter"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: page.bioLength + " / 240 "
                color: Theme.muted
                font.pixelSize: 12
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
        onClicked: page.profile.submitBio()
    }
}
