pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// One billing list: its rows (none while the list is absent), the footer, the
// pull to refresh when `refreshable`, and its end told 100 px before the bottom.
ListView {
    id: list
    property var source: null
    property bool loadingMore: false
    property bool refreshable: false
    readonly property real w: AppShell.width
    signal endReached()
    signal refreshRequested()

    clip: true
    boundsBehavior: refreshable ? Flickable.DragOverBounds : Flickable.StopAtBounds
    model: source && source.present ? source.rows : null
    ScrollBar.vertical: ScrollBar {}
    // From its own file: Qt 6.4 builds no footer declared in a component-bound file.
    footer: Qt.createComponent("BillingListFooter.qml")
    onFooterItemChanged: {
        const f = footerItem as BillingListFooter
        if (!f)
            return
        f.width = Qt.binding(() => list.width)
        f.loadingMore = Qt.binding(() => list.loadingMore)
    }
    function checkEnd() {
        if (count > 0 && contentHeight - (contentY - originY + height) <= 100)
            endReached()
    }
    onContentYChanged: checkEnd()
    onContentHeightChanged: checkEnd()
    // A list left at its end while a page came asks again once that load is over.
    onLoadingMoreChanged: if (!loadingMore) recheck.restart()
    Timer {
        id: recheck
        interval: 0
        onTriggered: list.checkEnd()
    }
    onDragEnded: if (refreshable && contentY - originY < -w / 25) refreshRequested()

    PullRefreshIndicator {
        visible: list.refreshable
        flickable: list
        anchors.horizontalCenter: parent.horizontalCenter
        threshold: list.w / 25
    }
}
