import QtQuick
import QtQuick.Controls
import Pexa

// Two groups (a header and three cards with a blank after them; a header and
// two cards) in a DragDropLists that applies every reported move, as an owner does.
Control {
    id: host
    width: 600
    height: 700
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    property bool selfScrolling: true
    property bool draggable: true
    property var reports: []

    DragDropGroups {
        id: model
        objectName: "groups"
    }

    function fill() {
        model.setGroupsFrom([
            { kind: "term", record: { name: "Term 1" },
              items: [{ kind: "lesson", record: { name: "A" } }, { kind: "lesson", record: { name: "B" } },
                      { kind: "lesson", record: { name: "C" } }, { blank: 48 }] },
            { kind: "term", record: { name: "Term 2" },
              items: [{ kind: "lesson", record: { name: "D" } }, { kind: "lesson", record: { name: "E" } }] }
        ])
    }
    Component.onCompleted: fill()

    DragDropLists {
        objectName: "lists"
        width: host.width
        height: host.selfScrolling ? host.height : implicitHeight
        groups: model
        selfScrolling: host.selfScrolling
        draggable: host.draggable
        rowHeight: 64
        labelRole: "name"
        cards: ({ lesson: lessonCard, term: termCard })
        onItemReorder: (oldItem, oldGroup, newItem, newGroup) => {
            host.reports = host.reports.concat([[oldItem, oldGroup, newItem, newGroup]])
            model.moveItem(oldItem, oldGroup, newItem, newGroup)
        }
        onListReorder: (oldGroup, newGroup) => {
            host.reports = host.reports.concat([[oldGroup, newGroup]])
            model.moveGroup(oldGroup, newGroup)
        }
    }

    Component {
        id: lessonCard
        Label {
            property var record
            text: record ? record.name : ""
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }
    }
    Component {
        id: termCard
        Label {
            property var record
            text: record ? record.name : ""
            font.bold: true
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }
    }
}
