import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// Test-only stand-in for the course, sub-course and lecture pages: each price
// bar placed as those pages place it, over what the course controller holds.
Control {
    id: page
    objectName: "priceBarHost"
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    readonly property real w: Window.width > 0 ? Window.width : 1280
    // "course" or "lecture" for the desktop bar; "lecture", "subCourse" or "course" for the compact one.
    property string desktopForm: "course"
    property string compactForm: "subCourse"
    property bool isFavorite: false
    property int refreshes: 0

    contentItem: Item {
        Rectangle { anchors.fill: parent; color: Theme.pageGround }
        Label {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: page.w / 40
            text: Translation.t("Choose Add-Ons")
            color: Theme.hint
        }
        WindowsBottomFloatingWidget {
            objectName: "desktopBar"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: page.w / 64
            itemType: page.desktopForm
            isLecture: page.desktopForm === "lecture"
            showBar: page.desktopForm === "lecture" ? undefined : true
            isFavorite: page.isFavorite
            onRefresh: page.refreshes++
        }
        BottomFloatingWidget {
            objectName: "compactBar"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: page.w / 9
            itemType: page.compactForm === "subCourse" ? "sub_course" : page.compactForm
            isLecture: page.compactForm === "lecture"
            isSubCourse: page.compactForm === "subCourse"
            onRefresh: page.refreshes++
        }
        OverlayHost {}
    }
}
