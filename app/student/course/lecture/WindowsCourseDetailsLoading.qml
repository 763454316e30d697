pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// The desktop course page's outline: the intro, figures, teacher and description on one side, the contents on the other.
Item {
    id: loading
    objectName: "windowsCourseDetailsLoading"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768

    Flickable {
        id: left
        anchors.left: parent.left
        width: loading.w / 1.84
        height: parent.height
        contentHeight: leftColumn.height
        clip: true
        Column {
            id: leftColumn
            width: parent.width
            spacing: 12
            AppLoading { objectName: "introBlock"; width: loading.w / 1.84; height: loading.w / 3.27; radius: 0 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: loading.w / 20
                Repeater {
                    objectName: "figureBlocks"
                    model: ["Subscribers", "Total Duration", "Terms"]
                    Column {
                        id: figure
                        required property string modelData
                        spacing: 6
                        AppLoading { width: loading.w / 15; height: loading.w / 50 }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: Translation.t(figure.modelData)
                            font.pixelSize: loading.w / 91.4
                            color: Theme.loadingLabel
                        }
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.contentLine }
            Row {
                anchors.left: parent.left
                spacing: 12
                AppLoading { width: loading.w / 20.6; height: loading.w / 22.4 }
                AppLoading { anchors.verticalCenter: parent.verticalCenter; width: loading.w / 5; height: loading.w / 60 }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.contentLine }
            Label {
                anchors.left: parent.left
                text: Translation.t("Description")
                font.bold: true
                font.pixelSize: loading.w / 80
                color: Theme.tabUnselected
            }
            Repeater {
                objectName: "descriptionLines"
                model: 4
                Item {
                    width: leftColumn.width
                    height: loading.w / 80
                    AppLoading { anchors.left: parent.left; width: loading.w / 2; height: parent.height }
                }
            }
        }
    }

    Flickable {
        anchors.left: left.right
        anchors.leftMargin: loading.w / 106.6
        anchors.right: parent.right
        height: parent.height
        contentHeight: rightColumn.height
        clip: true
        Column {
            id: rightColumn
            width: parent.width
            spacing: 12
            Rectangle {
                width: loading.w / 2.75
                height: Math.max(56, loading.w / 20)
                color: Theme.background
                Row {
                    anchors.centerIn: parent
                    spacing: 10
                    AppIcon { width: loading.w / 30; height: width; asset: "assets/images/pexa.svg"; vector: true }
                    AppIcon {
                        width: loading.w / 64
                        height: width
                        anchors.verticalCenter: parent.verticalCenter
                        asset: "assets/images/contents_icon.svg"
                        vector: true
                        tint: Theme.tabSelected
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Translation.t("Contents")
                        font.bold: true
                        font.pixelSize: loading.w / 71.1
                        color: Theme.tabSelected
                    }
                }
            }
            Repeater {
                objectName: "contentBlocks"
                model: 3
                AppLoading { width: loading.w / 2.7; height: loading.w / 15; radius: 20 }
            }
            Item { width: 1; height: 12 }
            AppLoading { width: loading.w / 2.7; height: loading.w / 5.5; radius: 20 }
        }
    }
}
