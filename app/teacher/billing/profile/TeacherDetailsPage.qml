pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// The teacher's own profile: the photo with the counters, the name block with
// "Edit Profile", the biography, the experience entries and the courses, read
// 20 a page as the list nears its end.
Rectangle {
    id: page
    objectName: "teacherProfilePage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property bool large: Constans.isLargeScreen
    readonly property TeacherDetailsState pageState: details
    readonly property ProfileTeacherController controller: details.controller
    // The same controller untyped, for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: controller
    readonly property int experienceCount: lists ? lists.profileExperiences.count : 0
    readonly property int courseCount: lists ? lists.courses.count : 0
    readonly property real textSize: large ? w / 90 : w / 30

    TeacherDetailsState {
        id: details
    }

    Component.onCompleted: {
        details.startLater()
        page.forceActiveFocus()
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    CusAppbar {
        id: bar
        objectName: "profileBar"
        z: 2
        title: Translation.t("Profile")
        fromHomeTeacher: true
    }

    LoaderView {
        objectName: "profileLoading"
        visible: details.loading
        anchors.top: bar.bottom
        width: parent.width
    }

    Flickable {
        id: body
        objectName: "profileBody"
        visible: !details.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + page.w / 30
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: details.scrolled(contentY + height >= contentHeight - 100)

        Column {
            id: column
            x: page.w / 30
            width: page.w - 2 * x
            topPadding: page.w / 60
            spacing: page.w / 100

            Item {
                objectName: "profileHeader"
                width: parent.width
                height: Math.max(ring.height, nameSlot.height, counters.height)

                Row {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: page.w / 64
                    Rectangle {
                        id: ring
                        objectName: "photoRing"
                        width: page.w / 9.97
                        height: width
                        radius: width / 2
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.teacherRingTop }
                            GradientStop { position: 1; color: Theme.teacherRingBottom }
                        }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 3
                            radius: width / 2
                            color: Theme.pictureBackground
                        }
                        AppImage {
                            objectName: "profilePhoto"
                            visible: details.photo !== ""
                            anchors.fill: parent
                            anchors.margins: 3
                            radius: width / 2
                            source: details.photo
                        }
                    }
                    Item {
                        id: nameSlot
                        objectName: "headerNameBlock"
                        visible: page.large
                        width: visible ? column.width - ring.width - counters.width - 2 * page.w / 64 : 0
                        height: visible ? nameBlock.implicitHeight : 0
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }

                Row {
                    id: counters
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: page.w / 40
                    Repeater {
                        model: [
                            { name: "coursesCounter", value: details.coursesCount, label: "Courses" },
                            { name: "followersCounter", value: details.followers, label: "Followers" }
                        ]
                        delegate: Column {
                            id: counter
                            required property var modelData
                            objectName: modelData.name
                            Label {
                                objectName: "counterValue"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: counter.modelData.value
                                font.pixelSize: page.textSize * 1.2
                                font.weight: Font.Bold
                                font.family: AppShell.latinFontFamily
                                color: Theme.textDark
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: Translation.t(counter.modelData.label)
                                font.pixelSize: page.textSize
                                color: Theme.textDark
                            }
                        }
                    }
                }
            }

            Item {
                id: belowSlot
                objectName: "belowNameBlock"
                visible: !page.large
                width: parent.width
                height: visible ? nameBlock.implicitHeight : 0
            }

            MyDivider { compact: true }

            Label {
                objectName: "aboutHeading"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("About :")
                font.pixelSize: page.textSize * 1.1
                font.weight: Font.DemiBold
                color: Theme.textDark
            }
            Label {
                objectName: "teacherBio"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: details.bioHtml
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font.pixelSize: page.textSize
                font.family: details.bioFont
                color: Theme.textDark
                onLinkActivated: (link) => RichText.open(link)
                HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }

            Flow {
                objectName: "profileExperiences"
                visible: page.experienceCount > 0
                width: parent.width
                spacing: page.w / 100
                Repeater {
                    model: page.lists ? page.lists.profileExperiences : null
                    delegate: Item {
                        id: entry
                        required property var record
                        readonly property string name: Translation.name(record.name)
                        objectName: "profileExperience"
                        width: page.w / 2.8
                        height: Math.max(logo.height, texts.implicitHeight)
                        AppImage {
                            id: logo
                            anchors.left: parent.left
                            width: page.w / 36.5
                            height: width
                            radius: 4
                            source: entry.record.image || ""
                        }
                        Column {
                            id: texts
                            anchors.left: logo.right
                            anchors.leftMargin: page.w / 160
                            anchors.right: parent.right
                            Label {
                                objectName: "experienceName"
                                width: parent.width
                                horizontalAlignment: Text.AlignLeft
                                text: entry.name
                                elide: Text.ElideRight
                                font.pixelSize: page.textSize
                                font.family: AppShell.fontFor(entry.name)
                                color: Theme.textDark
                            }
                            Label {
                                objectName: "experienceYear"
                                width: parent.width
                                horizontalAlignment: Text.AlignLeft
                                text: entry.record.year === undefined || entry.record.year === null
                                      ? "" : String(entry.record.year)
                                font.pixelSize: page.textSize * 0.9
                                font.family: AppShell.latinFontFamily
                                color: Theme.muted
                            }
                        }
                    }
                }
            }

            MyDivider { compact: true }

            Label {
                objectName: "myCoursesHeading"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("My Courses")
                font.pixelSize: page.textSize * 1.1
                font.weight: Font.DemiBold
                color: Theme.textDark
            }

            Item {
                width: parent.width
                height: courseFlow.height
                visible: page.courseCount > 0
                Flow {
                    id: courseFlow
                    objectName: "profileCourses"
                    readonly property real cardWidth: page.w / 2.97
                    readonly property int perRow: page.large
                                                  ? Math.max(1, Math.floor((parent.width + spacing) / (cardWidth + spacing)))
                                                  : 1
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, Math.min(page.courseCount, perRow) * (cardWidth + spacing) - spacing)
                    spacing: page.w / 80
                    Repeater {
                        model: page.lists ? page.lists.courses : null
                        delegate: CurrentCourseWidget {
                            pageState: page.pageState
                        }
                    }
                }
            }
        }
    }

    // One name block, beside the photo on a large screen, under the header otherwise.
    Column {
        id: nameBlock
        objectName: "teacherNameBlock"
        parent: page.large ? nameSlot : belowSlot
        width: parent ? parent.width : 0
        spacing: page.w / 200
        Label {
            objectName: "teacherFullName"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: details.fullName
            elide: Text.ElideRight
            font.pixelSize: page.large ? page.w / 70 : page.w / 22
            font.weight: Font.Bold
            // Read again when the language changes.
            font.letterSpacing: AppShell.language !== "" ? Constans.getLetterSpacing(1.82) : 0
            color: Theme.textDark
        }
        Label {
            objectName: "teacherJob"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: details.job
            elide: Text.ElideRight
            font.pixelSize: page.textSize
            color: Theme.muted
        }
        AppButton {
            objectName: "editProfile"
            anchors.left: parent.left
            width: page.large ? page.w / 9 : page.w / 3
            height: page.large ? page.w / 36 : page.w / 11
            label: Translation.t("Edit Profile")
            labelSize: page.large ? page.w / 100 : page.w / 30
            onClicked: details.editProfile()
        }
    }
}
