pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The teacher's element cards, upload progress cards and a live progress list
// as a lecture page lays them out, in one column.
Control {
    id: host
    // Card inputs as ElementCardRules.cardInputs gives them.
    property var elements: []
    // {title, kind, progress}
    property var uploads: []
    property int lectureId: 17
    property bool showLive: true
    property var settingsAsked: null

    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily

    // Not the contentItem: its ids would make a deferred assignment immediate.
    Rectangle {
        anchors.fill: parent
        color: Theme.lecturePane
        Flickable {
            anchors.fill: parent
            contentHeight: column.height + 48
            Column {
                id: column
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 8
                Repeater {
                    model: host.elements
                    delegate: CardTabWidget {
                        required property var modelData
                        required property int index
                        objectName: "element" + index
                        width: column.width
                        name: modelData.name
                        lectureId: modelData.lectureId
                        duration: modelData.duration
                        itemType: modelData.itemType
                        link: modelData.link
                        kind: modelData.kind
                        elementId: modelData.elementId
                        active: modelData.active
                        isLive: modelData.isLive
                        views: modelData.views
                        onSettingsRequested: (sheetArguments) => host.settingsAsked = sheetArguments
                    }
                }
                Repeater {
                    model: host.uploads
                    delegate: CardTabProgressWidget {
                        required property var modelData
                        required property int index
                        objectName: "upload" + index
                        width: column.width
                        title: modelData.title
                        kind: modelData.kind
                        progress: modelData.progress
                    }
                }
                LiveProgressList {
                    objectName: "liveList"
                    visible: host.showLive
                    width: column.width
                    node: "video"
                    childId: host.lectureId
                    kind: 1
                }
            }
        }
        OverlayHost {}
    }
}
