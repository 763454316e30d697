import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.NotesStore

// The notes store ("/NotesStore"): the app bar, the level bar with its panel,
// one list of the packages and the courses (pull down to refresh, more
// courses near its end) and the bottom bar. It keeps no state of its own:
// everything is NotesStoreController's.
Rectangle {
    id: page
    objectName: "notesStorePage"
    readonly property NotesStoreController store: Registry.find("NotesStoreController") as NotesStoreController
    readonly property var rows: Registry.find("NotesStoreController")
    readonly property var courses: rows ? rows.courses : null
    readonly property real w: AppShell.width
    readonly property real threshold: w / 25
    color: Theme.pageGround

    Rectangle {
        id: appBar
        objectName: "notesStoreAppBar"
        width: parent.width
        height: Math.max(40, page.w / 22)
        color: Theme.background
        Row {
            anchors.verticalCenter: parent.verticalCenter
            // Anchored, not placed: mirroring starts the arrow and the title on the reading side.
            anchors.left: parent.left
            anchors.leftMargin: page.w / 80
            spacing: page.w / 100
            IconButton {
                objectName: "notesStoreBack"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(20, page.w / 50)
                height: width
                asset: "assets/images/arrow-left.svg"
                vector: true
                mirrorInRtl: true
                text: Translation.t("Back")
                onClicked: Router.back()
            }
            Label {
                objectName: "notesStoreTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("notesStore")
                font.weight: Font.Bold
                font.pixelSize: Math.max(15, page.w / 70)
                color: Theme.text
            }
        }
    }

    Rectangle {
        id: body
        objectName: "notesStoreBody"
        anchors.top: appBar.bottom
        anchors.bottom: bottomBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: page.w / 160
        color: Theme.background

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            HomeDivider { Layout.fillWidth: true }
            NotesSearchBar { Layout.fillWidth: true }
            HomeDivider { Layout.fillWidth: true }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                id: listArea
                clip: true
                // Shown from a pull until the reload it started is done.
                property bool pullRefreshing: false
                Connections {
                    target: page.courses
                    function onLoadingChanged() {
                        if (page.courses && !page.courses.loading)
                            listArea.pullRefreshing = false
                    }
                }
                PullRefreshIndicator {
                    z: 2
                    flickable: list
                    anchors.horizontalCenter: parent.horizontalCenter
                    threshold: page.threshold
                    refreshing: listArea.pullRefreshing
                }
                ListView {
                    id: list
                    objectName: "notesStoreList"
                    anchors.fill: parent
                    anchors.leftMargin: page.w / 80
                    anchors.rightMargin: page.w / 80
                    spacing: page.w / 120
                    model: page.courses
                    cacheBuffer: page.w / 2
                    // From their own files (see NotesStoreListHeader).
                    header: Qt.createComponent("NotesStoreListHeader.qml")
                    footer: Qt.createComponent("NotesStoreListFooter.qml")
                    onHeaderItemChanged: if (headerItem) headerItem.width = Qt.binding(() => list.width)
                    onFooterItemChanged: if (footerItem) footerItem.width = Qt.binding(() => list.width)
                    delegate: NotesCourseRow {
                        width: ListView.view.width
                    }
                    // A header that grows or shrinks (the catalogue came, a refresh emptied it)
                    // moves the list's top: a list that was at its top stays there.
                    property real lastOriginY: 0
                    onOriginYChanged: {
                        // A scroll that moves the origin (rows made as they come) already moved contentY.
                        if (Math.abs(contentY - lastOriginY) < 1 && !moving)
                            contentY = originY
                        lastOriginY = originY
                    }
                    // A pull past the top, with the mouse too, loads from the first page again.
                    onDragEnded: {
                        if (originY - contentY > page.threshold && page.store) {
                            listArea.pullRefreshing = true
                            page.store.onRefreshList()
                        }
                    }
                }
            }
        }
    }

    NotesStoreBottomBar {
        id: bottomBar
        objectName: "notesStoreBottomBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
    }
}
