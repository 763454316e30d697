pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// One thread as a small tree: the question, and its replies joined to it by grey lines.
Item {
    id: item
    property var thread: []
    readonly property real w: AppShell.width
    readonly property var root: thread.length > 0 ? thread[0] : null
    readonly property var replies: thread.length > 1 ? thread.slice(1) : []
    implicitHeight: thread.length > 0 ? column.height + 24 : 0
    visible: thread.length > 0

    component Entry: Row {
        id: entry
        property var comment: ({})
        property bool isRoot: true
        readonly property string content: LectureRules.threadContent(comment)
        readonly property real avatar: isRoot ? 44 : 40
        spacing: 10
        Rectangle {
            width: entry.avatar
            height: width
            radius: width / 2
            color: Theme.background
            border.color: Theme.commentRing
            Image {
                anchors.fill: parent
                anchors.margins: 2
                source: entry.comment.image ?? ""
                fillMode: Image.PreserveAspectCrop
            }
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            readonly property real room: item.width - entry.avatar - 40 - (entry.isRoot ? 0 : 40)
            Row {
                width: parent.room * (entry.isRoot ? 4 / 6 : 3 / 5)
                spacing: 4
                AppIcon {
                    objectName: "docIcon"
                    visible: LectureRules.isMarked(entry.content)
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? 16 : 0
                    height: 16
                    asset: "assets/images/doc_msg.svg"
                    vector: true
                    tint: Theme.text
                }
                Label {
                    objectName: "commentContent"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 20
                    text: LectureRules.unmarked(entry.content)
                    font.weight: Font.Light
                    font.pixelSize: entry.isRoot ? item.w / 71.1 : item.w / 91.4
                    color: Theme.text
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            Label {
                objectName: "commentDate"
                width: parent.room * (entry.isRoot ? 2 / 6 : 2 / 5)
                horizontalAlignment: Text.AlignRight
                text: entry.comment.date ?? ""
                font.pixelSize: entry.isRoot ? item.w / 80 : item.w / 91.4
                color: Theme.commentDate
            }
        }
    }

    Column {
        id: column
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 8
        Entry {
            objectName: "commentRoot"
            comment: item.root ?? ({})
        }
        Repeater {
            model: item.replies
            Item {
                id: reply
                required property var modelData
                required property int index
                objectName: "commentReply" + index
                width: column.width
                height: replyEntry.height
                // The tree line from the root down to this reply.
                Rectangle {
                    objectName: "treeLine"
                    anchors.left: parent.left
                    anchors.leftMargin: 21
                    y: -8
                    width: 1
                    height: replyEntry.height / 2 + 8
                    color: Theme.commentRing
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.leftMargin: 21
                    y: replyEntry.height / 2
                    width: 18
                    height: 1
                    color: Theme.commentRing
                }
                Entry {
                    id: replyEntry
                    anchors.left: parent.left
                    anchors.leftMargin: 40
                    isRoot: false
                    comment: reply.modelData
                }
            }
        }
    }
}
