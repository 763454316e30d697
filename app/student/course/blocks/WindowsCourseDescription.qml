import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The course's figures, its teacher and its description.
Column {
    id: block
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
        width: block.width
        Repeater {
            model: [
                { value: block.view.subscribers ?? "", label: "Subscribers", name: "subscribersFigure" },
                { value: block.view.duration ?? "", label: "Total Duration", name: "durationFigure" },
                { value: block.view.terms ?? "", label: "Terms", name: "termsFigure" }
            ]
            delegate: Column {
                required property var modelData
                objectName: modelData.name
                width: block.width / 3
                Label {
                    objectName: "figureValue"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData.value
                    color: Theme.text
                    font.family: "Nunito"
                    font.pixelSize: block.w / 71.1
                    font.weight: Font.Bold
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Translation.t(modelData.label)
                    color: Theme.blockMuted
                    font.family: Constans.getFont()
                    font.pixelSize: block.w / 91.4
                }
            }
        }
    }
    Rectangle { width: block.width; height: 1; color: Theme.blockLine }
    AbstractButton {
        id: teacher
        objectName: "teacherRow"
        width: block.width
        height: block.w / 25
        text: block.view.teacherName ?? ""
        Accessible.name: text
        padding: 0
        background: null
        contentItem: Item {}
        onClicked: state.openTeacher()
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: block.w / 128
            AppImage {
                objectName: "teacherImage"
                width: block.w / 28
                height: width
                radius: width / 5
                source: block.view.teacherImage ?? ""
            }
            Label {
                objectName: "teacherName"
                anchors.verticalCenter: parent.verticalCenter
                text: teacher.text
                color: Theme.text
                font.family: Constans.isNameArabic(teacher.text) ? "Al-Jazeera" : "Nunito"
                font.pixelSize: block.w / 80
                font.weight: Font.Bold
            }
        }
    }
    Rectangle { width: block.width; height: 1; color: Theme.blockLine }
    // Heading and text read right to left in both languages.
    Column {
        width: block.width
        spacing: block.w / 256
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        Label {
            objectName: "descriptionHeading"
            anchors.right: parent.right
            text: Translation.t("Description")
            color: Theme.text
            font.family: Constans.getFont()
            font.pixelSize: block.w / 71.1
            font.weight: Font.Bold
        }
        Text {
            objectName: "descriptionText"
            width: parent.width
            text: block.view.html ?? ""
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            color: Theme.blockText
            font.family: block.view.font ?? "Nunito"
            font.pixelSize: block.w / 91.4
            onLinkActivated: link => RichText.open(link)
            HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }
}
