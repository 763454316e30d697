pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Pdf
import Pexa.Student.Media

// The pages of a PDF file stacked vertically; only the pages near the view are drawn.
Item {
    id: root
    property url source
    readonly property string path: String(source).startsWith("file://") ? decodeURIComponent(String(source).substring(7)) : ""
    // Fit each page into the view (width and height) instead of the view's width.
    property bool fitPage: false
    property int startPage: 0
    // Set before `loaded` is emitted, so its handlers see the count.
    property int pageCount: 0
    // The status named with its enumeration: "PdfDocument.Error" alone is also the
    // name of the error enumeration, and the compiled binding took it for a status
    // that matched a loading document.
    readonly property bool failed: doc.status === PdfDocument.Status.Error
    property int currentPage: 0
    signal loaded()
    signal pageSwitched(int page)

    function goTo(page: int) {
        if (pageCount === 0)
            return
        const p = Math.max(0, Math.min(pageCount - 1, page))
        list.positionViewAtIndex(p, ListView.Beginning)
        setCurrent(p)
    }
    function setCurrent(page: int) {
        if (page === currentPage)
            return
        currentPage = page
        pageSwitched(page)
    }

    // Page pictures ask the engine's provider only once it is there: the file may open first.
    property bool imagesReady: false
    Component.onCompleted: {
        MediaRules.ensurePdfImages()
        imagesReady = true
    }

    PdfDocument {
        id: doc
        source: root.source
        onStatusChanged: {
            root.pageCount = doc.status === PdfDocument.Status.Ready ? doc.pageCount : 0
            if (doc.status === PdfDocument.Status.Ready) {
                root.currentPage = 0
                root.loaded()
                if (root.startPage > 0)
                    toStart.start()
            } else if (root.failed) {
                MediaRules.log("pdf: the file could not be read")
            }
        }
    }

    // The list has its pages only after this turn of the event loop.
    Timer {
        id: toStart
        interval: 0
        onTriggered: root.goTo(root.startPage)
    }

    ListView {
        id: list
        objectName: "pdfPages"
        anchors.fill: parent
        clip: true
        spacing: 8
        model: root.pageCount
        cacheBuffer: height
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: {
            if (!moving && !dragging && !flicking)
                return
            const i = indexAt(width / 2, contentY + height / 3)
            if (i >= 0)
                root.setCurrent(i)
        }
        delegate: Item {
            id: pageItem
            required property int index
            readonly property size points: doc.pagePointSize(index)
            readonly property real aspect: points.width > 0 ? points.height / points.width : 1.414
            width: list.width
            height: root.fitPage ? list.height : list.width * aspect
            Image {
                objectName: "pdfPage" + pageItem.index
                anchors.centerIn: parent
                width: root.fitPage ? Math.min(parent.width, parent.height / pageItem.aspect) : parent.width
                height: width * pageItem.aspect
                source: root.path === "" || !root.imagesReady ? "" : MediaRules.pdfPageSource(root.path, pageItem.index)
                cache: false
                fillMode: Image.PreserveAspectFit
                sourceSize.width: width
                sourceSize.height: height
            }
        }
    }
}
