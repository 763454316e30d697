import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The teacher home's side panel until the teacher's own drawer is built: the
// teacher's name and the tiles of the pages that are there, the contact page
// and the settings (which hold the logout).
Rectangle {
    id: drawer
    objectName: "teacherDrawer"
    readonly property real w: AppShell.width
    readonly property MyDrawerController account: Registry.find("MyDrawerController") as MyDrawerController
    readonly property var profile: account ? account.shortProfile : ({})
    color: Theme.background
    // A tile opened its page; the drawer, a popup above every page, makes way.
    signal navigated()

    Column {
        width: parent.width
        spacing: drawer.w / 128
        topPadding: drawer.w / 64
        Label {
            objectName: "teacherDrawerName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: drawer.profile.first_name ? drawer.profile.first_name + " " + (drawer.profile.last_name || "") : ""
            font.family: AppShell.fontFor(text)
            font.pixelSize: drawer.w / 71.1
            font.weight: Font.DemiBold
            color: Theme.textDark
            elide: Text.ElideRight
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }
        Flow {
            x: drawer.w / 128
            width: parent.width - 2 * x
            spacing: drawer.w / 256
            DrawerItem {
                objectName: "contactUsTile"
                title: "Contact Us"
                iconAsset: "assets/images/contact_us_drawer.svg"
                onClicked: {
                    Router.toNamed(RouteNames.contactUs, { fromHomeTeacher: true })
                    drawer.navigated()
                }
            }
            DrawerItem {
                objectName: "settingsTile"
                title: "Settings"
                iconAsset: "assets/images/settings_drawer.svg"
                onClicked: {
                    Router.toNamed(RouteNames.setting, { fromHomeTeacher: true })
                    drawer.navigated()
                }
            }
        }
    }
}
