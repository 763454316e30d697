pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// A settings row: the title (or the profile's photo, name and phone) on the
// left, the icon on the right, in every language; a tap anywhere runs `tapped`.
Column {
    id: item
    property string icon: ""
    property string title: ""
    property string name: ""
    property string number: ""
    property string profileImg: ""
    property bool isLogout: false
    property bool fromLocation: false
    property var locations: []
    readonly property bool isProfile: icon === "assets/images/sedit.svg"
    readonly property real w: AppShell.width
    signal tapped()

    spacing: 12
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ItemDelegate {
        id: row
        Accessible.onPressAction: Press.click(row)
        Keys.onPressed: (event) => Press.key(row, event)
        // Reached by Tab; a click leaves the focus where it is.
        focusPolicy: Qt.TabFocus
        objectName: "settingRow"
        width: item.isLogout ? item.width * 0.6 : item.width
        anchors.horizontalCenter: item.isLogout ? item.horizontalCenter : undefined
        height: item.isProfile ? 84 : 60
        padding: 0
        text: item.isProfile ? item.name : Translation.t(item.title)
        Accessible.name: text
        onClicked: item.tapped()
        background: Rectangle {
            objectName: "settingRowFrame"
            radius: 12
            color: item.isLogout ? Theme.failure : Theme.background
            border.color: item.isLogout ? Theme.failure : Theme.cardBorder
            border.width: 1
            opacity: row.down ? 0.85 : 1
        }
        contentItem: RowLayout {
            spacing: 12
            Item { Layout.preferredWidth: 8 }
            AppImage {
                objectName: "profilePhoto"
                visible: item.isProfile
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                source: item.isProfile ? item.profileImg : ""
                radius: 28
            }
            Column {
                visible: item.isProfile
                Layout.fillWidth: true
                Label {
                    width: parent.width
                    objectName: "profileName"
                    text: item.name
                    horizontalAlignment: Text.AlignLeft
                    font.family: AppShell.latinFontFamily
                    font.bold: true
                    font.pixelSize: 16
                    color: Theme.text
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    objectName: "profileNumber"
                    // A phone number reads left to right inside Arabic text too.
                    text: "\u200E" + item.number
                    font.family: AppShell.latinFontFamily
                    font.pixelSize: 14
                    color: Theme.muted
                }
            }
            Label {
                objectName: "settingTitle"
                visible: !item.isProfile
                Layout.fillWidth: true
                text: Translation.t(item.title)
                horizontalAlignment: Text.AlignLeft
                font.bold: true
                font.pixelSize: 16
                color: item.isLogout ? Theme.textOnPrimary : Theme.text
                elide: Text.ElideRight
            }
            AppIcon {
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                asset: item.icon
                vector: true
            }
            Item { Layout.preferredWidth: 8 }
        }
    }

    Flow {
        objectName: "locationEntries"
        visible: item.fromLocation
        width: item.width
        spacing: 16
        Repeater {
            model: item.fromLocation ? item.locations : []
            delegate: Column {
                id: entry
                required property var modelData
                spacing: 6
                Label {
                    anchors.left: parent.left
                    text: entry.modelData.name || ""
                    font.pixelSize: 14
                    color: Theme.text
                }
                GoogleMapWindowsWidget { location: entry.modelData }
            }
        }
    }
}
