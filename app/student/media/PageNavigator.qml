pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// The page buttons of the PDF views: first, previous, the indicator (which
// shows or hides the buttons), next, last; always left to right.
Rectangle {
    id: bar
    property string indicator: ""
    property bool arrowsShown: true
    property bool showOpen: false
    property bool spread: false
    property real buttonSize: 32
    signal first()
    signal previous()
    signal next()
    signal last()
    signal indicatorTapped()
    signal openTapped()

    color: Theme.background
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    implicitHeight: buttonSize + 12

    component PageButton: IconButton {
        width: bar.buttonSize
        height: bar.buttonSize
        vector: true
        tint: Theme.text
        inset: bar.buttonSize / 6
        visible: bar.arrowsShown
    }

    Row {
        id: left
        anchors.verticalCenter: parent.verticalCenter
        x: bar.spread ? 8 : (bar.width - middle.width) / 2 - width
        PageButton {
            objectName: "firstPageButton"
            text: Translation.t("First page")
            asset: "assets/images/page_first.svg"
            onClicked: bar.first()
        }
        PageButton {
            objectName: "previousPageButton"
            text: Translation.t("Previous page")
            asset: "assets/images/page_previous.svg"
            onClicked: bar.previous()
        }
    }

    Row {
        id: middle
        anchors.centerIn: parent
        spacing: 8
        Tappable {
            id: indicatorButton
            objectName: "pageIndicator"
            text: bar.indicator
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            padding: 6
            leftPadding: 12
            rightPadding: 12
            background: Rectangle {
                radius: 8
                color: Theme.indicatorBox
            }
            contentItem: Label {
                text: indicatorButton.text
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
            }
            onClicked: bar.indicatorTapped()
        }
        IconButton {
            objectName: "openInNewButton"
            visible: bar.showOpen
            anchors.verticalCenter: parent.verticalCenter
            text: Translation.t("Open in new page")
            width: 20
            height: 20
            asset: "assets/images/open_in_new.svg"
            vector: true
            tint: Theme.text
            onClicked: bar.openTapped()
        }
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: bar.spread ? bar.width - width - 8 : (bar.width + middle.width) / 2
        PageButton {
            objectName: "nextPageButton"
            text: Translation.t("Next page")
            asset: "assets/images/page_next.svg"
            onClicked: bar.next()
        }
        PageButton {
            objectName: "lastPageButton"
            text: Translation.t("Last page")
            asset: "assets/images/page_last.svg"
            onClicked: bar.last()
        }
    }
}
