pragma ComponentBehavior: Bound

import QtQuick
import Pexa
import Pexa.Account

// How to reach the platform: mail, web site, WhatsApp numbers, the branches
// on small maps and the social links.
Rectangle {
    id: page
    objectName: "contactPage"
    color: Theme.pictureBackground
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property var info: drawer ? drawer.contactInfo : ({})
    readonly property bool loaded: drawer !== null && drawer.dataLoaded
    readonly property real rowWidth: Math.min(width - 48, 720)
    readonly property real w: AppShell.width
    property bool fromHomeTeacher: false

    Component.onCompleted: {
        const args = Router.arguments
        fromHomeTeacher = args["fromHomeTeacher"] === true
        drawer?.loadContact()
    }

    // A row whose text the server left out is not shown.
    function has(key) { return page.loaded && (page.info[key] || "") !== "" }
    function social(key) {
        // The record's map leaves the social links out; the controller reads them.
        const link = page.drawer ? page.drawer.contactLink(key) : ""
        if (link !== "")
            page.drawer?.openLink(link, false)
    }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Contact Us")
        fromHomeTeacher: page.fromHomeTeacher
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: socials.top
        width: parent.width
        contentHeight: rows.height + 48
        clip: true

        ContactUsLoading {
            objectName: "contactLoading"
            y: 24
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.rowWidth
            visible: !page.loaded
        }

        Column {
            id: rows
            objectName: "contactRows"
            y: 24
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.rowWidth
            spacing: 14
            visible: page.loaded

            SettingItem {
                objectName: "mailRow"
                visible: page.has("email")
                width: parent.width
                icon: "assets/images/mail.svg"
                title: page.info.email || ""
                onTapped: page.drawer?.openLink("mailto:" + page.info.email, false)
            }
            SettingItem {
                objectName: "webRow"
                visible: page.has("website")
                width: parent.width
                icon: "assets/images/web.svg"
                title: page.info.website || ""
                onTapped: page.drawer?.openLink("https://" + page.info.website, true)
            }
            Repeater {
                model: ["phone1", "phone2", "phone3"]
                delegate: SettingItem {
                    required property string modelData
                    objectName: modelData + "Row"
                    visible: page.has(modelData)
                    width: rows.width
                    icon: "assets/images/whats.svg"
                    // A number reads left to right inside Arabic text too.
                    title: "\u200E" + (page.info[modelData] || "").trim()
                    onTapped: page.drawer?.launchWhatsapp(page.info[modelData])
                }
            }
            SettingItem {
                objectName: "locationsRow"
                width: parent.width
                icon: "assets/images/map.svg"
                title: "Locations"
                fromLocation: true
                locations: page.info.locations || []
            }
        }
    }

    Rectangle {
        id: socials
        objectName: "socialBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: icons.height + 32
        color: Theme.background
        Row {
            id: icons
            anchors.centerIn: parent
            width: page.rowWidth
            spacing: (width - 7 * page.w / 25.6) / 6
            LayoutMirroring.enabled: false
            Repeater {
                model: ["facebook", "instagram", "tiktok", "telegram", "snapchat", "xplatform", "youtube"]
                delegate: ContactUsIcon {
                    required property string modelData
                    objectName: modelData + "Icon"
                    text: modelData
                    asset: "assets/images/" + modelData + ".svg"
                    onClicked: page.social(modelData)
                }
            }
        }
    }
}
