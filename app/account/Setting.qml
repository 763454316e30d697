pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The settings of students and teachers: the profile card, the language,
// password and biometrics dialogs, the two documents, logout and deletion.
Rectangle {
    id: page
    objectName: "settingPage"
    color: Theme.pictureBackground
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property real w: AppShell.width
    // Taken when the page is built; the profile follows the controller.
    property bool fromHomeTeacher: false
    property int roleId: 0
    readonly property var profile: drawer ? drawer.shortProfile : ({})
    readonly property bool signedIn: profile.id !== undefined && profile.id !== null
    readonly property real rowWidth: Math.min(width - 48, 720)

    Component.onCompleted: {
        const args = Router.arguments
        fromHomeTeacher = args["fromHomeTeacher"] === true
        roleId = Constans.roleId
    }

    function openDialog(file) {
        return AppOverlay.openDialog("WindowsDialog", { child: "qrc:/qt/qml/Pexa/Account/" + file })
    }

    function openDocument(title, kind) {
        Router.toNamed(RouteNames.termsAndPolicy, { title: title, kind: kind })
    }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Settings")
        fromHomeTeacher: page.fromHomeTeacher
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 48
        clip: true

        Column {
            id: column
            y: 24
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.rowWidth
            spacing: 14

            SettingItem {
                objectName: "profileCard"
                visible: !page.fromHomeTeacher && page.signedIn && page.roleId !== 2
                width: parent.width
                icon: "assets/images/sedit.svg"
                name: (page.profile.first_name || "") + " " + (page.profile.last_name || "")
                number: "+" + (page.profile.phone_code || "") + " " + (page.profile.phone || "")
                profileImg: page.drawer ? page.drawer.profileCardImage : ""
                onTapped: Router.toNamed(RouteNames.profile)
            }
            SettingItem {
                objectName: "languageRow"
                width: parent.width
                icon: "assets/images/slang.svg"
                title: "Language"
                onTapped: page.openDialog("ChangeLanguage")
            }
            SettingItem {
                objectName: "passwordRow"
                visible: page.signedIn
                width: parent.width
                icon: "assets/images/spass.svg"
                title: "Change password"
                onTapped: page.openDialog("ChangePassword")
            }
            SettingItem {
                objectName: "biometricsRow"
                visible: page.signedIn
                width: parent.width
                icon: "assets/images/sbiom.svg"
                title: "Biometrics"
                onTapped: page.openDialog("ChangeBiometrics")
            }
            SettingItem {
                objectName: "privacyRow"
                width: parent.width
                icon: "assets/images/spolicy.svg"
                title: "Privacy Policy"
                onTapped: page.openDocument("Privacy Policy", 2)
            }
            SettingItem {
                objectName: "termsRow"
                width: parent.width
                icon: "assets/images/sterms.svg"
                title: "Terms & Conditions"
                onTapped: page.openDocument("Terms & Conditions", 1)
            }
            Item { width: 1; height: 8; visible: page.signedIn }
            SettingItem {
                objectName: "logoutRow"
                visible: page.signedIn
                width: parent.width
                icon: "assets/images/slogout.svg"
                title: "Logout"
                isLogout: true
                onTapped: page.openDialog("LogoutBottomSheet")
            }
            Tappable {
                objectName: "deleteAccountButton"
                visible: page.signedIn && !page.fromHomeTeacher
                anchors.horizontalCenter: Constans.isLargeScreen ? parent.horizontalCenter : undefined
                text: Translation.t("Delete My account")
                Accessible.name: text
                padding: 8
                contentItem: Label {
                    text: Translation.t("Delete My account")
                    font.bold: true
                    font.pixelSize: 16
                    color: Theme.failure
                }
                onClicked: page.openDialog("DeleteAccountBottomSheet")
            }
        }
    }
}
