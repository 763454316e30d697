import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The profile wizard's entry: the picture, one row per step and "Complete information".
Rectangle {
    id: page
    objectName: "profilePage"
    color: Theme.background
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property ProfileController profile: Registry.find("ProfileController") as ProfileController
    readonly property real w: AppShell.width
    readonly property var shortProfile: drawer ? drawer.shortProfile : ({})
    readonly property bool signedIn: shortProfile.id !== undefined && shortProfile.id !== null
    readonly property real rowWidth: Math.min(width - 48, 720)

    // After the first frame: the full profile again, for a signed-in user only.
    Timer {
        interval: 0
        running: true
        onTriggered: if (Constans.token !== "" && page.profile) page.profile.loadProfile()
    }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Profile")
        prePage: Translation.t("Settings")
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 140
        clip: true

        Column {
            id: column
            y: 24
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.rowWidth
            spacing: 14

            Tappable {
                id: picture
                objectName: "profilePicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.max(80, page.w / 8)
                height: width
                text: Translation.t("Profile")
                onClicked: if (page.signedIn && page.profile) page.profile.pickImage(true)
                contentItem: Item {
                    AppImage {
                        anchors.fill: parent
                        visible: !!page.shortProfile.image
                        source: page.shortProfile.image || ""
                        radius: width / 2
                    }
                    AppImage {
                        anchors.fill: parent
                        visible: !page.shortProfile.image && !!page.profile && page.profile.pickedImagePath !== ""
                        source: page.profile && page.profile.pickedImagePath !== ""
                                ? "file://" + page.profile.pickedImagePath : ""
                        radius: width / 2
                    }
                    Image {
                        anchors.fill: parent
                        visible: !page.shortProfile.image && (!page.profile || page.profile.pickedImagePath === "")
                        source: "qrc:/assets/images/editphoto.svg"
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                }
                background: null
            }
            SettingItem {
                objectName: "basicInformationRow"
                width: parent.width
                icon: "assets/images/sterms.svg"
                title: "basic information"
                onTapped: {
                    page.profile.initDataProfile()
                    Router.toNamed(RouteNames.basicInformation)
                }
            }
            SettingItem {
                objectName: "alternateDataRow"
                width: parent.width
                icon: "assets/images/call.svg"
                title: "Alternate phone number & Address"
                onTapped: {
                    page.profile.openAlternateDate()
                    Router.toNamed(RouteNames.alternateData)
                }
            }
            SettingItem {
                objectName: "dateOfBirthRow"
                width: parent.width
                icon: "assets/images/cal.svg"
                title: "Date of Birth"
                onTapped: {
                    page.profile.initDateOfBirthday()
                    Router.toNamed(RouteNames.dateOfBirth)
                }
            }
            SettingItem {
                objectName: "interestsRow"
                width: parent.width
                icon: "assets/images/intrest.svg"
                title: "Interests"
                onTapped: {
                    page.profile.initBio()
                    Router.toNamed(RouteNames.interests)
                }
            }
        }
    }

    AppButton {
        objectName: "completeInformationButton"
        visible: Number(page.shortProfile.profile_completed) !== 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(page.width - 48, 420)
        height: 52
        label: Translation.t("Complete information")
        labelSize: 17
        backgroundColor: Theme.primary
        onClicked: Router.toNamed(RouteNames.basicInformation)
    }
}
