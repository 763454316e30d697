import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The wizard steps' completion band: the percentage, its bar and, when asked, the hint.
Column {
    id: header
    objectName: "completionHeader"
    property MyDrawerController drawer: null
    property bool withHint: true
    // A short profile without a percentage yet counts as 0 %.
    readonly property int percentage: {
        const p = drawer ? drawer.shortProfile.profile_completed_percentage : undefined
        return p === undefined || p === null ? 0 : Math.max(0, Math.min(100, Number(p)))
    }
    spacing: 10

    Rectangle {
        width: header.width
        height: bandText.implicitHeight + 24
        radius: 10
        color: Theme.profileBand
        Label {
            id: bandText
            objectName: "completionText"
            anchors.centerIn: parent
            width: parent.width - 24
            text: Translation.t("You have completed") + " " + header.percentage
                  + Translation.t("% of your profile information")
            color: Theme.primary
            font.pixelSize: 16
            font.bold: true
            wrapMode: Text.WordWrap
        }
    }
    ProgressBar {
        id: bar
        objectName: "completionBar"
        width: header.width
        value: header.percentage / 100
        Accessible.name: bandText.text
        background: Rectangle { implicitHeight: 8; radius: 4; color: Theme.seekTrack }
        contentItem: Item {
            implicitHeight: 8
            // From the reading side: the left edge is mirrored in Arabic, so the
            // share is the value itself, not the mirrored visual position.
            Rectangle {
                anchors.left: parent.left
                width: bar.position * parent.width
                height: parent.height
                radius: 4
                color: Theme.primary
            }
        }
    }
    Label {
        visible: header.withHint
        width: header.width
        text: Translation.t("Complete your information to earn more points")
        color: Theme.textDark
        font.pixelSize: 14
        wrapMode: Text.WordWrap
    }
}
