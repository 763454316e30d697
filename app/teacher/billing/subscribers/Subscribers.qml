pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// Who subscribed to one of the teacher's courses, sub-courses or lectures: the
// item's header (name, count, category), a black line, then a row per subscriber.
Rectangle {
    id: page
    objectName: "subscribersPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property SubscribersState pageState: subscribers
    // The same state untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var untypedState: subscribers
    property bool started: false

    SubscribersState {
        id: subscribers
    }

    Component.onCompleted: page.forceActiveFocus()
    // The load starts once the first frame is on screen.
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            subscribers.start()
        }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    MyCusAppbar {
        id: bar
        objectName: "subscribersAppbar"
        z: 2
        title: Translation.t("Subscribers")
        labels: subscribers.crumbLabels
        targets: subscribers.crumbTargets
        idCourses: subscribers.courseId
        fromTeacher: true
    }

    LoaderView {
        objectName: "subscribersLoading"
        visible: subscribers.loading
        anchors.top: bar.bottom
        width: parent.width
    }

    Item {
        objectName: "subscribersBody"
        visible: !subscribers.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        CourseSybscriber {
            id: header
            objectName: "subscribersHeader"
            isHeader: true
            nameText: subscribers.nameText
            detailText: subscribers.countText
            categoryText: subscribers.categoryText
        }
        Rectangle {
            id: line
            objectName: "subscribersLine"
            anchors.top: header.bottom
            width: parent.width
            height: 1
            color: Theme.subscriberHeaderLine
        }
        ListView {
            objectName: "subscribersList"
            anchors.top: line.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: page.untypedState.rows
            delegate: CourseSybscriber {
                required nameText
                required dateText
                required detailText
                required trailingKind
                required trailingText
                required isWithdrawn
                objectName: "subscriberRow"
                width: ListView.view.width
                height: implicitHeight
            }
        }
    }
}
