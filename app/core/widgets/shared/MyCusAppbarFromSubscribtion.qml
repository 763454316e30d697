pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// The crumb bar of the sub-course page opened from the subscriptions list.
Column {
    id: bar
    readonly property real w: AppShell.width
    property var targets: []
    property var labels: []
    property string title: ""
    // Its one caller passes route names; kept for that call's shape.
    property bool routeTargets: true
    width: parent ? parent.width : w

    Rectangle {
        width: parent.width
        height: bar.w / 16 + bar.w / 64
        color: Theme.background
        IconButton {
            objectName: "backArrow"
            text: Translation.t("Return")
            anchors.left: parent.left
            anchors.leftMargin: bar.w / 64
            anchors.verticalCenter: parent.verticalCenter
            width: bar.w / 16
            height: width
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            onClicked: AppBarRules.refreshRoleAndPop()
        }
        Label {
            objectName: "title"
            anchors.centerIn: parent
            width: bar.w / 1.3
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: " " + bar.title
            color: Theme.text
            font.weight: Font.Bold
            font.pixelSize: bar.w / 20
            font.letterSpacing: Constans.getLetterSpacing(2.42)
        }
    }
    Item { width: 1; height: bar.w / 30 }
    Row {
        objectName: "crumbs"
        // As wide as the bar less the insets, so that mirroring starts it on the reading side.
        x: bar.w / 50
        width: bar.width - 2 * bar.w / 50
        spacing: 0
        IconButton {
            objectName: "homeIcon"
            text: Translation.t("Home")
            anchors.verticalCenter: parent.verticalCenter
            width: bar.w / 23 + 2 * bar.w / 50
            height: bar.w / 23
            inset: 0
            asset: "assets/images/home.svg"
            vector: true
            tint: Theme.crumb
            onClicked: AppBarRules.goHome(false)
        }
        CrumbRowText {
            objectName: "levelCrumb"
            text: "/ ..."
            leftPadding: bar.w / 80
            rightPadding: bar.w / 80
            font.weight: Font.Bold
            font.pixelSize: bar.w / 30
            onTapped: AppBarRules.openLevelChoice()
        }
        Repeater {
            model: bar.labels
            CrumbRowText {
                required property int index
                required property var modelData
                objectName: "crumb" + index
                // The mark keeps the separator on the UI side of a label in the other script.
                text: (bar.LayoutMirroring.enabled ? "\u200F" : "\u200E") + " /  " + AppBarRules.crumbLabel(String(modelData))
                font.pixelSize: bar.w / 38
                onTapped: AppBarRules.subscriptionCrumbTapped(index, bar.targets)
            }
        }
    }
    Item { width: 1; height: bar.w / 30 }
    MyDivider {}
}
