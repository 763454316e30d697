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
    readonly property real w: Window.width > 0 ? Window.width : 1280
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
                    font.family: "Nunito"
                    font.pixelSize: about.w / 71.1
                    font.weight: Font.Bold
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Translation.t(figure.modelData.label)
                    color: Theme.blockMuted
                    font.family: Constans.getFont()
                    font.pixelSize: about.w / 91.4
                }
            }
        }
    }
    Rectangle { width: about.width; height: 1; color: Theme.blockLine }
    AbstractButton {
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
                font.family: Constans.isNameArabic(teacher.text) ? "Al-Jazeera" : "Nunito"
                font.pixelSize: about.w / 80
                font.weight: Font.Bold
            }
        }
    }
    Rectangle { width: about.width; height: 1; color: Theme.blockLine }
    // Heading and text read right to left in both languages.
    Column {
        width: about.width
        spacing: about.w / 256
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        Label {
            objectName: "descriptionHeading"
            anchors.right: parent.right
            text: Translation.t("Description")
            color: Theme.text
            font.family: Constans.getFont()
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
            color: Theme.blockText
            font.family: about.view.font ?? "Nunito"
            font.pixelSize: about.w / 91.4
            onLinkActivated: link => RichText.open(link)
            HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }
}
