pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home

// A teacher's public profile: photo, name, follow button, counts, bio,
// universities and courses. Arguments: id, name, prePage.
Item {
    id: page
    objectName: "teacherDetailsPage"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800
    readonly property bool small: w <= 500
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    // The same controller as a plain object, for its signals.
    readonly property QtObject homeEvents: Registry.find("HomeController")
    readonly property var args: Router.arguments
    property int teacherId: 0
    property string teacherName: ""
    property string prePage: ""
    property bool following: false
    readonly property var details: home ? home.teachersDetails : ({})
    readonly property bool loading: home === null || home.isLoading
    readonly property string bio: details.bio || ""
    readonly property var universities: details.second_category || []
    // The same controller for its list models (RecordListModel has no QML type of its own).
    readonly property var rows: Registry.find("HomeController")
    readonly property var courses: rows ? rows.teacherCourses : null
    readonly property int courseCount: courses ? courses.count : 0

    Component.onCompleted: {
        teacherId = args.id || 0
        teacherName = args.name || ""
        prePage = args.prePage || ""
    }
    // The load starts after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: page.home?.loadTeacherDetails(page.teacherId)
    }
    Connections {
        target: page.homeEvents
        function onTeacherDetailsLoaded() { page.following = page.details.is_following === 1 }
        function onFollowFinished(id: real, accepted: bool) {
            if (accepted && id === page.details.id)
                page.following = !page.following
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: page.teacherName
        prePage: page.prePage
        fromHomeTeacher: false
    }

    TeacherDetailsLoading {
        objectName: "teacherDetailsLoading"
        visible: page.loading
        anchors.top: appbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    ScrollView {
        id: scroll
        objectName: "teacherProfile"
        visible: !page.loading
        anchors.top: appbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: page.w / 64
        contentWidth: availableWidth
        clip: true

        Rectangle {
            width: scroll.availableWidth
            height: body.implicitHeight + page.w / 32
            radius: 12
            color: Theme.background

            ColumnLayout {
                id: body
                x: page.w / 64
                y: page.w / 64
                width: parent.width - 2 * x
                spacing: page.w / 100

                RowLayout {
                    objectName: "profileHeader"
                    Layout.fillWidth: true
                    spacing: page.w / 64
                    Rectangle {
                        objectName: "photoRing"
                        Layout.preferredWidth: page.small ? page.w / 5 : page.w / 9.97
                        Layout.preferredHeight: Layout.preferredWidth
                        radius: width / 2
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.teacherRingTop }
                            GradientStop { position: 1; color: Theme.teacherRingBottom }
                        }
                        AppImage {
                            anchors.fill: parent
                            anchors.margins: 3
                            radius: width / 2
                            source: page.details.image || ""
                        }
                    }
                    Item {
                        id: headerSlot
                        objectName: "headerNameBlock"
                        visible: !page.small
                        Layout.fillWidth: true
                        Layout.preferredHeight: visible ? nameBlock.implicitHeight : 0
                    }
                    Item { visible: page.small; Layout.fillWidth: true }
                    Repeater {
                        model: [
                            { value: page.details.courses_count, label: "Courses" },
                            { value: page.details.followers, label: "Followers" }
                        ]
                        delegate: Label {
                            required property var modelData
                            objectName: "count" + modelData.label
                            Layout.preferredWidth: page.small ? page.w / 4.5 : page.w / 12
                            horizontalAlignment: Text.AlignHCenter
                            text: (modelData.value === undefined || modelData.value === null ? "" : modelData.value)
                                  + "\n" + Translation.t(modelData.label)
                            font.pixelSize: page.small ? page.w / 30 : page.w / 90
                            font.weight: Font.DemiBold
                            color: Theme.textDark
                        }
                    }
                }
                Item {
                    id: belowSlot
                    objectName: "belowNameBlock"
                    visible: page.small
                    Layout.fillWidth: true
                    Layout.preferredHeight: visible ? nameBlock.implicitHeight : 0
                }

                MyDivider { Layout.fillWidth: true }
                Label {
                    text: "Bio :"
                    color: Theme.hint
                    font.pixelSize: page.small ? page.w / 30 : page.w / 95
                }
                Label {
                    objectName: "teacherBio"
                    Layout.fillWidth: true
                    text: RichText.html(page.bio)
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    font.pixelSize: page.small ? page.w / 30 : page.w / 95
                    font.family: AppShell.fontFor(page.bio.replace(/<[^>]*>/g, ""))
                    color: Theme.textDark
                    onLinkActivated: (link) => RichText.open(link)
                    HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
                }

                GridLayout {
                    objectName: "universities"
                    Layout.fillWidth: true
                    columns: page.small ? 1 : 3
                    columnSpacing: page.w / 64
                    rowSpacing: page.w / 120
                    Repeater {
                        model: page.universities
                        delegate: RowLayout {
                            id: uni
                            required property var modelData
                            readonly property string name: Translation.name(modelData.name)
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            spacing: page.w / 160
                            AppImage {
                                Layout.preferredWidth: page.small ? page.w / 10 : page.w / 36
                                Layout.preferredHeight: Layout.preferredWidth
                                radius: 6
                                source: uni.modelData.image || ""
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: uni.name
                                    elide: Text.ElideRight
                                    font.pixelSize: page.small ? page.w / 32 : page.w / 100
                                    font.family: AppShell.fontFor(uni.name)
                                    color: Theme.textDark
                                }
                                Label {
                                    text: uni.modelData.year === undefined || uni.modelData.year === null ? "" : String(uni.modelData.year)
                                    color: Theme.hint
                                    font.pixelSize: page.small ? page.w / 36 : page.w / 115
                                }
                            }
                        }
                    }
                }

                MyDivider { Layout.fillWidth: true }
                Label {
                    objectName: "coursesHeading"
                    visible: page.courseCount > 0
                    text: "Courses"
                    font.weight: Font.Bold
                    font.pixelSize: page.small ? page.w / 28 : page.w / 85
                    color: Theme.textDark
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: courseFlow.implicitHeight
                    Flow {
                        id: courseFlow
                        objectName: "teacherCourses"
                        readonly property real cardWidth: page.w / 2.97
                        readonly property int perRow: page.small ? 1 : Math.max(1, Math.floor((parent.width + spacing) / (cardWidth + spacing)))
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, Math.min(page.courseCount, perRow) * (cardWidth + spacing) - spacing)
                        spacing: page.w / 80
                        Repeater {
                            model: page.courses
                            delegate: CourseRow {
                                rows: page.courses
                                fromTeach: true
                            }
                        }
                    }
                }
            }
        }
    }

    // One name block, in the header row or under it.
    ColumnLayout {
        id: nameBlock
        parent: page.small ? belowSlot : headerSlot
        width: parent ? parent.width : 0
        spacing: page.w / 200
        Label {
            objectName: "teacherFullName"
            Layout.fillWidth: true
            text: [page.details.first_name || "", page.details.last_name || ""].join(" ").trim()
            font.weight: Font.Bold
            font.pixelSize: page.small ? page.w / 24 : page.w / 75
            elide: Text.ElideRight
            color: Theme.textDark
        }
        Label {
            Layout.fillWidth: true
            text: page.details.job || ""
            color: Theme.hint
            font.pixelSize: page.small ? page.w / 32 : page.w / 100
            elide: Text.ElideRight
        }
        AppButton {
            objectName: "followButton"
            Layout.preferredWidth: page.small ? page.w / 3 : page.w / 9
            Layout.preferredHeight: page.small ? page.w / 11 : page.w / 36
            label: Translation.t(page.following ? "UnFollow" : "Follow")
            labelSize: page.small ? page.w / 30 : page.w / 100
            backgroundColor: page.following ? Theme.softButton : Theme.brand
            labelColor: page.following ? Theme.text : Theme.textOnPrimary
            onClicked: {
                if (Constans.token === "") {
                    Router.toNamed(RouteNames.login)
                    return
                }
                page.home?.toggleFollow(page.details.id, false)
            }
        }
    }
}
