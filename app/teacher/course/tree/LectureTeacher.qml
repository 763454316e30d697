pragma ComponentBehavior: Bound
import QtQuick
import Pexa
import Pexa.Teacher.Course

// A lecture of a term: name, hidden mark, price as sent, duration and notes.
// A tap opens the lecture's page; the settings control its sheet. A page shows
// many of these, so the card is made of plain items placed by anchors: its
// texts are plain Text in the card's font, its icons bare asset pictures.
Tappable {
    id: card
    objectName: "lectureTeacherCard"
    readonly property real w: AppShell.width
    // Given by the list: the lecture's record map and its place in the term's lectures.
    property var record: ({})
    property int sourceIndex: -1
    readonly property string name: Translation.name(record.name)
    readonly property real textSize: w / 95
    readonly property real iconSize: w / 60
    readonly property real smallIconSize: w / 90

    text: name
    implicitWidth: w / 1.5
    implicitHeight: Constans.isLargeScreen ? w / 8.6 : w / 4.33
    topInset: w / 320
    bottomInset: w / 320
    padding: w / 90
    background: Rectangle {
        radius: 20
        color: Theme.teacherCardGround
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.brand : Theme.teacherCardBorder
    }
    onClicked: TeacherCardRules.openLecture(card.record)

    // Two lines: the room left over is shared by both, each centred in its share. A child
    // of the card rather than its (deferred) content item, so that its parts have ids to anchor to.
    Item {
        id: content
        x: card.leftPadding
        y: card.topPadding
        width: card.availableWidth
        height: card.availableHeight
        readonly property real spacing: card.w / 200
        readonly property real topHeight: Math.max(settings.height, nameText.implicitHeight,
                                                   hiddenMark.visible ? hiddenMark.height : 0)
        readonly property real bottomHeight: Math.max(badge.implicitHeight, clock.height, duration.implicitHeight,
                                                      notesIcon.height, notes.implicitHeight)
        readonly property real spare: (height - card.w / 240 - topHeight - bottomHeight) / 2
        readonly property real topCentre: (topHeight + spare) / 2
        readonly property real bottomCentre: height - (bottomHeight + spare) / 2

        TeacherCardSettings {
            id: settings
            anchors.left: parent.left
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: content.topCentre
            width: card.iconSize
            height: card.iconSize
            kind: TeacherCardRules.LectureCard
            record: card.record
            sourceIndex: card.sourceIndex
        }
        Text {
            id: nameText
            objectName: "lectureName"
            anchors.left: settings.right
            anchors.leftMargin: content.spacing
            anchors.right: hiddenMark.visible ? hiddenMark.left : parent.right
            anchors.rightMargin: hiddenMark.visible ? content.spacing : 0
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: content.topCentre
            text: card.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppShell.fontFor(card.name)
            font.weight: Font.Medium
            font.pixelSize: card.w / 85
            color: Theme.text
        }
        // Only a hidden lecture's mark is decoded.
        AssetImage {
            id: hiddenMark
            objectName: "hiddenMark"
            visible: TeacherCardRules.showsHiddenMark(card.record, true)
            anchors.right: parent.right
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: content.topCentre
            width: card.iconSize
            height: card.iconSize
            vector: true
            asset: visible ? "assets/images/invisible_course.svg" : ""
        }

        TeacherPriceBadge {
            id: badge
            objectName: "priceBadge"
            anchors.left: parent.left
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: content.bottomCentre
            text: TeacherCardRules.lecturePriceBadge(card.record)
            textSize: card.textSize
        }
        AssetImage {
            id: clock
            anchors.right: duration.left
            anchors.rightMargin: content.spacing
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: content.bottomCentre
            width: card.smallIconSize
            height: card.smallIconSize
            vector: true
            asset: "assets/images/akar-icons_clock.svg"
        }
        Text {
            id: duration
            objectName: "lectureDuration"
            anchors.right: notesIcon.left
            anchors.rightMargin: content.spacing
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: content.bottomCentre
            width: Math.min(implicitWidth, card.w / 10)
            text: String(card.record.duration ?? "")
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: card.font.family
            font.pixelSize: card.textSize
            color: Theme.textDarkGrey
        }
        AssetImage {
            id: notesIcon
            anchors.right: notes.left
            anchors.rightMargin: content.spacing
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: content.bottomCentre
            width: card.smallIconSize
            height: card.smallIconSize
            vector: true
            asset: "assets/images/notesvg.svg"
        }
        Text {
            id: notes
            objectName: "notesCount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: content.bottomCentre
            text: TeacherCardRules.notesText(card.record)
            font.family: card.font.family
            font.pixelSize: card.textSize
            color: Theme.textDarkGrey
        }
    }
}
