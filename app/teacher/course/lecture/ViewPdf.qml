import QtQuick
import Pexa
import Pexa.Student.Media
import Pexa.Teacher.Course

// A note of the teacher's lecture, read from the file the lecture page
// downloaded: its name over the pages, and over their bottom the page bar
// (first, previous, the indicator, next, last) or, after a tap on the
// indicator, the page picker. Nothing moves before the page count is known.
Rectangle {
    id: page
    objectName: "viewPdfPage"
    focus: true
    color: Theme.background
    readonly property real w: width > 0 ? width : 1280
    property var args: ({})
    readonly property string noteName: MediaRules.nameOf(args.note)
    // Counted from 0, as the document's pages.
    property int pages: 0
    property int currentPage: 0
    property int requestedPage: 0
    property bool showButtons: true
    readonly property string indicator: (currentPage + 1) + " / " + pages
    readonly property alias pdf: pdf

    function first() {
        if (pages === 0)
            return
        requestedPage = 0
        pdf.goTo(0)
    }
    function previous() {
        if (pages === 0)
            return
        requestedPage = currentPage
        if (requestedPage > 0) {
            requestedPage -= 1
            pdf.goTo(requestedPage)
        }
    }
    function next() {
        if (pages === 0)
            return
        requestedPage = currentPage
        if (requestedPage < pages - 1) {
            requestedPage += 1
            pdf.goTo(requestedPage)
        }
    }
    function last() {
        if (pages === 0)
            return
        requestedPage = pages - 1
        pdf.goTo(requestedPage)
    }
    function pick(v: int) {
        if (pages === 0)
            return
        currentPage = v - 1
        pdf.goTo(v - 1)
    }

    Column {
        id: titleBar
        width: parent.width
        z: 2
        Rectangle {
            objectName: "viewPdfBar"
            width: parent.width
            height: Math.max(48, page.w / 22)
            color: Theme.background
            IconButton {
                objectName: "viewPdfBack"
                text: Translation.t("Return")
                anchors.left: parent.left
                anchors.leftMargin: page.w / 64
                anchors.verticalCenter: parent.verticalCenter
                width: page.w / 40
                height: width
                asset: "assets/images/arrow-left.svg"
                vector: true
                mirrorInRtl: true
                onClicked: Router.back()
            }
            Text {
                objectName: "viewPdfTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width * 0.7)
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: page.noteName
                color: Theme.text
                font.weight: Font.Bold
                font.pixelSize: page.w / 58.1
                font.letterSpacing: Constans.getLetterSpacing(2.42)
                // Al-Jazeera for a name with an Arabic letter, else Nunito.
                font.family: AppShell.fontFor(page.noteName)
            }
        }
        MyDivider { compact: true }
    }

    PdfPages {
        id: pdf
        objectName: "viewPdfPages"
        anchors.top: titleBar.bottom
        // The bar's white band would hide the fitted page's foot.
        anchors.bottom: parent.bottom
        anchors.bottomMargin: navigator.height
        width: parent.width
        fitPage: true
        startPage: page.requestedPage
        source: page.args.path ? ElementCardRules.downloadedNote(String(page.args.path)) : ""
        onLoaded: page.pages = pageCount
        onPageSwitched: p => page.currentPage = p
        onFailedChanged: if (failed) MediaRules.log("teacher pdf: the note could not be shown")
    }

    Column {
        anchors.bottom: parent.bottom
        width: parent.width
        z: 2
        PagePicker {
            objectName: "viewPdfPicker"
            visible: !page.showButtons
            anchors.horizontalCenter: parent.horizontalCenter
            itemWidth: page.w / 30
            height: page.w / 20
            count: Math.max(1, page.pages)
            current: page.currentPage + 1
            onPicked: v => page.pick(v)
        }
        PageNavigator {
            id: navigator
            objectName: "viewPdfNavigator"
            width: parent.width
            arrowsShown: page.showButtons
            indicator: page.indicator
            onFirst: page.first()
            onPrevious: page.previous()
            onNext: page.next()
            onLast: page.last()
            onIndicatorTapped: {
                if (page.pages > 0)
                    page.showButtons = !page.showButtons
            }
        }
    }

    Keys.onEscapePressed: Router.back()
    Keys.onBackPressed: Router.back()

    Component.onCompleted: {
        args = Router.arguments
        page.forceActiveFocus()
    }
}
