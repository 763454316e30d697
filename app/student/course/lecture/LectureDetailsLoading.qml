pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// The compact lecture page's outline: four tabs of four rows; the tab chosen is kept for the page.
Item {
    id: loading
    objectName: "lectureDetailsLoading"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property real blockRadius: Constans.isLargeScreen ? 25 : 20
    implicitHeight: bar.height + h

    TabBar {
        id: bar
        objectName: "lectureDetailsLoadingTabs"
        width: parent.width
        currentIndex: Constans.lectureTabIndex
        font.family: AppShell.fontFamily
        font.pixelSize: Constans.isLargeScreen ? loading.w / 46.3 : loading.w / 25.8
        onCurrentIndexChanged: Constans.lectureTabIndex = currentIndex
        background: Rectangle {
            color: Theme.background
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: Theme.contentLine }
        }
        Repeater {
            model: ["Videos", "Notes", "Quizzes", "Other"]
            TabButton {
                id: tabButton
                Accessible.onPressAction: Press.click(tabButton)
                Keys.onPressed: (event) => Press.key(tabButton, event)
                required property string modelData
                required property int index
                objectName: "lectureLoadingTab" + index
                text: Translation.t(modelData)
                palette.buttonText: bar.currentIndex === tabButton.index ? Theme.tabSelected : Theme.lectureTabText
                background: Rectangle {
                    color: "transparent"
                    Rectangle {
                        visible: bar.currentIndex === tabButton.index
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2.3
                        color: Theme.tabSelected
                    }
                }
            }
        }
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 12
        width: parent.width
        spacing: 12
        Repeater {
            objectName: "lectureLoadingRows"
            model: 4
            AppLoading { width: loading.width; height: loading.h / 12; radius: loading.blockRadius }
        }
    }
}
