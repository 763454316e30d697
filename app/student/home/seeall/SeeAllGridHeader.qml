pragma ComponentBehavior: Bound
import QtQuick
import Pexa
import Pexa.Student.Home

// The see-all grid's header: the subject strip, and placeholders while a page
// of the list loads (ten cards, or eight teachers). Its own file: Qt 6.4
// builds no list header declared in a file under `pragma ComponentBehavior: Bound`.
Column {
    id: header
    property SeeAllState seeAll: null
    property real w: 1280
    property real cellWidth: 0
    property real cellHeight: 0
    readonly property bool loading: seeAll !== null && seeAll.listLoading
    spacing: w / 160

    SeeAllLevelThreeWidget {
        width: header.width
        seeAll: header.seeAll
    }
    Flow {
        objectName: "seeAllPlaceholders"
        visible: header.loading
        width: header.width
        Repeater {
            model: header.loading ? (header.seeAll.kind === 0 ? 8 : 10) : 0
            Item {
                width: header.cellWidth
                height: header.cellHeight
                AppLoading { anchors.fill: parent; anchors.margins: header.w / 200; radius: 12 }
            }
        }
    }
}
