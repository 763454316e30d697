pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The course's figures, its teacher and its description.
Column {
    id: about
    objectName: "courseDescription"
    readonly property real w: AppShell.width
    readonly property CourseBlock block: state
    readonly property var view: state.view

    CourseBlock {
        id: state
        kind: "description"
    }

    width: w / 1.84
    spacing: w / 128

    Row {
        objectName: "figures"
        width: about.width
        Repeater {
            model: [
                { value: about.view.subscribers ?? "", label: "Subscribers", name: "subscribersFigure" },
                { value: about.view.duration ?? "", label: "Total Duration", name: "durationFigure" },
                { value: about.view.terms ?? "", label: "Terms", name: "termsFigure" }
            ]
            delegate: Column {
                id: figure
                required property var modelData
                objectName: modelData.name
                width: about.width / 3
                Label {
                    objectName: "figureValue"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: figure.modelData.value
                    color: Theme.text
                    font.family: AppShell.latinFontFamily
                    font.pixelSize: about.w / 71.1
                    font.weight: Font.Bold
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Translation.t(figure.modelData.label)
                    color: Theme.blockMuted
                    font.pixelSize: about.w / 91.4
                }
            }
        }
    }
    Rectangle { width: about.width; height: 1; color: Theme.contentLine }
    Tappable {
        id: teacher
        objectName: "teacherRow"
        width: about.width
        height: about.w / 25
        text: about.view.teacherName ?? ""
        Accessible.name: text
        padding: 0
        background: null
        contentItem: Item {}
        onClicked: state.openTeacher()
        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: about.w / 128
            AppImage {
                objectName: "teacherImage"
                width: about.w / 28
                height: width
                radius: width / 5
                source: about.view.teacherImage ?? ""
            }
            Label {
                objectName: "teacherName"
                anchors.verticalCenter: parent.verticalCenter
                text: teacher.text
                color: Theme.text
                font.family: AppShell.fontFor(teacher.text)
                font.pixelSize: about.w / 80
                font.weight: Font.Bold
            }
        }
    }
    Rectangle { width: about.width; height: 1; color: Theme.contentLine }
    // Heading and text read right to left in both languages, inset from the
    // block's sides (the block ends at the window's edge).
    Column {
        x: about.w / 80
        width: about.width - about.w / 40
        spacing: about.w / 256
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Label {
            objectName: "descriptionHeading"
            anchors.right: parent.right
            text: Translation.t("Description")
            color: Theme.text
            font.pixelSize: about.w / 71.1
            font.weight: Font.Bold
        }
        Text {
            objectName: "descriptionText"
            width: parent.width
            text: about.view.html ?? ""
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            color: Theme.textDarkGrey
            font.family: about.view.font ?? AppShell.latinFontFamily
            font.pixelSize: about.w / 91.4
            onLinkActivated: link => RichText.open(link)
            HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }
}
