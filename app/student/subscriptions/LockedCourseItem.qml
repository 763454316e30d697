import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// One course of the locked-course sheet: veiled picture with the lock, name,
// teacher and university. It has no action.
Rectangle {
    id: item
    objectName: "lockedCourseItem"
    readonly property real w: AppShell.width
    property var course: ({})
    readonly property string courseName: Translation.name(course.name)
    readonly property string category: Translation.name(course.second_category_name)
    readonly property string teacher: [course.teacher_first_name || "", course.teacher_last_name || ""].join(" ").trim()
    readonly property string picture: course.media && course.media.length > 0 ? course.media[0].url || "" : ""

    implicitHeight: row.implicitHeight + w / 80
    radius: 12
    color: Theme.background
    border.color: Theme.catalogueCardBorder

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: item.w / 160
        spacing: item.w / 120
        Item {
            Layout.preferredWidth: item.w / 10
            Layout.preferredHeight: item.w / 16
            AppImage {
                anchors.fill: parent
                radius: 10
                source: item.picture
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: Theme.lockVeil
            }
            AppIcon {
                anchors.centerIn: parent
                width: item.w / 48
                height: width
                asset: "assets/images/lockIcon.svg"
                vector: true
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: item.w / 240
            Label {
                objectName: "lockedCourseName"
                Layout.fillWidth: true
                text: item.courseName
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: Font.Bold
                font.pixelSize: item.w / 100
                font.family: AppShell.fontFor(item.courseName)
                color: Theme.textDark
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: item.w / 240
                AppImage {
                    Layout.preferredWidth: item.w / 60
                    Layout.preferredHeight: item.w / 60
                    radius: width / 2
                    source: item.course.teacher_image || ""
                }
                Label {
                    text: item.teacher
                    elide: Text.ElideRight
                    Layout.maximumWidth: item.w / 8
                    font.pixelSize: item.w / 120
                    font.family: AppShell.fontFor(item.teacher)
                    color: Theme.hint
                }
                Item { Layout.preferredWidth: item.w / 160 }
                AppIcon {
                    Layout.preferredWidth: item.w / 110
                    Layout.preferredHeight: item.w / 110
                    asset: "assets/images/fa-solid_university.svg"
                    vector: true
                }
                Label {
                    Layout.fillWidth: true
                    text: item.category
                    elide: Text.ElideRight
                    font.pixelSize: item.w / 120
                    font.family: AppShell.fontFor(item.category)
                    color: Theme.categoryLine
                }
            }
        }
    }
}
