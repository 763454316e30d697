import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Media

// A lecture note's PDF at an adjustable width, with page buttons or a page picker.
Rectangle {
    id: page
    objectName: "pdfScreenPage"
    focus: true
    color: Theme.pdfBackground
    readonly property real w: width > 0 ? width : 1280
    property var args: ({})
    readonly property var note: MediaRules.record(args.note)
    // 1-based page of the indicator.
    property int currentPage: 1
    property bool arrowsShown: true
    property bool zoomShown: false
    property real viewWidth: w / 2
    readonly property alias pdf: pdf

    Rectangle {
        id: appBar
        objectName: "pdfAppBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.max(48, page.w / 25)
        color: Theme.background
        z: 2
        RoundBackButton {
            objectName: "pdfBackButton"
            anchors.verticalCenter: parent.verticalCenter
            x: page.LayoutMirroring.enabled ? parent.width - width - 12 : 12
            bordered: false
            diameter: 36
            onClicked: Router.back()
        }
        Label {
            objectName: "pdfTitle"
            anchors.centerIn: parent
            width: parent.width * 0.7
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: MediaRules.nameOf(page.args.note)
            color: Theme.text
            font.bold: true
            font.pixelSize: page.w / 64
            font.letterSpacing: Constans.getLetterSpacing(2.42)
            font.family: AppShell.fontFor(text)
        }
        IconButton {
            objectName: "zoomButton"
            anchors.verticalCenter: parent.verticalCenter
            x: page.LayoutMirroring.enabled ? 12 : parent.width - width - 12
            width: page.w / 40
            height: width
            text: Translation.t("Zoom")
            asset: "assets/images/zoom.svg"
            vector: true
            tint: Theme.text
            onClicked: page.zoomShown = !page.zoomShown
        }
    }

    PdfPages {
        id: pdf
        objectName: "pdfView"
        width: page.viewWidth
        height: page.height - appBar.height
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        source: page.args.path ? "file://" + page.args.path : ""
        onLoaded: page.currentPage = 1
        onPageSwitched: p => {
            if (page.currentPage !== p + 1)
                page.currentPage = p + 1
        }
        onFailedChanged: if (failed) AppOverlay.showSnackBar(Translation.t("The file could not be opened"))
    }

    Rectangle {
        id: zoomBar
        objectName: "zoomBar"
        visible: page.zoomShown
        z: 3
        anchors.top: appBar.bottom
        anchors.topMargin: 8
        x: page.LayoutMirroring.enabled ? 16 : page.width - width - 16
        height: page.w / 30
        width: page.w / 5
        radius: height / 2
        color: Theme.background
        border.color: Theme.roundButtonBorder
        Row {
            anchors.centerIn: parent
            spacing: 6
            // Narrow on the left, wide on the right, in both languages.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: zoomBar.height * 0.6
                height: width
                asset: "assets/images/zoom_out.svg"
                vector: true
            }
            Slider {
                id: zoomSlider
                objectName: "zoomSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: zoomBar.width - zoomBar.height * 2
                from: page.w / 2
                to: page.w
                stepSize: page.w / 8
                snapMode: Slider.SnapAlways
                value: page.viewWidth
                Accessible.name: Translation.t("Zoom")
                onMoved: page.viewWidth = value
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: zoomBar.height * 0.6
                height: width
                asset: "assets/images/zoom_in.svg"
                vector: true
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: pdf.horizontalCenter
        width: pdf.width
        z: 2
        PagePicker {
            visible: !page.arrowsShown
            anchors.horizontalCenter: parent.horizontalCenter
            itemWidth: page.w / 30
            height: page.w / 20
            count: pdf.pageCount
            current: page.currentPage
            onPicked: c => page.pick(c)
        }
        PageNavigator {
            objectName: "pdfNavigator"
            width: parent.width
            arrowsShown: page.arrowsShown
            indicator: page.currentPage + " / " + pdf.pageCount
            onFirst: {
                page.currentPage = 1
                pdf.goTo(0)
            }
            onPrevious: if (pdf.currentPage + 1 > 1) pdf.goTo(pdf.currentPage - 1)
            onNext: if (pdf.currentPage + 1 < pdf.pageCount) pdf.goTo(pdf.currentPage + 1)
            onLast: pdf.goTo(pdf.pageCount - 1)
            onIndicatorTapped: page.arrowsShown = !page.arrowsShown
        }
    }

    function pick(c: int) {
        MediaRules.pickNotePage(c, pdf.pageCount)
        if (c !== currentPage) {
            currentPage = c
            pdf.goTo(c - 1)
        }
    }

    Keys.onEscapePressed: Router.back()

    Component.onCompleted: {
        args = Router.arguments
        MediaRules.reportNoteOpened(args.note)
        MediaRules.lockWindow()
    }
}
