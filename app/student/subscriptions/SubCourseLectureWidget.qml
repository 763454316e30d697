import QtQuick
import QtQuick.Controls
import Pexa

// A bought sub-course, service or lecture: its name, its course (and sub-course).
AbstractButton {
    id: card
    property var entry: ({})
    property bool fromSubscription: false
    property bool fromSearch: false
    property bool isLecture: false
    readonly property string lang: Constans.getLanguage()
    readonly property bool closed: entry.is_blocked === 1 || entry.is_locked === 1 || entry.is_empty === 1

    text: (entry.name || {})[lang] || ""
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
                visible: card.entry.is_blocked === 1 || card.entry.is_locked === 1
                width: 18; height: 18
                asset: "assets/images/invisible_course.svg"
                vector: true
            }
            Label { text: card.text; color: Theme.textDark; font.pixelSize: 16; font.weight: Font.Bold }
        }
        Label {
            text: ((card.entry.course_name || {})[card.lang] || "")
                  + (card.isLecture && card.entry.sub_course_name ? " / " + (card.entry.sub_course_name[card.lang] || "") : "")
            color: Theme.hint
            font.pixelSize: 14
        }
        Label {
            text: (card.entry.second_category_name || {})[card.lang] || ""
            color: Theme.muted
            font.pixelSize: 13
        }
    }
    onClicked: {
        if (closed)
            return
        if (fromSubscription) {
            Constans.fromSubscription = true
            Constans.fromSearchPur = false
            Constans.fromFav = false
            Constans.fromHome = false
        } else if (fromSearch) {
            Constans.fromSearchPage = true
            Constans.fromSubscription = false
            Constans.fromFav = false
            Constans.fromHome = false
        }
        if (isLecture) {
            Constans.currentLectureId = entry.id
            Constans.currentCourseId = entry.course_id
            Constans.currentSubCourseId = entry.sub_course_id || 0
            Router.toNamed(RouteNames.courseDetails, { id: entry.course_id, subCourseId: entry.sub_course_id || -1,
                                                       lectureId: entry.id })
        } else {
            Constans.currentCourseId = entry.course_id
            Constans.currentSubCourseId = entry.id
            Router.toNamed(RouteNames.courseDetails, { id: entry.course_id, subCourseId: entry.id, lectureId: -1 })
        }
    }
}
