pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Pexa

// The advertisement carousel: every 4 s the next slide, 2 s on an ease curve,
// wrapping at the end; page marks at the top corner. It stops with the view.
Column {
    id: swiper
    property var slides: []
    // False while the page that holds it has it scrolled out of sight.
    property bool inView: true
    // Each move repaints the window: none where nobody sees it (out of sight,
    // under another page, a minimised or hidden window).
    readonly property bool playing: visible && inView && slides.length > 1
                                    && Window.visibility !== Window.Minimized && Window.visibility !== Window.Hidden
    readonly property real w: AppShell.width
    objectName: "adSwiper"
    Rectangle { width: swiper.width; height: swiper.w / 128; color: Theme.pageGround }
    Item {
        width: swiper.width
        height: swiper.w / 2.96
        clip: true
        ListView {
            id: pages
            objectName: "adPages"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 2000
            highlightMoveVelocity: -1
            boundsBehavior: Flickable.StopAtBounds
            // Every slide stays built: a move brings in no picture to load and decode again.
            cacheBuffer: Math.max(0, width * (swiper.slides.length - 1))
            model: swiper.slides
            delegate: Item {
                id: slide
                required property string modelData
                width: pages.width
                height: pages.height
                AppImage {
                    anchors.centerIn: parent
                    width: swiper.w / 1.18
                    height: parent.height
                    radius: 16
                    source: slide.modelData
                }
            }
        }
        Timer {
            objectName: "adTimer"
            interval: 4000
            repeat: true
            running: swiper.playing
            onTriggered: pages.currentIndex = (pages.currentIndex + 1) % swiper.slides.length
        }
        Row {
            objectName: "adMarks"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: swiper.w / 60
            spacing: 4
            Repeater {
                model: swiper.slides.length
                Rectangle {
                    required property int index
                    readonly property bool current: index === pages.currentIndex
                    width: current ? swiper.w / 80 : swiper.w / 200
                    height: swiper.w / 200
                    radius: height / 2
                    color: current ? Theme.primary : Theme.pillOffered
                }
            }
        }
    }
    Rectangle { width: swiper.width; height: swiper.w / 128; color: Theme.pageGround }
}
