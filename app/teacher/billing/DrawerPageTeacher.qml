pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The teacher home's side panel: the teacher's photo and name, then the six
// tiles in the same order in both languages. It stays open under the page a
// tile opens; there is no logout here (it is on the settings page).
Rectangle {
    id: drawer
    objectName: "drawerPageTeacher"
    readonly property real w: AppShell.width
    readonly property MyDrawerController account: Registry.find("MyDrawerController") as MyDrawerController
    readonly property var profile: account ? account.shortProfile : ({})
    readonly property bool hasPicture: !!profile.id && !!profile.image
    readonly property string teacherName: profile.first_name ? profile.first_name + " " + (profile.last_name || "") : ""

    width: w / 5.12
    color: Theme.background

    function openPayLink() {
        AppOverlay.openDialog("WindowsDialog", { child: "qrc:/qt/qml/Pexa/Teacher/Billing/MyPayLinkBottomSheet" })
        // The link needs the teacher's id: without a short profile it is asked for now.
        if (drawer.account && !drawer.profile.id)
            drawer.account.reloadShortProfile()
    }

    Column {
        width: parent.width
        spacing: drawer.w / 160

        Item {
            objectName: "teacherDrawerHeader"
            width: parent.width
            height: drawer.w / 7.48
            clip: true
            MyCachedNetworkImage {
                objectName: "teacherDrawerPicture"
                visible: drawer.hasPicture
                anchors.fill: parent
                source: drawer.hasPicture ? drawer.profile.image : ""
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 1.0; color: Theme.background }
                }
            }
        }
        Label {
            objectName: "teacherDrawerName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: drawer.teacherName
            font.family: AppShell.fontFor(text)
            font.pixelSize: drawer.w / 71.1
            font.weight: Font.DemiBold
            color: Theme.textDark
            elide: Text.ElideRight
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.cardBorder
        }
        Flow {
            objectName: "teacherDrawerTiles"
            x: drawer.w / 128
            width: parent.width - 2 * x
            spacing: drawer.w / 256
            DrawerItem {
                objectName: "payLinkTile"
                title: "My Pay link"
                iconAsset: "assets/images/mypaylink.svg"
                onClicked: drawer.openPayLink()
            }
            DrawerItem {
                objectName: "billingTile"
                title: "Billing"
                iconAsset: "assets/images/billing.svg"
                onClicked: Router.toNamed(RouteNames.billingTeacher)
            }
            DrawerItem {
                objectName: "contactUsTile"
                title: "Contact Us"
                iconAsset: "assets/images/contact.svg"
                onClicked: Router.toNamed(RouteNames.contactUs, { fromHomeTeacher: true })
            }
            DrawerItem {
                objectName: "profileTile"
                title: "Profile"
                iconAsset: "assets/images/profileDrawer.svg"
                onClicked: Router.toNamed(RouteNames.teacherDetailsPage)
            }
            DrawerItem {
                objectName: "settingsTile"
                title: "Settings"
                iconAsset: "assets/images/setting.svg"
                onClicked: Router.toNamed(RouteNames.setting, { fromHomeTeacher: true })
            }
            DrawerItem {
                objectName: "notificationCenterTile"
                title: "Not.Center"
                iconAsset: "assets/images/notiCenter.svg"
                onClicked: Router.toNamed(RouteNames.notificationCenter)
            }
        }
    }
}
