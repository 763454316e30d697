pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// Groups of cards the user puts in order: a card's handle (or a group header's)
// drags it, a gap shows where it lands, and Up/Down on a focused handle moves it
// one place. The view reports the move and moves nothing itself: the owner
// applies it to `groups` (DragDropGroups) once it is done.
Item {
    id: root
    required property DragDropGroups groups
    // The card of each kind: kind -> Component. A card may declare `record`,
    // `itemIndex`, `groupIndex` and `sourceIndex`; they are kept up to date.
    property var cards: ({})
    property bool draggable: true
    // true: a list that scrolls itself and makes its cards as they show;
    // false: as tall as its rows, scrolled by the page around it.
    property bool selfScrolling: true
    property real rowHeight: 72
    property real handleSize: 32
    // The record key naming what a handle moves (a text or a bilingual name), for its name.
    property string labelRole: ""

    // An item left place oldItem of group oldGroup for place newItem of group newGroup.
    signal itemReorder(int oldItem, int oldGroup, int newItem, int newGroup)
    signal listReorder(int oldGroup, int newGroup)

    readonly property bool dragging: dragged !== null
    property Item dragged: null
    property Item landing: null
    // The place the last key move asked for: the handle there takes the focus once the owner
    // moved the card, also when the list makes that row again (kept until the next move).
    property var refocus: null

    implicitWidth: 400
    implicitHeight: selfScrolling ? 400 : column.implicitHeight

    function moveName(record) {
        const value = record && root.labelRole !== "" ? record[root.labelRole] : undefined
        const label = value === undefined || value === null ? ""
                    : typeof value === "object" ? Translation.name(value) : String(value)
        return label !== "" ? Translation.t("Move") + " " + label : Translation.t("Move")
    }

    // The row under `y` of the rows' own coordinates (the first or last beyond them).
    function rowAt(y) {
        const host = root.selfScrolling ? list.contentItem : column
        const count = root.groups.count
        if (count === 0)
            return null
        const edge = Math.max(0, Math.min(y, (root.selfScrolling ? list.contentHeight : column.height) - 1))
        const found = root.selfScrolling ? list.itemAt(width / 2, edge) : column.childAt(width / 2, edge)
        return found && found.groupIndex !== undefined ? found : null
    }

    // Where a dragged card lands over `target`: [newItem, newGroup], or null for no move.
    function cardPlace(frame, target) {
        if (!target)
            return null
        const group = target.groupIndex
        let item
        if (target.isHeader) {
            item = 0
        } else if (target.isBlank) {
            // After the group's last card: the dropped card becomes the last one.
            const cards = root.groups.cardCount(group)
            item = group === frame.groupIndex ? Math.max(0, cards - 1) : cards
        } else {
            item = target.itemIndex
        }
        if (group === frame.groupIndex && item === frame.itemIndex)
            return null
        return [item, group]
    }

    function finishDrag(frame, dy) {
        const target = rowAt(frame.y + frame.height / 2 + dy)
        root.dragged = null
        root.landing = null
        if (!root.draggable || !target)
            return
        if (frame.isHeader) {
            if (target.groupIndex !== frame.groupIndex)
                root.listReorder(frame.groupIndex, target.groupIndex)
            return
        }
        const place = cardPlace(frame, target)
        if (place)
            root.itemReorder(frame.itemIndex, frame.groupIndex, place[0], place[1])
    }

    function keyMove(frame, step) {
        if (!root.draggable)
            return false
        if (frame.isHeader) {
            const to = frame.groupIndex + step
            if (to < 0 || to >= root.groups.groupCount)
                return false
            root.refocus = [-1, to]
            root.listReorder(frame.groupIndex, to)
            return true
        }
        const to = frame.itemIndex + step
        if (to < 0 || to >= root.groups.cardCount(frame.groupIndex))
            return false
        root.refocus = [to, frame.groupIndex]
        root.itemReorder(frame.itemIndex, frame.groupIndex, to, frame.groupIndex)
        return true
    }

    // A row: a header or a card with its handle, or a blank (room to drop after the last
    // card), which shows nothing. One delegate for every row: a chooser of two costs more to load.
    component Frame: Item {
        id: frame
        required property int groupIndex
        required property int itemIndex
        required property bool isHeader
        required property bool isBlank
        required property real blankHeight
        required property string kind
        required property var record
        required property int sourceIndex
        readonly property bool lifted: drag.active
        property real shift: 0 // how far the pointer moved the card
        width: root.width
        height: isBlank ? blankHeight : root.rowHeight
        z: lifted ? 2 : 0

        // A card moved by the keys keeps the focus at its new place, also when its row was made again.
        function claimFocus() {
            const want = root.refocus
            if (want && !isBlank && want[1] === groupIndex && (isHeader ? want[0] === -1 : want[0] === itemIndex))
                handle.forceActiveFocus(Qt.TabFocusReason)
        }
        onItemIndexChanged: claimFocus()
        onGroupIndexChanged: claimFocus()
        Component.onCompleted: claimFocus()

        Item {
            id: body
            visible: !frame.isBlank
            width: frame.width
            height: frame.height
            y: frame.lifted ? frame.shift : 0
            opacity: frame.lifted ? 0.85 : 1

            IconButton {
                id: handle
                objectName: "moveHandle"
                visible: root.draggable
                enabled: root.draggable && !frame.isBlank
                width: root.handleSize
                height: root.handleSize
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/images/sort.svg"
                vector: true
                text: root.moveName(frame.record)
                Keys.onUpPressed: (event) => { event.accepted = root.keyMove(frame, -1) }
                Keys.onDownPressed: (event) => { event.accepted = root.keyMove(frame, 1) }

                DragHandler {
                    id: drag
                    target: null
                    xAxis.enabled: false
                    enabled: root.draggable
                    grabPermissions: PointerHandler.CanTakeOverFromAnything
                    onActiveChanged: {
                        if (active) {
                            frame.shift = 0
                            root.refocus = null
                            root.dragged = frame
                        } else if (root.dragged === frame) {
                            root.finishDrag(frame, frame.shift)
                        }
                    }
                    onTranslationChanged: {
                        if (!active)
                            return
                        frame.shift = translation.y
                        root.landing = root.rowAt(frame.y + frame.height / 2 + translation.y)
                    }
                }
            }

            Loader {
                id: card
                anchors.left: handle.visible ? handle.right : parent.left
                anchors.leftMargin: handle.visible ? 8 : 0
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                sourceComponent: root.cards[frame.kind] ?? null
                onLoaded: {
                    if ("record" in item)
                        item.record = Qt.binding(() => frame.record)
                    if ("itemIndex" in item)
                        item.itemIndex = Qt.binding(() => frame.itemIndex)
                    if ("groupIndex" in item)
                        item.groupIndex = Qt.binding(() => frame.groupIndex)
                    if ("sourceIndex" in item)
                        item.sourceIndex = Qt.binding(() => frame.sourceIndex)
                }
            }
        }
    }

    Component {
        id: row
        Frame {}
    }

    ListView {
        id: list
        // The first frame that shows rows has been drawn: the rows beyond the view are made after it.
        property bool drawn: false
        visible: root.selfScrolling
        anchors.fill: parent
        clip: true
        cacheBuffer: drawn ? 320 : 0
        interactive: !root.dragging
        boundsBehavior: Flickable.StopAtBounds
        // No current row: the list would take the focus from a handle whose card it moved.
        currentIndex: -1
        keyNavigationEnabled: false
        model: root.selfScrolling ? root.groups : null
        delegate: row
        ScrollBar.vertical: ScrollBar {}

        Connections {
            target: list.Window.window
            enabled: !list.drawn && list.visible && list.count > 0
            function onFrameSwapped() { list.drawn = true }
        }
    }

    Column {
        id: column
        visible: !root.selfScrolling
        width: root.width
        Repeater {
            model: root.selfScrolling ? null : root.groups
            delegate: row
        }
    }

    // The gap: a bar at the edge of the row the dragged card would land on.
    Rectangle {
        id: gap
        objectName: "dropGap"
        readonly property Item over: root.landing
        visible: root.dragging && over !== null && over !== root.dragged
        width: root.width
        height: 4
        radius: 2
        color: Theme.brand
        y: {
            if (!over || !root.dragged)
                return 0
            const below = over.y > root.dragged.y
            const p = over.mapToItem(root, 0, below ? over.height : 0)
            return p.y - height / 2
        }
    }
}
