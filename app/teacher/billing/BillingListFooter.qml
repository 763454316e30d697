import QtQuick
import QtQuick.Controls
import Pexa

// Under a billing list's rows: the small spinner while a further page comes,
// then a gap as high as the window is wide.
Column {
    id: footer
    objectName: "billingListFooter"
    property bool loadingMore: false
    property real gap: AppShell.width
    BusyIndicator {
        objectName: "billingLoadingMore"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: footer.loadingMore
        running: visible
        width: 40
        height: visible ? 40 : 0
    }
    Item {
        width: 1
        height: footer.gap
    }
}
