pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// The description and comments section's outline while its lecture loads.
Rectangle {
    id: loading
    objectName: "lectureDescriptionLoading"
    readonly property real w: AppShell.width
    width: w / 1.84
    implicitHeight: column.height + 16
    color: Theme.descriptionPanel

    Column {
        id: column
        y: 8
        width: parent.width
        spacing: 10
        AppLoading { anchors.left: parent.left; anchors.leftMargin: 16; width: loading.w / 7; height: loading.w / 60 }
        AppLoading { anchors.left: parent.left; anchors.leftMargin: 16; width: loading.w / 4; height: loading.w / 60 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: loading.w / 1.1 > parent.width ? parent.width : loading.w / 1.1
            height: loading.w / 32 + 16
            color: Theme.commentsStrip
            Label {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("Comments")
                font.bold: true
                font.pixelSize: loading.w / 71.1
                color: Theme.noteText
                maximumLineCount: 1
            }
            AppLoading {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: loading.w / 9.27
                height: loading.w / 32
            }
        }
        Repeater {
            objectName: "loadingCommentRows"
            model: 3
            Item {
                width: column.width
                height: loading.w / 21.3
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    spacing: 10
                    AppLoading { width: loading.w / 21.3; height: width; radius: 100 }
                    AppLoading { anchors.verticalCenter: parent.verticalCenter; width: loading.w / 5; height: loading.w / 80 }
                }
            }
        }
    }
}
