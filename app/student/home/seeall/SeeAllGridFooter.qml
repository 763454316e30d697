import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// Under the see-all grid: the spinner while the next page of courses loads.
// Its own file for the reason SeeAllGridHeader gives.
Item {
    id: footer
    property SeeAllState seeAll: null
    property real w: 1280
    height: w / 20

    BusyIndicator {
        objectName: "seeAllMore"
        anchors.centerIn: parent
        width: 40
        height: 40
        running: footer.seeAll !== null && footer.seeAll.kind === 1 && footer.seeAll.loadingMore
        visible: running
        palette.dark: Theme.primary
    }
}
