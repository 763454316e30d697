import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The lecture's title over its collapsible description.
Rectangle {
    id: panel
    objectName: "lectureDescription"
    property string title
    property string description
    property bool expanded: false
    readonly property real w: AppShell.width
    readonly property string html: LectureRules.descriptionHtml(description)
    readonly property bool canOpen: html !== ""
    color: Theme.descriptionPanel
    implicitHeight: header.height + (expanded ? body.height + 16 : 0)
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 700; easing.type: Easing.InOutQuad } }

    Item {
        id: header
        width: parent.width
        height: Math.max(48, titleLabel.implicitHeight + 24)
        Label {
            id: titleLabel
            objectName: "lectureTitle"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32 - expand.width
            text: panel.title
            font.bold: true
            font.pixelSize: panel.w / 58.1
            font.family: AppShell.fontFor(panel.title)
            color: Theme.lectureTitle
            wrapMode: Text.Wrap
        }
        IconButton {
            id: expand
            objectName: "descriptionExpand"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            opacity: panel.canOpen ? 1 : 0
            enabled: panel.canOpen
            text: Translation.t("Description")
            asset: "assets/images/arrow_below.svg"
            vector: true
            rotation: panel.expanded ? 180 : 0
            onClicked: panel.expanded = !panel.expanded
        }
    }

    Label {
        id: body
        objectName: "descriptionBody"
        visible: panel.expanded
        anchors.top: header.bottom
        x: 16
        width: parent.width - 32
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        text: panel.html
        color: Theme.tabUnselected
        font.family: AppShell.fontFor(panel.description)
        readonly property bool rightToLeft: LectureRules.hasArabic(panel.description)
        horizontalAlignment: rightToLeft ? Text.AlignRight : Text.AlignLeft
        LayoutMirroring.enabled: false
        onLinkActivated: link => LectureRules.openLink(link)
    }
}
