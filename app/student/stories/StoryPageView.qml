pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Stories
import Pexa.Student.Media

// The story pages: one page per group of the home payload, opened on the
// tapped group. The user cannot swipe; the viewers move the pages (500 ms,
// linear). A page that leaves the screen is dropped and made afresh on return.
Rectangle {
    id: page
    objectName: "storyPageView"
    color: Theme.mediaBlack
    focus: true
    readonly property alias pages: pages
    // The teacher home's groups and rules.
    property bool teacher: false
    // The page of one group.
    property url itemSource: Qt.resolvedUrl("StoryPageViewItem.qml")
    // The page position on screen; whole numbers when settled.
    property real position: 0
    readonly property bool rtl: LayoutMirroring.enabled

    StoryPagesState {
        id: pages
        teacher: page.teacher
    }
    ScreenAwake {
        active: pages.keepAwake
    }

    Repeater {
        id: groups
        model: pages.count
        Loader {
            id: slot
            required property int index
            readonly property bool onScreen: Math.abs(index - page.position) < 1
            objectName: "storyGroupSlot" + index
            width: page.width
            height: page.height
            x: (page.rtl ? -1 : 1) * (index - page.position) * page.width
            onOnScreenChanged: place()
            Component.onCompleted: place()
            // Made afresh each time the group comes on screen.
            function place() {
                if (onScreen)
                    setSource(page.itemSource, { pages: pages, groupIndex: index })
                else
                    source = ""
            }
        }
    }

    NumberAnimation {
        id: slide
        property int toPage: 0
        target: page
        property: "position"
        duration: 500
        easing.type: Easing.Linear
        onFinished: pages.pageSettled(toPage)
    }
    Connections {
        target: pages.pager
        function onMoveRequested(to: int, ms: int) {
            slide.stop()
            slide.toPage = to
            slide.to = to
            slide.duration = ms
            slide.start()
        }
    }

    Keys.onEscapePressed: pages.close()
    Component.onCompleted: {
        pages.start()
        page.position = pages.initialPage
        page.forceActiveFocus()
    }
}
