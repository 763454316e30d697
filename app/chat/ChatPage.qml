pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// One lecture's conversations for the teacher: a row per student, newest
// activity first, paged as the list nears its end and refreshed every 10 s;
// the breadcrumb leads back to the course tree or to the inbox.
Rectangle {
    id: page
    objectName: "chatPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property ChatPageState pageState: chats
    readonly property ChatTeacherController controller: chats.controller
    // The same controller for its list model, which has no QML type.
    readonly property var rows: chats.controller

    ChatPageState {
        id: chats
        window: page.Window.window
    }

    Component.onCompleted: {
        chats.arguments = Router.pageArguments
        chats.start()
        page.forceActiveFocus()
    }
    Component.onDestruction: chats.dispose()

    Keys.onEscapePressed: chats.systemBack()
    Keys.onBackPressed: chats.systemBack()

    MyCusAppbar {
        id: bar
        objectName: "chatPageAppbar"
        title: Translation.t("chat")
        idCourses: Constans.teacherCourseId
        labels: chats.crumbLabels
        targets: chats.crumbTargets
        onBackPressed: chats.stop()
        z: 2
    }

    LoaderView {
        objectName: "chatPageLoading"
        visible: !chats.loaded
        anchors.top: bar.bottom
        width: parent.width
    }

    ListView {
        id: list
        objectName: "chatPageList"
        visible: chats.loaded
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: page.rows ? page.rows.allMessages : null
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}

        // Within 100 px of the end (or pulled past it): the next page, once per approach.
        readonly property bool nearEnd: count > 0 && contentY + height >= originY + contentHeight - 100
        onNearEndChanged: if (nearEnd) chats.nearEnd()
        Connections {
            target: page.rows
            // A list shorter than the view asks again once a page has come.
            function onIsLoadingChanged() {
                if (page.rows && !page.rows.isLoading && list.nearEnd)
                    chats.nearEnd()
            }
        }

        delegate: Column {
            id: row
            required property int index
            required property var student_id
            required property var student_first_name
            required property var student_last_name
            required property var student_image
            required property var message
            required property var type
            required property var created_at
            required property var message_count
            width: list.width
            ChatWidget {
                width: parent.width
                firstName: row.student_first_name ?? ""
                lastName: row.student_last_name ?? ""
                image: row.student_image ?? ""
                message: row.message ?? ""
                kind: row.type ?? ""
                createdAt: row.created_at ?? ""
                count: row.message_count ?? 0
                onOpened: chats.openChat(row.student_id)
            }
            Rectangle {
                objectName: "chatPageDivider"
                visible: row.index < list.count - 1
                x: page.w / 64
                width: parent.width - 2 * x
                height: 1
                color: Theme.cardBorder
            }
        }
    }
}
