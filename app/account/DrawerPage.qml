pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The student's and the visitor's side drawer: who is signed in and the
// account pages. A pure view over the short profile and the app-wide flags.
Rectangle {
    id: drawer
    objectName: "drawerPage"
    readonly property real w: AppShell.width
    readonly property MyDrawerController account: Registry.find("MyDrawerController") as MyDrawerController
    readonly property ProfileController profile: Registry.find("ProfileController") as ProfileController
    readonly property var shortProfile: account ? account.shortProfile : ({})
    readonly property bool signedIn: DrawerRules.signedIn(shortProfile)
    readonly property bool live: Constans.isLive
    readonly property string picked: profile ? profile.pickedImagePath : ""
    readonly property string image: shortProfile.image || ""
    // A tile or button has opened a page: the home page closes the drawer.
    signal navigated()

    width: w / 5.12
    color: Theme.background

    function open(route, args) {
        Router.toNamed(route, args || {})
        drawer.navigated()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: drawer.w / 160

            Item {
                id: header
                objectName: "drawerHeader"
                width: parent.width
                height: drawer.w / 7.48
                Tappable {
                    id: picture
                    objectName: "drawerPicture"
                    visible: drawer.signedIn && drawer.image !== ""
                    anchors.fill: parent
                    text: Translation.t("Change picture")
                    Accessible.name: text
                    padding: 0
                    contentItem: Item {
                        AppImage {
                            objectName: "networkPicture"
                            anchors.fill: parent
                            visible: drawer.picked === ""
                            source: drawer.picked === "" ? drawer.image : ""
                            radius: 12
                        }
                        Image {
                            objectName: "pickedPicture"
                            anchors.fill: parent
                            visible: drawer.picked !== ""
                            source: drawer.picked !== "" ? "file://" + drawer.picked : ""
                            fillMode: Image.PreserveAspectCrop
                            verticalAlignment: Image.AlignTop
                        }
                    }
                    background: null
                    onClicked: if (drawer.profile) drawer.profile.pickImage(true)
                }
                Rectangle {
                    visible: drawer.live
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: parent.height / 3
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "transparent" }
                        GradientStop { position: 1.0; color: Theme.background }
                    }
                }
                IconButton {
                    objectName: "editProfile"
                    visible: drawer.live && drawer.signedIn
                    text: Translation.t("Edit profile")
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.margins: drawer.w / 160
                    width: drawer.w / 55
                    height: width
                    asset: "assets/images/edit.svg"
                    vector: true
                    onClicked: drawer.open(RouteNames.profile)
                }
                Tappable {
                    id: coins
                    objectName: "coinsBadge"
                    visible: drawer.live && drawer.signedIn
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: drawer.w / 160
                    height: drawer.w / 60
                    width: coinsText.implicitWidth + height
                    text: Translation.t("coins") + " " + (drawer.shortProfile.coins || 0)
                    Accessible.name: text
                    padding: 0
                    background: Rectangle {
                        x: coins.height / 2
                        width: coins.width - coins.height / 2
                        height: coins.height
                        radius: height / 2
                        color: Theme.scrim
                    }
                    contentItem: Item {}
                    AppIcon {
                        width: coins.height
                        height: width
                        asset: "assets/images/drawer_icons.svg"
                        vector: true
                    }
                    Label {
                        id: coinsText
                        x: coins.height
                        anchors.verticalCenter: parent.verticalCenter
                        text: "  " + (drawer.shortProfile.coins || 0) + "  "
                        color: Theme.textOnPrimary
                        font.pixelSize: drawer.w / 110
                    }
                    onClicked: drawer.open(RouteNames.totalCoins)
                }
            }

            AppButton {
                objectName: "drawerLogin"
                visible: !drawer.shortProfile.first_name
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.7
                height: drawer.w / 40
                implicitWidth: width
                text: Translation.t("Login")
                labelSize: drawer.w / 100
                onClicked: drawer.open(RouteNames.login)
            }
            Column {
                visible: !!drawer.shortProfile.first_name
                width: parent.width
                Label {
                    objectName: "drawerName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: (drawer.shortProfile.first_name || "") + " " + (drawer.shortProfile.last_name || "")
                    font.pixelSize: drawer.w / 90
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "drawerPhone"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    // A phone number reads left to right in both languages.
                    text: "\u202A+" + (drawer.shortProfile.phone_code || "") + " " + (drawer.shortProfile.phone || "") + "\u202C"
                    font.pixelSize: drawer.w / 110
                    color: Theme.hint
                }
            }

            Tappable {
                id: status
                objectName: "drawerStatus"
                visible: drawer.signedIn
                readonly property color tone: Theme.status(DrawerRules.statusColour(drawer.shortProfile.color))
                anchors.horizontalCenter: parent.horizontalCenter
                width: statusText.implicitWidth + drawer.w / 60
                height: drawer.w / 50
                enabled: drawer.live
                text: statusText.text
                Accessible.name: text
                padding: 0
                background: Rectangle {
                    visible: drawer.live
                    radius: 6
                    color: "transparent"
                    border.color: status.tone
                }
                contentItem: Item {}
                Label {
                    id: statusText
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Translation.t(drawer.shortProfile.status || "")
                    color: status.tone
                    font.pixelSize: drawer.w / 110
                }
                onClicked: drawer.open(RouteNames.billing, { value: DrawerRules.billingTab(drawer.shortProfile.to_debt) })
            }

            Rectangle {
                width: parent.width * 0.9
                anchors.horizontalCenter: parent.horizontalCenter
                height: 1
                color: Theme.menuBorder
            }

            Flow {
                objectName: "drawerEntries"
                width: parent.width
                leftPadding: (width - Math.floor(width / (drawer.w / 12.8)) * (drawer.w / 12.8)) / 2
                Repeater {
                    model: DrawerRules.entries(drawer.signedIn, drawer.live, Constans.after411Res)
                    delegate: DrawerItem {
                        required property var modelData
                        objectName: "entry_" + modelData.route
                        iconAsset: modelData.icon
                        title: modelData.title
                        onClicked: drawer.open(modelData.route)
                    }
                }
            }

            Tappable {
                objectName: "makerLink"
                visible: Constans.makerLinkShown === "1"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.9
                height: drawer.w / 40
                text: Constans.makerLinkTitle
                Accessible.name: text
                LayoutMirroring.enabled: false
                background: Rectangle { radius: 6; color: Theme.updateBackground }
                contentItem: Label {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Constans.makerLinkTitle
                    font.underline: true
                    color: Theme.primary
                    font.pixelSize: drawer.w / 120
                }
                onClicked: if (drawer.account) drawer.account.openMakerLink()
            }
        }
    }
}
