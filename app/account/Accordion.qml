import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Account

// One question: a tap opens or closes the answer and, with a video, its picture.
Tappable {
    id: card
    readonly property real w: AppShell.width
    property string questionText: ""
    property string answerText: ""
    property string videoUrl: ""
    property string pictureUrl: ""
    property bool playsInWebView: false
    property var faq: ({})
    property bool expanded: false
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property bool hasVideo: videoUrl !== ""
    signal playRequested()
    signal linkActivated(string link)

    text: questionText
    Accessible.name: questionText
    padding: 16
    onClicked: expanded = !expanded
    background: Rectangle {
        color: Theme.background
        border.color: Theme.cardBorder
        border.width: 1
        radius: 8
    }
    contentItem: Column {
        spacing: 10
        RowLayout {
            width: parent.width
            spacing: 12
            Label {
                objectName: "questionText"
                Layout.fillWidth: true
                text: card.drawer ? card.drawer.faqHtml(card.questionText) : card.questionText
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                color: Theme.text
                font.family: AppShell.fontFor(card.questionText)
                font.pixelSize: 16
                font.bold: true
                onLinkActivated: (link) => card.linkActivated(link)
            }
            AppIcon {
                objectName: "accordionArrow"
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                asset: card.expanded ? "assets/images/arrow_up_subcourse.svg" : "assets/images/arrow_down_subcourse.svg"
                vector: true
            }
        }
        GridLayout {
            objectName: "answerBlock"
            visible: card.expanded
            width: parent.width
            columns: Constans.isLargeScreen ? 2 : 1
            columnSpacing: 16
            rowSpacing: 12
            Label {
                objectName: "answerText"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: card.drawer ? card.drawer.faqHtml(card.answerText) : card.answerText
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                color: Theme.faqAnswer
                font.family: AppShell.fontFor(card.answerText)
                font.pixelSize: 15
                onLinkActivated: (link) => card.linkActivated(link)
            }
            Item {
                objectName: "videoPicture"
                visible: card.hasVideo
                Layout.preferredWidth: Constans.isLargeScreen ? card.w / 4 : card.width - 32
                Layout.preferredHeight: Layout.preferredWidth * 9 / 16
                Image {
                    anchors.fill: parent
                    source: card.pictureUrl !== "" ? card.pictureUrl : "qrc:/assets/images/faq_video_placeholder.png"
                    fillMode: card.pictureUrl !== "" ? Image.Stretch : Image.PreserveAspectFit
                }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: Theme.videoShade }
                    }
                }
                IconButton {
                    objectName: "playButton"
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    text: Translation.t("Play")
                    asset: "assets/images/playVideo.svg"
                    vector: true
                    onClicked: card.playRequested()
                }
            }
        }
    }
}
