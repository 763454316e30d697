import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Stories
import Pexa.Student.Home

// The stories strip on a white ground, or the story pages, with the root view's
// text direction, font and overlay layer.
Control {
    id: host
    property bool pagesShown: false
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.updateBackground
        }
        StoriesStrip {
            objectName: "strip"
            visible: !host.pagesShown
            width: parent.width
        }
        Loader {
            objectName: "pagesLoader"
            anchors.fill: parent
            active: host.pagesShown
            source: "qrc:/qt/qml/Pexa/Student/Stories/StoryPageView.qml"
        }
        OverlayHost {}
    }
}
