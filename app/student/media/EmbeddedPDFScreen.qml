pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Media

// The lecture page's in-page PDF view of the open note, with page buttons.
Rectangle {
    id: view
    objectName: "embeddedPdfScreen"
    property string path: ""
    property var note
    readonly property real w: AppShell.width
    // 0-based page shown, page count and the page the buttons work on.
    property int currentPage: 0
    property int pageCount: 0
    property int targetPage: 0
    property bool arrowsShown: true
    readonly property PdfPages pdf: keyed.count > 0 ? keyed.itemAt(0) as PdfPages : null

    color: Theme.pdfBackground

    NoteWatch {
        id: watch
        onPathChanged: {
            view.currentPage = 0
            view.pageCount = 0
            view.targetPage = 0
            view.arrowsShown = true
        }
    }

    function setPage(p: int) {
        if (pdf)
            pdf.goTo(p)
    }
    function first() {
        targetPage = currentPage
        targetPage = 0
        setPage(0)
    }
    function previous() {
        targetPage = currentPage
        if (targetPage > 0) {
            targetPage = targetPage - 1
            setPage(targetPage)
        }
    }
    function next() {
        targetPage = currentPage
        if (targetPage < pageCount - 1) {
            targetPage = targetPage + 1
            setPage(targetPage)
        }
    }
    function last() {
        targetPage = currentPage
        targetPage = pageCount - 1
        setPage(targetPage)
    }

    Rectangle {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.max(40, view.w / 16)
        color: Theme.background
        Label {
            objectName: "embeddedPdfTitle"
            anchors.centerIn: parent
            width: parent.width * 0.9
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: MediaRules.nameOf(view.note)
            color: Theme.text
            font.bold: true
            font.pixelSize: Math.min(view.w / 20, appBar.height * 0.6)
            font.letterSpacing: Constans.getLetterSpacing(2.42)
            font.family: AppShell.fontFor(text)
        }
    }

    // A new note builds a new view.
    Item {
        objectName: "embeddedPdfArea"
        anchors.top: appBar.bottom
        anchors.bottom: controls.top
        anchors.left: parent.left
        anchors.right: parent.right
        Repeater {
            id: keyed
            model: [watch.noteKey]
            delegate: PdfPages {
                required property int modelData
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                source: view.path ? "file://" + view.path : ""
                fitPage: true
                startPage: view.targetPage
                onLoaded: view.pageCount = pageCount
                onPageSwitched: p => view.currentPage = p
            }
        }
    }

    Column {
        id: controls
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        PagePicker {
            visible: !view.arrowsShown
            anchors.horizontalCenter: parent.horizontalCenter
            itemWidth: view.w / 15
            height: view.w / 10
            count: view.pageCount
            current: view.currentPage + 1
            onPicked: c => {
                MediaRules.pickNotePage(c, view.pageCount)
                view.setPage(c - 1)
                view.currentPage = c - 1
            }
        }
        PageNavigator {
            objectName: "embeddedNavigator"
            width: parent.width
            spread: true
            showOpen: true
            arrowsShown: view.arrowsShown
            indicator: (view.currentPage + 1) + " / " + view.pageCount
            onFirst: view.first()
            onPrevious: view.previous()
            onNext: view.next()
            onLast: view.last()
            onIndicatorTapped: view.arrowsShown = !view.arrowsShown
            onOpenTapped: Router.toNamed(RouteNames.pdfScreen, { note: view.note, path: view.path })
        }
    }
}
