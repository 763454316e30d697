pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Home

// The members of the class, or of one of its sessions, numbered from 1.
Rectangle {
    id: page
    objectName: "activeClassMembersPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width

    ActiveClassMembersState {
        id: members
    }
    // The same state untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var source: members

    Component.onCompleted: {
        members.arguments = Router.pageArguments
        page.forceActiveFocus()
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    MyCusAppbar {
        id: bar
        objectName: "membersAppbar"
        z: 2
        title: members.title
        labels: members.crumbLabels
        targets: members.crumbTargets
        fromTeacher: true
    }

    Column {
        objectName: "noMembers"
        visible: page.source.members.count === 0
        anchors.centerIn: parent
        spacing: 8
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Translation.t("No Members")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textDark
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Translation.t("No student has joined yet")
            font.pixelSize: 16
            color: Theme.muted
        }
    }

    ListView {
        objectName: "membersList"
        visible: page.source.members.count > 0
        anchors.top: bar.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(page.w * 0.7, 900)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: page.source.members
        delegate: RowStudentInActiveClass {
            width: ListView.view.width
        }
    }
}
