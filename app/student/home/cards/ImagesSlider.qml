pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// A package's pictures, one a page, paged by a swipe and never by itself;
// dots show the page. A tap that is no swipe is reported.
Item {
    id: slider
    objectName: "imagesSlider"
    readonly property real w: AppShell.width
    property var images: []
    readonly property int currentIndex: pages.currentIndex
    signal tapped()
    implicitWidth: w / 2.2
    implicitHeight: w / 4.4

    SwipeView {
        id: pages
        anchors.fill: parent
        clip: true
        Repeater {
            model: slider.images
            delegate: AppImage {
                required property string modelData
                source: modelData
                radius: 15
                MouseArea {
                    anchors.fill: parent
                    onClicked: slider.tapped()
                }
            }
        }
    }
    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: slider.w / 160
        anchors.horizontalCenter: parent.horizontalCenter
        Repeater {
            model: slider.images.length
            delegate: Loader {
                required property int index
                sourceComponent: index === pages.currentIndex ? selected : unselected
            }
        }
    }
    Component { id: selected; SelectPage {} }
    Component { id: unselected; UnSelectPage {} }
}
