pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// The crumb bar of the teacher's content pages: tappable crumbs lead back to the parents.
Column {
    id: bar
    readonly property real w: AppShell.width
    // A route name to pop back to, or {page, arguments} to open in place.
    property var targets: []
    property var labels: []
    property string title: ""
    property bool chat: false
    property bool fromTeacher: true
    // The back arrow was pressed; the stored role is read and the page popped after it.
    signal backPressed()
    property int idCourses: 0
    property int numberNotiChat: 0
    property bool withInit: false
    readonly property bool arabicUi: AppShell.language === "ar"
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
            onClicked: {
                bar.backPressed()
                AppBarRules.refreshRoleAndPop()
            }
        }
        Text {
            objectName: "title"
            anchors.centerIn: parent
            width: AppBarRules.titleWidthLimited(bar.title) ? Math.min(implicitWidth, bar.w / 1.3) : implicitWidth
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: " " + bar.title
            color: Theme.text
            font.weight: Font.Bold
            font.pixelSize: bar.w / 58.1
            font.letterSpacing: Constans.getLetterSpacing(2.42)
            font.family: AppShell.fontFor(bar.title)
        }
        // Built only on the bars that show it.
        Repeater {
            model: bar.chat ? 1 : 0
            Tappable {
                objectName: "chatAction"
                text: Translation.t("chat")
                Accessible.name: text
                padding: 0
                anchors.right: parent.right
                anchors.rightMargin: bar.w / 64
                anchors.verticalCenter: parent.verticalCenter
                width: chatIcon.width + 10
                height: chatIcon.height
                AppIcon {
                    id: chatIcon
                    width: Constans.isLargeScreen ? bar.w / 20 : bar.w / 18
                    height: width
                    asset: "assets/images/chatIcon.svg"
                    vector: true
                }
                CounterBadge {
                    objectName: "chatBubble"
                    icon: chatIcon
                    count: bar.numberNotiChat
                    alwaysShown: true
                    width: Constans.isLargeScreen ? bar.w / 34.5 : bar.w / 20
                    height: Constans.isLargeScreen ? bar.w / 49 : bar.w / 30
                    textSize: Constans.isLargeScreen ? bar.w / 83.4 : bar.w / 50
                }
                onClicked: AppBarRules.openTeacherChats()
            }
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
            onClicked: AppBarRules.goHome(bar.fromTeacher)
        }
        Repeater {
            model: !bar.fromTeacher && bar.withInit ? 1 : 0
            CrumbRowText {
                objectName: "levelCrumb"
                text: "/ ..."
                font.weight: Font.Bold
                font.letterSpacing: Constans.getLetterSpacing(0.15)
                onTapped: AppBarRules.openLevelChoice()
            }
        }
        Repeater {
            model: bar.labels
            CrumbRowText {
                required property int index
                required property var modelData
                objectName: "crumb" + index
                // The mark keeps the separator on the UI side of a label in the other script.
                text: (bar.LayoutMirroring.enabled ? "\u200F" : "\u200E") + " /  " + AppBarRules.crumbLabel(String(modelData))
                font.letterSpacing: bar.arabicUi ? 0 : 0.15
                font.family: AppShell.fontFor(String(modelData))
                onTapped: AppBarRules.crumbTapped(index, bar.targets, bar.idCourses)
            }
        }
    }
    Item { width: 1; height: bar.w / 256 }
}
