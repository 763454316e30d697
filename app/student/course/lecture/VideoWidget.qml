import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// One video of a lecture: thumbnail with the watched bar, name, duration, lock and the QR share menu.
Tappable {
    id: card
    property var video: ({})
    property int notesCount: 0
    property bool isLast: true
    // Its place in the lecture's videos; -1: found by id.
    property int position: -1
    signal tap()
    readonly property real w: AppShell.width
    readonly property CourseController course: Registry.find("CourseController") as CourseController
    readonly property int place: {
        if (position >= 0)
            return position
        const list = course ? (course.lectureData.videos ?? []) : []
        for (let i = 0; i < list.length; ++i)
            if (list[i].id === video.id)
                return i
        return -1
    }
    readonly property bool current: course !== null && place >= 0 && place === course.currentVideoIndex
    readonly property bool english: AppShell.language === "en"
    readonly property string title: Translation.name(video.name)

    text: title
    Accessible.name: title
    padding: 0
    implicitHeight: row.height + w / 80 + (divider.visible ? divider.height : 0)
    onClicked: card.tap()

    background: Rectangle {
        objectName: "videoBackground"
        color: card.current ? Theme.videoCurrent : Theme.background
    }

    // Not the contentItem: its ids would make a deferred assignment immediate.
    Item {
        anchors.fill: parent
        Row {
            id: row
            x: card.w / 160
            y: card.w / 160
            width: parent.width - 2 * x
            height: thumb.height
            spacing: card.w / 160

            Rectangle {
                id: thumb
                width: card.w / 8
                height: card.w / 14.2
                radius: 5
                border.color: Theme.contentLine
                clip: true
                color: Theme.pictureBackground
                MyCachedNetworkImage {
                    anchors.fill: parent
                    anchors.margins: 1
                    source: card.video.thumbnail ?? ""
                }
                Item {
                    objectName: "watchedBar"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 3
                    Rectangle {
                        objectName: "watchedFill"
                        readonly property bool fromRight: !card.english
                        height: parent.height
                        width: parent.width * LectureRules.watchedShare(card.video.watch_percentage ?? 0)
                        x: fromRight ? parent.width - width : 0
                        color: Theme.watchedBar
                    }
                }
            }

            Column {
                width: row.width - thumb.width - endRow.width - 2 * row.spacing
                anchors.verticalCenter: Constans.isLargeScreen ? undefined : parent.verticalCenter
                spacing: 4
                Label {
                    objectName: "videoName"
                    width: parent.width
                    text: card.title
                    font.weight: 600
                    font.pixelSize: card.w / 80
                    font.family: AppShell.fontFor(text)
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                    color: Theme.text
                }
                Row {
                    width: parent.width
                    spacing: 4
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: card.w / 91
                        height: width
                        asset: "assets/images/akar-icons_clock.svg"
                        vector: true
                        tint: Theme.clockGrey
                    }
                    Label {
                        objectName: "videoDuration"
                        text: card.video.duration ?? ""
                        font.weight: Font.Light
                        font.pixelSize: card.w / 100
                        color: Theme.durationGrey
                    }
                }
            }

            Row {
                id: endRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                AppIcon {
                    objectName: "videoLock"
                    visible: card.video.is_purchased === 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: card.w / 50
                    height: width
                    asset: "assets/images/lock.svg"
                    vector: true
                }
                IconButton {
                    objectName: "videoShareButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: card.w / 53.3
                    height: width
                    text: Translation.t("Share")
                    asset: "assets/images/share_icon.svg"
                    vector: true
                    onClicked: shareMenu.popup(this, 20, 40)
                }
            }
        }

        Menu {
            id: shareMenu
            objectName: "videoShareMenu"
            font.family: AppShell.fontFamily
            MenuItem {
                id: shareQrItem
                Accessible.onPressAction: Press.click(shareQrItem)
                Keys.onPressed: (event) => Press.key(shareQrItem, event)
                objectName: "shareQrItem"
                // Shown as written: this text has no translation.
                text: "Share QR"
                icon.source: "qrc:/assets/images/scan_qr.svg"
                onTriggered: LectureCards.shareQr(card.video)
            }
        }

        Rectangle {
            id: divider
            objectName: "videoDivider"
            visible: LectureRules.dividerUnder(card.notesCount, card.isLast)
            anchors.bottom: parent.bottom
            width: parent.width
            height: 2
            color: Theme.contentLine
        }
    }
}
