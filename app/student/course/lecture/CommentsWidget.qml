pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The lecture's comment threads in a collapsible panel, "Ask Teacher", and a preview while collapsed.
Rectangle {
    id: widget
    objectName: "commentsWidget"
    property var threads: []
    property var comment: null
    property string lectureTitle
    property int lectureId: 0
    property bool bought: false
    property bool expanded: false
    signal askTeacher()
    readonly property real w: AppShell.width
    color: Theme.commentsStrip
    implicitHeight: column.height
    clip: true

    Rectangle { width: parent.width; height: 1; color: Theme.commentsLine }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.commentsLine }

    Column {
        id: column
        width: parent.width
        Tappable {
            id: header
            objectName: "commentsHeader"
            width: parent.width
            height: Math.max(52, widget.w / 24)
            text: Translation.t("Comments")
            Accessible.name: text
            onClicked: widget.expanded = !widget.expanded
            // Not the contentItem: its ids would make a deferred assignment immediate.
            Item {
                anchors.fill: parent
                Label {
                    objectName: "commentsTitle"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.text
                    font.bold: true
                    font.pixelSize: widget.w / 71.1
                    color: Theme.noteText
                    maximumLineCount: 1
                }
                Button {
                    id: ask
                    Accessible.onPressAction: Press.click(ask)
                    Keys.onPressed: (event) => Press.key(ask, event)
                    objectName: "askTeacher"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: Translation.t("Ask Teacher")
                    icon.source: "qrc:/assets/images/message.svg"
                    icon.color: Theme.textOnPrimary
                    palette.buttonText: Theme.textOnPrimary
                    onClicked: widget.askTeacher()
                    background: Rectangle {
                        radius: 10
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.askTeacherTop }
                            GradientStop { position: 1; color: Theme.askTeacherBottom }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "commentsBody"
            visible: widget.expanded
            width: parent.width
            height: visible ? (widget.threads.length === 0 ? invitation.height + 24 : widget.w * 768 / 1280 / 2) : 0
            color: Theme.descriptionPanel
            Row {
                id: invitation
                objectName: "commentsInvitation"
                visible: widget.threads.length === 0
                anchors.left: parent.left
                anchors.leftMargin: 16
                y: 12
                spacing: 12
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 56
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/assets/images/messaging.png"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: widget.width - 120
                    text: Translation.t("Try asking your teacher a smart question, and it may be pinned here")
                    font.bold: true
                    color: Theme.tabUnselected
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                }
            }
            ListView {
                objectName: "commentThreads"
                visible: widget.threads.length > 0
                anchors.fill: parent
                clip: true
                model: widget.threads
                delegate: CommentItem {
                    required property var modelData
                    required property int index
                    objectName: "commentThread" + index
                    width: ListView.view.width
                    thread: modelData
                }
            }
        }

        Item {
            id: preview
            objectName: "commentPreview"
            visible: !widget.expanded && widget.comment !== null && widget.comment !== undefined
            width: parent.width
            height: visible ? 44 + 24 : 0
            readonly property var c: widget.comment ?? ({})
            readonly property string icon: LectureRules.previewIcon(c.type)
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 16
                y: 12
                spacing: 10
                Rectangle {
                    width: 44
                    height: 44
                    radius: 22
                    border.color: Theme.commentRing
                    color: Theme.background
                    Image {
                        anchors.fill: parent
                        anchors.margins: 2
                        source: preview.c.image ?? ""
                        fillMode: Image.PreserveAspectCrop
                    }
                }
                Rectangle {
                    width: widget.w / 2.2
                    height: 44
                    radius: 12
                    color: Theme.background
                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        AppIcon {
                            objectName: "previewIcon"
                            visible: preview.icon !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            asset: preview.icon
                            vector: true
                            tint: Theme.commentIcon
                        }
                        Label {
                            objectName: "previewText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: preview.c.type !== undefined && preview.c.type !== null
                                  ? Translation.t(preview.c.type) : (preview.c.message ?? "")
                            font.weight: Font.Light
                            color: preview.c.type !== undefined && preview.c.type !== null ? Theme.commentIcon : Theme.text
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }
                    Label {
                        objectName: "previewDate"
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: preview.c.date ?? ""
                        color: Theme.commentDate
                    }
                }
            }
        }
    }
}
