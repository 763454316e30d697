pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// One pickup branch: its name and arrow; open, its address, phone, notes and map.
Rectangle {
    id: card
    readonly property real w: AppShell.width
    // A `Locations` record with its "open" flag.
    property var branch: ({})
    readonly property bool expanded: branch.open === true
    signal tapped()

    width: parent ? parent.width : w
    height: column.implicitHeight + 20
    radius: 10
    color: Theme.background
    border.color: Theme.cardBorder

    Column {
        id: column
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 8
        ItemDelegate {
            id: branchHeader
            Accessible.onPressAction: Press.click(branchHeader)
            Keys.onPressed: (event) => Press.key(branchHeader, event)
            // Reached by Tab; a click leaves the focus where it is.
            focusPolicy: Qt.TabFocus
            objectName: "branchHeader"
            width: parent.width
            padding: 0
            background: null
            text: card.branch.name || ""
            Accessible.name: text
            onClicked: card.tapped()
            contentItem: Row {
                spacing: 8
                Label {
                    width: parent.width - 28
                    text: card.branch.name || ""
                    font.bold: true
                    font.pixelSize: 15
                    color: Theme.textDark
                    elide: Text.ElideRight
                }
                AppIcon {
                    width: 20
                    height: 20
                    asset: card.expanded ? "assets/images/arrow_up_subcourse.svg" : "assets/images/arrow_down_subcourse.svg"
                    vector: true
                }
            }
        }
        Row {
            width: parent.width
            visible: card.expanded
            spacing: 8
            AppIcon { width: 18; height: 18; asset: "assets/images/map_pin.svg"; vector: true; tint: Theme.primary }
            Label { objectName: "branchAddress"; text: (card.branch.address || "") + ", "; color: Theme.textDark }
        }
        Row {
            width: parent.width
            visible: card.expanded
            spacing: 8
            LayoutMirroring.enabled: false
            AppIcon { width: 18; height: 18; asset: "assets/images/call.svg"; vector: true; tint: Theme.primary }
            Label { text: card.branch.phone || ""; color: Theme.textDark }
        }
        Row {
            width: parent.width
            visible: card.expanded
            spacing: 8
            AppIcon { width: 18; height: 18; asset: "assets/images/notesvg.svg"; vector: true; tint: Theme.primary }
            Label {
                objectName: "branchNotes"
                text: card.branch.notes ? card.branch.notes : Translation.t("no notes")
                color: Theme.textDark
            }
        }
        // The map's empty state stands in for a branch without a readable position;
        // a closed card fetches no tiles.
        GoogleMapWindowsWidget {
            objectName: "branchMap"
            visible: card.expanded
            width: parent.width
            location: card.expanded ? card.branch : ({})
        }
    }
}
