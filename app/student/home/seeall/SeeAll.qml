pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// Everything of one kind for the chosen levels: courses or packages page by
// page, or the teachers; a subject strip on top.
Rectangle {
    id: page
    objectName: "seeAllPage"
    color: Theme.pageGround
    readonly property real w: width > 0 ? width : 1280
    // This page's own arguments, taken as it is built: a page rebuilt under another
    // (a language switch in Settings) reads its own, not the top page's.
    readonly property var args: pageArgs
    property var pageArgs: Router.pageArguments
    Component.onCompleted: pageArgs = Router.pageArguments
    readonly property string title: Translation.t(args.title || "")
    readonly property bool teachers: seeAllState.kind === 0
    readonly property real cellWidth: teachers ? w / 7.4 : w / 5.8
    readonly property real cellHeight: teachers ? w / 4.1 : w / 5.2
    property bool started: false
    // The first frame that shows the list has been drawn: the cards below the
    // view are made after it.
    property bool shown: false

    SeeAllState {
        id: seeAllState
        isCourse: page.args.isCourse === true || page.args.isCourses === true
        isPackages: page.args.isPackages === true
    }

    Component.onDestruction: seeAllState.leave()
    Connections {
        target: page.Window.window
        enabled: !page.shown
        function onFrameSwapped() {
            if (page.started) {
                page.shown = grid.count > 0 || !seeAllState.listLoading
                return
            }
            page.started = true
            seeAllState.start()
        }
    }

    Rectangle {
        id: plainBar
        objectName: "seeAllBar"
        visible: !page.teachers
        width: parent.width
        height: visible ? page.w / 22 : 0
        color: Theme.background
        LayoutMirroring.enabled: AppShell.rightToLeft
        LayoutMirroring.childrenInherit: true
        Row {
            anchors.verticalCenter: parent.verticalCenter
            // Anchored, not placed: mirroring starts the back arrow and the title on the reading side.
            anchors.left: parent.left
            anchors.leftMargin: page.w / 80
            spacing: page.w / 100
            IconButton {
                objectName: "seeAllBack"
                anchors.verticalCenter: parent.verticalCenter
                width: page.w / 50
                height: width
                asset: "assets/images/arrow-left.svg"
                vector: true
                text: Translation.t("Back")
                mirrorInRtl: true
                onClicked: Router.back()
            }
            Label {
                objectName: "seeAllTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: page.title
                font.weight: Font.Bold
                font.pixelSize: page.w / 70
            }
        }
    }
    // Only the teachers' list shows the crumbs: the courses and packages do not build them.
    Loader {
        id: crumbBar
        active: page.teachers
        width: parent.width
        source: "SeeAllCrumbs.qml"
        onLoaded: {
            const bar = item as SeeAllCrumbs
            bar.seeAll = seeAllState
            bar.title = Qt.binding(() => page.title)
        }
    }

    Rectangle {
        anchors.top: page.teachers ? crumbBar.bottom : plainBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.background

        GridView {
            id: grid
            objectName: "seeAllGrid"
            readonly property int columns: Math.max(1, Math.floor((parent.width - page.w / 40) / page.cellWidth))
            readonly property bool placeholdersOnly: seeAllState.kind === 2 && seeAllState.listLoading
            // The teacher list slides back to where it was left: its boxes stand still after that.
            readonly property bool restoring: restoreLater.running || restore.running
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: columns * page.cellWidth
            anchors.horizontalCenter: parent.horizontalCenter
            cellWidth: page.cellWidth
            cellHeight: page.cellHeight
            clip: true
            model: placeholdersOnly ? null : seeAllState.items
            cacheBuffer: page.shown ? page.cellHeight * 2 : 0
            // Course cards are reused as they scroll out; the other cards keep timers and state of their own.
            reuseItems: seeAllState.kind === 1
            // From their own files (see SeeAllGridHeader), given this page's state when made.
            // The footer's spinner shows only while a next page loads: made once the page is up.
            header: Qt.createComponent("SeeAllGridHeader.qml")
            footer: page.started ? Qt.createComponent("SeeAllGridFooter.qml") : null
            onHeaderItemChanged: {
                const header = headerItem as SeeAllGridHeader
                if (!header)
                    return
                header.seeAll = seeAllState
                header.width = Qt.binding(() => grid.width)
                header.w = Qt.binding(() => page.w)
                header.cellWidth = Qt.binding(() => page.cellWidth)
                header.cellHeight = Qt.binding(() => page.cellHeight)
            }
            onFooterItemChanged: {
                const footer = footerItem as SeeAllGridFooter
                if (!footer)
                    return
                footer.seeAll = seeAllState
                footer.width = Qt.binding(() => grid.width)
                footer.w = Qt.binding(() => page.w)
            }
            delegate: seeAllState.kind === 1 ? courseDelegate : seeAllState.kind === 2 ? packageDelegate : teacherDelegate
            onContentYChanged: {
                if (page.teachers && !restore.running && grid.count > 0)
                    Constans.seeAllScrollOffset = contentY - originY
                if (contentHeight > 0 && contentY + height >= originY + contentHeight - 100)
                    seeAllState.endReached()
            }
            onCountChanged: if (page.teachers && count > 0) restoreLater.restart()
            // The header shrinks once its placeholders go: a position taken above the new top moves down to it.
            onOriginYChanged: if (!restore.running && contentY < originY) contentY = originY
            Timer { id: restoreLater; interval: 0; onTriggered: page.restoreOffset() }
            NumberAnimation {
                id: restore
                target: grid
                property: "contentY"
                duration: 300
                easing.type: Easing.OutCubic
                onFinished: if (grid.contentY < grid.originY) grid.contentY = grid.originY
            }
        }
    }

    Component {
        id: courseDelegate
        CourseRow {
            id: courseCell
            width: page.cellWidth
            height: page.cellHeight
            rows: seeAllState.items
            // The card fills its cell: its own width is for the feed's rows.
            cardWidth: page.cellWidth - page.w / 100
            fromseeAll: true
            GridView.onReused: courseCell.reused()
        }
    }
    Component {
        id: packageDelegate
        PackageRow {
            width: page.cellWidth
            height: page.cellHeight
            rows: seeAllState.items
            // The card fills its cell: its own width is for the feed's rows.
            cardWidth: page.cellWidth - page.w / 100
            fromHome: false
        }
    }
    Component {
        id: teacherDelegate
        TeacherRow {
            width: page.cellWidth
            height: page.cellHeight
            rows: seeAllState.items
            title: page.title
            // Back from the profile: the list returns to where it was.
            onChanged: page.restoreOffset()
        }
    }

    // The teacher list comes back to where it was left.
    function restoreOffset() {
        const top = grid.originY
        const max = Math.max(top, top + grid.contentHeight - grid.height)
        restore.to = Math.min(max, top + (Constans.seeAllScrollOffset || 0))
        restore.start()
    }
}
