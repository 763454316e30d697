import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// One student's row of a lecture's conversations: the picture, the name, the
// last message or the kind of file sent last, its time and the unread count.
Tappable {
    id: widget
    objectName: "chatWidget"
    readonly property real w: AppShell.width
    property string firstName: ""
    property string lastName: ""
    property string image: ""
    property string message: ""
    property string kind: ""
    property string createdAt: ""
    property int count: 0
    readonly property string fullName: firstName + " " + lastName
    signal opened()

    height: w / 20
    text: Translation.t("Open the conversation with") + " " + fullName
    background: Rectangle {
        color: "transparent"
        border.width: widget.visualFocus ? 2 : 0
        border.color: Theme.chatPinned
    }
    onClicked: widget.opened()

    Rectangle {
        id: card
        anchors.left: parent.left
        anchors.leftMargin: widget.w / 64
        anchors.verticalCenter: parent.verticalCenter
        width: widget.w / 30
        height: width
        radius: widget.w / 200
        color: Theme.pictureBackground
        AppImage {
            anchors.fill: parent
            radius: card.radius
            source: widget.image
        }
    }
    Column {
        anchors.left: card.right
        anchors.leftMargin: widget.w / 100
        anchors.right: side.left
        anchors.rightMargin: widget.w / 100
        anchors.verticalCenter: parent.verticalCenter
        spacing: widget.w / 400
        Label {
            objectName: "chatWidgetName"
            width: parent.width
            text: widget.fullName
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            font.bold: true
            font.family: AppShell.fontFor(widget.firstName)
            font.pixelSize: widget.w / 95
            color: Theme.text
        }
        Item {
            width: parent.width
            height: line.implicitHeight
            AppIcon {
                id: kindIcon
                objectName: "chatWidgetKindIcon"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: asset !== ""
                width: visible ? widget.w / 90 : 0
                height: widget.w / 90
                asset: widget.kind === "" ? "" : ChatRules.typeIcon(widget.kind)
                vector: true
                tint: Theme.chatKindIcon
            }
            Label {
                id: line
                objectName: "chatWidgetLine"
                anchors.left: kindIcon.right
                anchors.leftMargin: kindIcon.visible ? widget.w / 240 : 0
                anchors.right: parent.right
                text: widget.kind === "" ? widget.message : Translation.t(widget.kind)
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppShell.fontFor(text)
                font.pixelSize: widget.w / 115
                color: Theme.muted
            }
        }
    }
    Column {
        id: side
        anchors.right: parent.right
        anchors.rightMargin: widget.w / 64
        anchors.verticalCenter: parent.verticalCenter
        spacing: widget.w / 400
        Label {
            objectName: "chatWidgetTime"
            anchors.right: parent.right
            // The time reads left to right in both languages.
            text: "\u200E" + ChatRules.timeText(widget.createdAt)
            font.family: AppShell.latinFontFamily
            font.pixelSize: widget.w / 125
            color: Theme.muted
        }
        Rectangle {
            objectName: "chatWidgetCount"
            visible: widget.count > 0
            anchors.right: parent.right
            width: Math.max(height, countText.implicitWidth + widget.w / 160)
            height: widget.w / 70
            radius: height / 2
            color: Theme.chatListBadge
            Label {
                id: countText
                anchors.centerIn: parent
                text: widget.count
                font.family: AppShell.latinFontFamily
                font.pixelSize: widget.w / 130
                color: Theme.textOnPrimary
            }
        }
    }
}
