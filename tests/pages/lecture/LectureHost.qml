import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// Test-only stand-in for the course page's lecture view: the description and
// comments section beside the tab section, over the overlay layer.
Control {
    id: page
    objectName: "lectureHost"
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    readonly property real w: Window.width > 0 ? Window.width : 1280

    // Not the contentItem: its ids would make a deferred assignment immediate.
    Item {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: Theme.pageGround }
        Flickable {
            anchors.fill: parent
            contentHeight: Math.max(height, tabs.implicitHeight + 32)
            clip: true
            Row {
                x: 16
                y: 16
                spacing: page.w / 106.6
                WindowsLectureDescriptionCommentsSection {
                    id: description
                    width: implicitWidth
                }
                WindowsLectureTabsSection {
                    id: tabs
                    width: page.w - description.width - page.w / 106.6 - 32
                }
            }
        }
        OverlayHost {}
    }
}
