import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// Step 3 of the profile wizard: the birthday on a wheel picker and the gender.
Rectangle {
    id: page
    objectName: "dateOfBirthPage"
    color: Theme.background
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property ProfileController profile: Registry.find("ProfileController") as ProfileController
    readonly property real formWidth: Math.min(width - 48, 720)
    readonly property var fieldCoins: drawer ? drawer.fieldCoins : ({})
    readonly property string shownDate: profile && profile.birthday ? profile.birthdayText() : ""
    readonly property int gender: profile ? profile.gender : 0

    Timer {
        interval: 0
        running: true
        onTriggered: if (page.profile) page.profile.initDateOfBirthday()
    }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Profile")
    }

    Column {
        id: column
        anchors.top: bar.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.formWidth
        spacing: 12

        ProfileHeader {
            width: parent.width
            drawer: page.drawer
        }
        CoinsLabel {
            objectName: "birthdayCoins"
            width: parent.width
            coins: page.fieldCoins.birthday
        }
        Tappable {
            id: dateBox
            objectName: "birthdayBox"
            width: parent.width
            height: 52
            text: page.shownDate === "" ? Translation.t("Year/ Month / Day") : page.shownDate
            onClicked: picker.open()
            background: Rectangle {
                radius: 12
                color: Theme.background
                border.width: 1
                border.color: page.shownDate === "" ? Theme.fieldBorder : Theme.textDark
            }
            contentItem: Label {
                objectName: "birthdayText"
                leftPadding: 12
                rightPadding: 12
                text: dateBox.text
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 16
                color: page.shownDate === "" ? Theme.muted : Theme.text
            }
        }
        CoinsLabel {
            objectName: "genderCoins"
            width: parent.width
            coins: page.fieldCoins.gender
        }
        Tappable {
            id: genderBox
            objectName: "genderBox"
            width: parent.width
            height: 52
            text: Translation.t(page.gender === 1 ? "Male" : page.gender === 2 ? "Female" : "Gender")
            onClicked: AppOverlay.openDialog("WindowsDialog", { childSource: "qrc:/qt/qml/Pexa/Account/SelectGender" })
            background: Rectangle {
                radius: 12
                color: Theme.background
                border.width: 1
                border.color: page.gender !== 0 ? Theme.textDark : Theme.fieldBorder
            }
            contentItem: Item {
                Label {
                    objectName: "genderText"
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: genderBox.text
                    font.pixelSize: 16
                    color: page.gender !== 0 ? Theme.text : Theme.muted
                }
                Image {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    source: "qrc:/assets/images/arrow_below.svg"
                }
            }
        }
    }

    BirthdayPicker {
        id: picker
        profile: page.profile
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
        onClicked: page.profile.submitDateOfBirthday()
    }
}
