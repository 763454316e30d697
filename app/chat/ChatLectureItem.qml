pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// One lecture of the inbox: a card whose title row opens and closes it (only
// with messages), its count or the link to the lecture's conversation list,
// and, open, one row per student who wrote.
Rectangle {
    id: tile
    readonly property real w: AppShell.width
    required property AllChatsState pageState
    property int lectureId: 0
    property string lectureName: ""
    property int messagesCount: 0
    property var students: []
    property bool open: false
    readonly property bool showLink: open || messagesCount === 0

    height: body.height
    radius: w / 160
    color: Theme.background
    border.width: 1
    border.color: Theme.cardBorder

    Column {
        id: body
        width: parent.width

        Item {
            id: titleRow
            width: parent.width
            height: tile.w / 26

            // Opens or closes the lecture; a lecture without messages has nothing to open.
            Tappable {
                id: toggle
                objectName: "lectureToggle"
                anchors.fill: parent
                enabled: tile.messagesCount !== 0
                text: Translation.t(tile.open ? "Hide the lecture's chats" : "Show the lecture's chats") + ": "
                      + tile.lectureName
                background: Rectangle {
                    color: "transparent"
                    radius: tile.radius
                    border.width: toggle.visualFocus ? 2 : 0
                    border.color: Theme.chatPinned
                }
                onClicked: tile.pageState.toggleLecture(tile.lectureId, tile.messagesCount)
            }
            AppIcon {
                id: lectureIcon
                anchors.left: parent.left
                anchors.leftMargin: tile.w / 100
                anchors.verticalCenter: parent.verticalCenter
                width: tile.w / 50
                height: width
                asset: "assets/images/chat_teacher_ic.svg"
                vector: true
            }
            Label {
                objectName: "lectureName"
                anchors.left: lectureIcon.right
                anchors.leftMargin: tile.w / 120
                anchors.right: ends.left
                anchors.rightMargin: tile.w / 120
                anchors.verticalCenter: parent.verticalCenter
                text: tile.lectureName
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font.bold: true
                font.family: AppShell.fontFor(text)
                font.pixelSize: tile.w / 95
                color: Theme.text
            }
            Row {
                id: ends
                anchors.right: parent.right
                anchors.rightMargin: tile.w / 100
                anchors.verticalCenter: parent.verticalCenter
                spacing: tile.w / 160
                Rectangle {
                    objectName: "lectureCount"
                    visible: !tile.showLink
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(height, countText.implicitWidth + tile.w / 160)
                    height: tile.w / 64
                    radius: height / 2
                    color: Theme.chatCountBadge
                    Label {
                        id: countText
                        anchors.centerIn: parent
                        text: tile.messagesCount
                        font.family: AppShell.latinFontFamily
                        font.pixelSize: tile.w / 120
                        color: Theme.textOnPrimary
                    }
                }
                Tappable {
                    id: link
                    objectName: "lectureChatLink"
                    visible: tile.showLink
                    anchors.verticalCenter: parent.verticalCenter
                    text: Translation.t("Go to lecture chat") + ": " + tile.lectureName
                    width: implicitContentWidth
                    height: tile.w / 40
                    background: Rectangle {
                        color: "transparent"
                        border.width: link.visualFocus ? 2 : 0
                        border.color: Theme.chatPinned
                    }
                    contentItem: Row {
                        spacing: tile.w / 240
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: tile.w / 70
                            height: width
                            asset: "assets/images/message_ic.svg"
                            vector: true
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Translation.t("Go to lecture chat")
                            font.underline: true
                            font.pixelSize: tile.w / 110
                            color: Theme.chatCountBadge
                        }
                    }
                    onClicked: tile.pageState.openLectureChat(tile.lectureId)
                }
                AppIcon {
                    objectName: "lectureArrow"
                    visible: tile.messagesCount !== 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: tile.w / 70
                    height: width
                    asset: tile.open ? "assets/images/arrow_up_subcourse.svg" : "assets/images/arrow_down_subcourse.svg"
                    vector: true
                }
            }
        }

        Repeater {
            model: tile.open ? tile.students : []
            Column {
                id: entry
                required property int index
                required property var modelData
                width: body.width
                Rectangle {
                    x: tile.w / 100
                    width: parent.width - 2 * x
                    height: 1
                    color: Theme.cardBorder
                }
                Tappable {
                    id: student
                    objectName: "studentRow"
                    readonly property var row: entry.modelData
                    readonly property string kind: row.type ?? ""
                    readonly property int count: row.messages_count ?? 0
                    width: parent.width
                    height: tile.w / 24
                    text: Translation.t("Open the conversation with") + " " + (row.student_name ?? "")
                    background: Rectangle {
                        color: "transparent"
                        border.width: student.visualFocus ? 2 : 0
                        border.color: Theme.chatPinned
                    }
                    onClicked: tile.pageState.openStudent(tile.lectureId, student.row.student_id ?? 0)

                    AppImage {
                        id: photo
                        anchors.left: parent.left
                        anchors.leftMargin: tile.w / 100
                        anchors.verticalCenter: parent.verticalCenter
                        width: tile.w / 34
                        height: width
                        radius: tile.w / 200
                        source: student.row.student_image ?? ""
                    }
                    Column {
                        anchors.left: photo.right
                        anchors.leftMargin: tile.w / 120
                        anchors.right: side.left
                        anchors.rightMargin: tile.w / 120
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: tile.w / 400
                        Label {
                            objectName: "studentName"
                            width: parent.width
                            text: student.row.student_name ?? ""
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.bold: true
                            font.family: AppShell.fontFor(text)
                            font.pixelSize: tile.w / 105
                            color: Theme.text
                        }
                        Label {
                            objectName: "lastMessage"
                            visible: student.kind === ""
                            width: parent.width
                            text: student.row.message ?? ""
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: AppShell.fontFor(text)
                            font.pixelSize: tile.w / 120
                            color: Theme.muted
                        }
                        Item {
                            visible: student.kind !== ""
                            width: parent.width
                            height: kindWord.implicitHeight
                            AppIcon {
                                id: kindIcon
                                objectName: "kindIcon"
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                visible: asset !== ""
                                width: visible ? tile.w / 90 : 0
                                height: tile.w / 90
                                asset: ChatRules.typeIcon(student.kind)
                                vector: true
                                tint: Theme.chatKindIcon
                            }
                            Label {
                                id: kindWord
                                objectName: "kindWord"
                                anchors.left: kindIcon.right
                                anchors.leftMargin: kindIcon.visible ? tile.w / 240 : 0
                                anchors.right: parent.right
                                text: Translation.t(student.kind)
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: tile.w / 120
                                color: Theme.chatKindWord
                            }
                        }
                    }
                    Column {
                        id: side
                        anchors.right: parent.right
                        anchors.rightMargin: tile.w / 100
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: tile.w / 400
                        Label {
                            objectName: "studentTime"
                            anchors.right: parent.right
                            // The time reads left to right in both languages.
                            text: "\u200E" + ChatTeacherRules.inboxTime(student.row.created_at ?? "")
                            font.family: AppShell.latinFontFamily
                            font.pixelSize: tile.w / 130
                            color: Theme.muted
                        }
                        Rectangle {
                            objectName: "studentCount"
                            visible: student.count > 0
                            anchors.right: parent.right
                            width: Math.max(height, studentCount.implicitWidth + tile.w / 160)
                            height: tile.w / 70
                            radius: height / 2
                            color: Theme.chatCountBadge
                            Label {
                                id: studentCount
                                anchors.centerIn: parent
                                text: student.count
                                font.family: AppShell.latinFontFamily
                                font.pixelSize: tile.w / 130
                                color: Theme.textOnPrimary
                            }
                        }
                    }
                }
            }
        }
    }
}
