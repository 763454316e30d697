import QtQuick
import QtQuick.Controls
import Pexa

// One course of the home feed: picture, lock mark, teacher, name and price.
// The cart, favourite and open actions come with the course card's own work.
AbstractButton {
    id: card
    property var data: ({})
    property bool isLocked: false
    property bool isBlocked: false
    property int count: 0
    property bool fromHome: false
    property bool fromFav: false
    property bool fromseeAll: false
    property bool fromTeach: false
    signal changed()

    readonly property real w: Window.width > 0 ? Window.width : 1280
    readonly property string courseName: card.data.name ? (AppShell.language === "en" ? card.data.name.en || "" : card.data.name.ar || "") : ""
    readonly property string picture: card.data.media && card.data.media.length > 0 ? card.data.media[0].url || "" : ""
    width: w / 6.4
    height: w / 5.6
    text: courseName
    Accessible.name: text
    padding: 0
    background: Rectangle {
        radius: 12
        color: Theme.background
        border.color: Theme.cardBorder
    }
    contentItem: Column {
        spacing: card.w / 200
        Item {
            width: card.width
            height: card.height * 0.55
            AppImage {
                anchors.fill: parent
                source: card.picture
                topCurved: true
                radius: 12
            }
            Rectangle {
                objectName: "lockMark"
                visible: card.isLocked || card.isBlocked
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: card.w / 200
                width: card.w / 60
                height: width
                radius: width / 2
                color: Theme.scrim
                Label {
                    anchors.centerIn: parent
                    text: "\u{1F512}"
                    font.pixelSize: parent.width * 0.55
                    color: Theme.textOnPrimary
                }
            }
        }
        Label {
            visible: !!card.data.teacher_image
            x: card.w / 160
            width: card.width - card.w / 80
            text: (card.data.teacher_first_name || "") + " " + (card.data.teacher_last_name || "")
            color: Theme.hint
            font.pixelSize: card.w / 120
            elide: Text.ElideRight
        }
        Label {
            x: card.w / 160
            width: card.width - card.w / 80
            text: card.courseName
            font.pixelSize: card.w / 100
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Label {
            x: card.w / 160
            width: card.width - card.w / 80
            text: card.data.is_purchased === 1 ? Translation.t("Purchased")
                  : (card.data.price_after_discount || card.data.price || "") + " " + Translation.t("KWD")
            color: Theme.brand
            font.pixelSize: card.w / 110
            elide: Text.ElideRight
        }
    }
}
