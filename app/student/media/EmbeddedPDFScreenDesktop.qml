import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Media

// The course page's dimmed preview of the open note; its button opens the full page.
Rectangle {
    id: view
    objectName: "embeddedPdfDesktop"
    property string path: ""
    property var note
    readonly property real w: AppShell.width
    property int currentPage: 1

    color: Theme.pdfBackground

    Rectangle {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.max(40, view.w / 25)
        color: Theme.background
        Label {
            anchors.centerIn: parent
            width: parent.width * 0.9
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: MediaRules.nameOf(view.note)
            color: Theme.text
            font.bold: true
            font.pixelSize: view.w / 64
            font.letterSpacing: 2.42
            font.family: AppShell.fontFor(text)
        }
    }

    PdfPages {
        id: pdf
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        source: view.path ? "file://" + view.path : ""
        onLoaded: view.currentPage = 1
        onPageSwitched: p => view.currentPage = p + 1
    }

    Rectangle {
        objectName: "pdfDim"
        anchors.fill: pdf
        color: Theme.pdfDim
        IconButton {
            objectName: "openPdfButton"
            anchors.centerIn: parent
            width: view.w / 20
            height: width
            text: Translation.t("Open in new page")
            asset: "assets/images/ic_new_tab.svg"
            vector: true
            mirrorInRtl: true
            onClicked: view.open()
        }
    }

    // The stack depth under the opened page; -1 while none is open.
    property int openedAt: -1
    function open() {
        openedAt = Router.depth
        if (!Router.toNamed(RouteNames.pdfScreen, { note: view.note, path: view.path }))
            openedAt = -1
    }
    Connections {
        target: Router
        function onCurrentChanged() {
            if (view.openedAt >= 0 && Router.depth <= view.openedAt) {
                view.openedAt = -1
                MediaRules.lockWindow()
            }
        }
    }
}
