import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Stories

// One group's page: the viewer under a header with the back arrow, the
// teacher's picture and name and, for a live group, the live mark.
Item {
    id: root
    required property StoryPagesState pages
    required property int groupIndex
    readonly property alias group: group
    readonly property real w: width > 0 ? width : 1280
    property real liveMarkWidth: w / 18

    StoryGroupState {
        id: group
        pages: root.pages
        index: root.groupIndex
    }

    StoryView {
        anchors.fill: parent
        story: group.view
    }

    Row {
        id: header
        objectName: "storyHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        y: root.w / 36.5
        spacing: 12
        Tappable {
            objectName: "storyBackButton"
            anchors.verticalCenter: parent.verticalCenter
            width: root.w / 40 + 12
            height: width
            padding: 0
            text: Translation.t("Return")
            Accessible.name: text
            focusPolicy: Qt.TabFocus
            background: null
            contentItem: AppIcon {
                asset: "assets/images/arrow-left.svg"
                vector: true
                mirrorInRtl: true
                tint: Theme.mediaWhite
                inset: 6
            }
            onClicked: root.pages.close()
        }
        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: root.w / 21.3
            height: width
            radius: width / 2
            source: group.thumb
        }
        Label {
            objectName: "storyTeacherName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, header.width - 3 * header.spacing - root.w / 40 - 12 - root.w / 21.3
                                  - (liveMark.visible ? liveMark.width + header.spacing : 0))
            text: group.name
            elide: Text.ElideRight
            color: Theme.mediaWhite
            font.pixelSize: Math.max(12, root.w / 64)
            font.letterSpacing: Constans.getLetterSpacing(0.14)
            style: Text.Raised
            styleColor: Theme.storyShadow
        }
        AppIcon {
            id: liveMark
            objectName: "storyLiveMark"
            anchors.verticalCenter: parent.verticalCenter
            visible: group.live
            width: root.liveMarkWidth
            height: width / 2.2
            asset: "assets/images/live_ic.svg"
            vector: true
        }
    }

    Component.onCompleted: group.start()
}
