pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Course

// A course of the teacher, or one of his active classes: the title, the details
// and the figures. A tap opens its page; the settings control its sheet.
Tappable {
    id: card
    objectName: "courseTeacherCard"
    readonly property real w: AppShell.width
    // Record maps; the one the card does not show stays empty.
    property var course: ({})
    property var activeClass: ({})
    property bool isActiveClass: false
    property bool showSettings: false
    // The page was opened from the start page (the tree's first crumb leads back there).
    property bool fromTeacherHome: false
    property bool inCurrentCourses: false
    readonly property var record: isActiveClass ? activeClass : course
    readonly property string title: isActiveClass ? String(activeClass.course_name ?? "") : Translation.name(course.name)
    readonly property string category: isActiveClass ? String(activeClass.second_category_name ?? "")
                                                     : Translation.name(course.second_category_name)
    readonly property real pad: w / 90
    readonly property real textSize: w / 95

    text: title
    implicitWidth: w / 2.05
    implicitHeight: w / 6.17
    padding: pad
    background: Rectangle {
        radius: 20
        color: card.isActiveClass ? Theme.teacherClassGround : Theme.teacherCardGround
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.brand : card.isActiveClass ? Theme.teacherClassBorder : Theme.teacherCardBorder
    }
    onClicked: {
        if (card.isActiveClass)
            TeacherCardRules.openActiveClass(card.activeClass, card.fromTeacherHome, card.showSettings)
        else
            TeacherCardRules.openCourse(card.course, card.fromTeacherHome)
    }

    contentItem: ColumnLayout {
        spacing: card.w / 240

        RowLayout {
            objectName: "cardHeader"
            Layout.fillWidth: true
            spacing: card.w / 200
            TeacherCardSettings {
                visible: card.showSettings
                Layout.preferredWidth: card.w / 60
                Layout.preferredHeight: card.w / 60
                kind: card.isActiveClass ? TeacherCardRules.ActiveClassCard : TeacherCardRules.CourseCard
                record: card.record
                inCurrentCourses: card.inCurrentCourses
            }
            Label {
                objectName: "cardTitle"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppShell.fontFor(card.title)
                font.weight: Font.Bold
                font.pixelSize: card.w / 80
                color: Theme.text
            }
            AppIcon {
                objectName: "hiddenMark"
                visible: !card.isActiveClass && TeacherCardRules.showsHiddenMark(card.course, card.showSettings)
                Layout.preferredWidth: card.w / 60
                Layout.preferredHeight: card.w / 60
                asset: "assets/images/invisible_course.svg"
                vector: true
            }
        }

        Label {
            objectName: "className"
            visible: card.isActiveClass
            Layout.fillWidth: true
            text: String(card.activeClass.name ?? "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.family: AppShell.fontFor(text)
            font.pixelSize: card.textSize
            color: Theme.textDarkGrey
        }
        RowLayout {
            objectName: "cardDetails"
            Layout.fillWidth: true
            spacing: card.w / 240
            AppIcon {
                Layout.preferredWidth: card.w / 90
                Layout.preferredHeight: card.w / 90
                asset: "assets/images/fa-solid_university.svg"
                vector: true
            }
            Label {
                objectName: "categoryName"
                Layout.fillWidth: true
                text: card.category
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppShell.fontFor(card.category)
                font.pixelSize: card.textSize
                color: Theme.teacherCardMuted
            }
            Label {
                objectName: "attendanceLabel"
                visible: !card.isActiveClass
                text: card.isActiveClass ? "" : TeacherCardRules.attendanceText(card.course)
                font.pixelSize: card.textSize
                color: Theme.teacherCardMuted
            }
        }
        Item { Layout.fillHeight: true }

        RowLayout {
            objectName: "cardFigures"
            Layout.fillWidth: true
            spacing: card.w / 200
            Label {
                objectName: "studentsCount"
                visible: card.isActiveClass
                text: TeacherCardRules.classStudents(card.activeClass)
                font.pixelSize: card.textSize
                color: Theme.textDarkGrey
            }
            Label {
                objectName: "subscribersCount"
                visible: !card.isActiveClass && !TeacherCardRules.isPending(card.course)
                text: TeacherCardRules.subscribersText(card.course)
                font.pixelSize: card.textSize
                color: Theme.textDarkGrey
            }
            Label {
                objectName: "pendingBadge"
                visible: !card.isActiveClass && TeacherCardRules.isPending(card.course)
                leftPadding: card.w / 160
                rightPadding: card.w / 160
                topPadding: card.w / 640
                bottomPadding: card.w / 640
                text: Translation.t("Pending")
                font.pixelSize: card.textSize
                color: Theme.teacherPendingText
                background: Rectangle {
                    radius: 14
                    color: Theme.teacherPendingGround
                }
            }
            Item { Layout.fillWidth: true }
            Label {
                objectName: "classDate"
                visible: card.isActiveClass
                text: TeacherCardRules.classDate(card.activeClass)
                font.pixelSize: card.textSize
                color: Theme.textDarkGrey
            }
            // The struck price and the percentage read left to right in both languages.
            Row {
                objectName: "discountMarks"
                visible: !card.isActiveClass && TeacherCardRules.courseShowsPercentage(card.course)
                LayoutMirroring.enabled: false
                spacing: card.w / 240
                Label {
                    objectName: "oldPrice"
                    visible: TeacherCardRules.courseShowsOldPrice(card.course)
                    text: TeacherCardRules.courseOldPrice(card.course)
                    font.strikeout: true
                    font.pixelSize: card.textSize
                    color: Theme.teacherCardMuted
                }
                Label {
                    objectName: "discountPercent"
                    text: "\u200E" + TeacherCardRules.discountText(card.course)
                    font.pixelSize: card.textSize
                    color: Theme.teacherPrice
                }
            }
            TeacherPriceBadge {
                objectName: "priceBadge"
                text: card.isActiveClass ? TeacherCardRules.classPriceBadge(card.activeClass)
                                         : TeacherCardRules.coursePriceBadge(card.course)
                textSize: card.textSize
            }
        }
    }
}
