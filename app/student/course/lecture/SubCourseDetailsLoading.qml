pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// The sub-course page's outline: three rows, "Services", three rows.
Column {
    id: loading
    objectName: "subCourseDetailsLoading"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property real blockRadius: Constans.isLargeScreen ? 25 : 20
    spacing: 12
    Repeater {
        objectName: "subCourseLoadingRows"
        model: 3
        AppLoading { width: loading.width; height: loading.h / 12; radius: loading.blockRadius }
    }
    Item { width: 1; height: loading.w / 20 - loading.spacing }
    Label {
        anchors.left: parent.left
        text: Translation.t("Services")
        font.pixelSize: loading.w / 24
        font.letterSpacing: Constans.getLetterSpacing(0.8)
        color: Theme.tabUnselected
    }
    Repeater {
        objectName: "subCourseLoadingServices"
        model: 3
        AppLoading { width: loading.width; height: loading.h / 15; radius: loading.blockRadius }
    }
    Item { width: 1; height: loading.w / 3 }
}
