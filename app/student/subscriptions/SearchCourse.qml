import QtQuick
import QtQuick.Controls
import Pexa

// A bought (or found) course: name, teacher, level; a lock when it is closed.
AbstractButton {
    id: card
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property var course: ({})
    property bool isLocked: false
    property bool isBlocked: false
    property bool fromSubscription: false
    property bool fromSearch: false
    readonly property string lang: Constans.getLanguage()
    signal lockedChosen(int courseId)

    text: (course.name || {})[lang] || ""
    Accessible.name: text
    implicitHeight: 96
    padding: 0
    background: Rectangle { radius: 12; color: Theme.background; border.color: Theme.cardBorder }
    contentItem: Column {
        leftPadding: 44
        rightPadding: 16
        topPadding: 14
        spacing: 6
        Row {
            spacing: 8
            AppIcon {
                visible: card.isLocked || card.isBlocked
                width: 18; height: 18
                asset: "assets/images/invisible_course.svg"
                vector: true
            }
            Label {
                text: card.text
                color: Theme.textDark
                font.pixelSize: 16
                font.weight: Font.Bold
            }
        }
        Label {
            text: [card.course.teacher_first_name || "", card.course.teacher_last_name || ""].join(" ").trim()
            color: Theme.hint
            font.pixelSize: 14
        }
        Label {
            text: (card.course.second_category_name || {})[card.lang] || ""
            color: Theme.muted
            font.pixelSize: 13
        }
    }
    onClicked: {
        if (isLocked || isBlocked) {
            lockedChosen(course.id)
            return
        }
        if (fromSubscription) {
            Constans.fromSubscription = true
            Constans.fromSearchPur = false
            Constans.fromFav = false
            Constans.fromHome = false
        }
        Constans.currentCourseId = course.id
        Router.toNamed(RouteNames.courseDetails, { id: course.id })
    }
}
