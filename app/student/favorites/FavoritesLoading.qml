pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home

// The favourites page while it loads: the three tabs over their placeholders.
Rectangle {
    id: view
    objectName: "favoritesLoading"
    readonly property real w: AppShell.width
    readonly property bool large: Constans.isLargeWidth(w)
    color: Theme.pageGround

    Rectangle {
        anchors.fill: parent
        anchors.margins: view.w / 64
        radius: 12
        color: Theme.background
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
            TabBar {
                id: tabs
                Layout.fillWidth: true
                enabled: false
                Repeater {
                    model: ["Courses", "Teachers", "lectures"]
                    delegate: TabButton {
                        id: tab
                        Accessible.onPressAction: Press.click(tab)
                        Keys.onPressed: (event) => Press.key(tab, event)
                        required property string modelData
                        text: Translation.t(modelData)
                        font.pixelSize: view.w / 71.1
                    }
                }
            }
            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex
                clip: true
                Item {
                    Flow {
                        objectName: "favoritesGrid"
                        visible: view.large
                        width: parent.width
                        spacing: view.w / 80
                        Repeater {
                            model: 10
                            delegate: AppLoading { width: view.w / 2.84; height: view.w / 3.7; radius: 20 }
                        }
                    }
                    SeeAllCoursesLoading {
                        objectName: "favoritesColumn"
                        visible: !view.large
                        anchors.horizontalCenter: parent.horizontalCenter
                        count: 7
                    }
                }
                Column {
                    spacing: 12
                    Repeater {
                        model: 6
                        delegate: TeacherWidetLoading { width: parent ? parent.width : view.w }
                    }
                }
                Column {
                    spacing: 12
                    Repeater {
                        model: 5
                        delegate: LectureWidgetLoading {}
                    }
                }
            }
        }
    }
}
