import QtQuick
import QtQuick.Controls
import Pexa

// A plain bar shown while a teacher page loads: back arrow, title, one static crumb.
Column {
    id: bar
    readonly property real w: AppShell.width
    property var labels: []
    property string title: ""
    readonly property bool longTitle: AppBarRules.titleWidthLimited(title)
    width: parent ? parent.width : w

    Rectangle {
        width: parent.width
        height: bar.w / 22
        color: Theme.background
        IconButton {
            objectName: "backArrow"
            text: Translation.t("Return")
            anchors.left: parent.left
            anchors.leftMargin: bar.w / 64
            anchors.verticalCenter: parent.verticalCenter
            width: bar.w / 40
            height: width
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            onClicked: AppOverlay.backStep()
        }
        Label {
            objectName: "title"
            anchors.centerIn: parent
            width: bar.longTitle ? Math.min(implicitWidth, bar.w / 1.3) : implicitWidth
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: " " + bar.title
            color: Theme.text
            font.weight: bar.longTitle ? Font.Medium : Font.Bold
            font.pixelSize: bar.longTitle || !Constans.isLargeScreen ? bar.w / 20 : bar.w / 37.9
            font.letterSpacing: Constans.getLetterSpacing(2.42)
        }
    }
    Item { width: 1; height: bar.w / 256 }
    Row {
        objectName: "crumbs"
        // As wide as the bar less the insets, so that mirroring starts it on the reading side.
        x: bar.w / 64
        width: bar.width - 2 * bar.w / 64
        IconButton {
            objectName: "homeIcon"
            text: Translation.t("Home")
            anchors.verticalCenter: parent.verticalCenter
            width: bar.w / 85.3
            height: width
            asset: "assets/images/home.svg"
            vector: true
            tint: Theme.crumb
            onClicked: AppOverlay.backStep()
        }
        CrumbRowText {
            objectName: "crumb"
            text: " /  " + bar.labels.join(", ")
            font.pixelSize: Constans.isLargeScreen ? bar.w / 59.5 : bar.w / 38
            font.letterSpacing: Constans.getLetterSpacing(0.15)
        }
    }
}
