import QtQuick
import QtQuick.Controls
import Pexa

// The update page: download the new version; skip it only when it is optional.
Rectangle {
    id: page
    objectName: "versioningPage"
    color: Theme.updateBackground
    readonly property MainController main: Registry.find("MainController") as MainController
    readonly property real w: width > 0 ? width : 1280

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: actions.height + 40
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: page.w / 60
            topPadding: page.w / 20
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/assets/images/pexa_logo.svg"
                width: page.w / 5
                height: width / 2
                fillMode: Image.PreserveAspectFit
                sourceSize.width: width
            }
            Label {
                objectName: "updateTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Translation.t("UpdateApplicationNow")
                font.weight: Font.DemiBold
                font.pixelSize: page.w / 40
            }
            Label {
                objectName: "updateSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Translation.t("newReleaseIsWaitingForYou")
                font.pixelSize: page.w / 60
            }
        }
    }

    Column {
        id: actions
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        spacing: 16
        AppButton {
            id: download
            objectName: "downloadButton"
            text: Translation.t("downloadNow")
            width: page.w / 4
            height: page.w / 25
            implicitWidth: width
            backgroundColor: Theme.brand
            iconSource: "qrc:/assets/images/download.svg"
            labelSize: page.w / 70
            labelWeight: Font.Bold
            onClicked: if (page.main) page.main.openDownloadLink()
        }
        // A real button drawn as a text link, so that keyboard users reach it too.
        Tappable {
            id: skip
            objectName: "skipButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.main !== null && page.main.canSkip
            text: Translation.t("Skip")
            Accessible.name: text
            padding: 0
            font.bold: true
            font.pixelSize: page.w / 70
            contentItem: Label {
                text: skip.text
                font: skip.font
                horizontalAlignment: Text.AlignHCenter
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            onClicked: page.main.skipUpdate()
        }
    }
}
