pragma ComponentBehavior: Bound
import QtQuick
import Pexa
import Pexa.Student.Course

// The tab section's outline while its lecture loads; its headers already switch tabs.
Item {
    id: loading
    objectName: "lectureTabsLoading"
    property CourseController course: null
    readonly property real w: AppShell.width
    readonly property int tabIndex: course ? course.tabIndex : 0
    implicitHeight: row.height + pane.height

    Row {
        id: row
        width: parent.width
        height: Math.max(40, loading.w / 28)
        Repeater {
            model: 3
            LectureTabHeader {
                required property int index
                objectName: "loadingTab" + index
                width: row.width / 3
                height: row.height
                tab: index
                greyUnderline: true
                current: loading.tabIndex
                text: Translation.t(["Videos", "Quizzes", "Other"][index])
                asset: ["assets/images/video_icon.svg", "assets/images/quiz_icon.svg",
                        "assets/images/other_icon.svg"][index]
                onClicked: if (loading.course) loading.course.tabIndex = index
            }
        }
    }

    Rectangle {
        id: pane
        anchors.top: row.bottom
        width: parent.width
        height: loading.tabIndex === 0 ? videoRows.height + loading.w / 40 : loading.w * 768 / 1280
        color: Theme.lecturePane
        Column {
            id: videoRows
            visible: loading.tabIndex === 0
            width: parent.width
            Repeater {
                objectName: "loadingVideoRows"
                model: 5
                Rectangle {
                    width: videoRows.width
                    height: loading.w / 14.2 + 16
                    color: Theme.background
                    border.color: Theme.contentLine
                    border.width: 0.5
                    Row {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        AppLoading { width: loading.w / 8; height: loading.w / 14.2; radius: 5 }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            AppLoading { width: loading.w / 8; height: loading.w / 80 }
                            AppLoading { width: loading.w / 16; height: loading.w / 90 }
                        }
                    }
                }
            }
        }
        Column {
            visible: loading.tabIndex !== 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            spacing: 8
            Repeater {
                objectName: "loadingQuizRows"
                model: 7
                AppLoading { width: loading.w / 2.82; height: loading.w / 20.6 }
            }
        }
    }
}
