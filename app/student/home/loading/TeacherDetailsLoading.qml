pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home

// The teacher profile while it loads: photo, name block, counts, bio lines,
// three experience rows and the course boxes.
Rectangle {
    id: view
    objectName: "teacherDetailsLoadingView"
    readonly property real w: AppShell.width
    readonly property bool large: Constans.isLargeWidth(w)
    color: Theme.pageGround

    Flickable {
        anchors.fill: parent
        anchors.margins: view.w / 64
        contentHeight: panel.height
        clip: true
        interactive: false
        Rectangle {
            id: panel
            width: parent.width
            height: body.implicitHeight + view.w / 32
            radius: 12
            color: Theme.background
            ColumnLayout {
                id: body
                x: view.w / 64
                y: view.w / 64
                width: parent.width - 2 * x
                spacing: view.w / 100
                RowLayout {
                    Layout.fillWidth: true
                    spacing: view.w / 64
                    Rectangle {
                        Layout.preferredWidth: view.w / 9.97 + 6
                        Layout.preferredHeight: Layout.preferredWidth
                        radius: width / 2
                        color: Theme.background
                        AppLoading {
                            objectName: "photoBox"
                            anchors.fill: parent
                            anchors.margins: 3
                            radius: width / 2
                        }
                    }
                    Item {
                        id: headerSlot
                        objectName: "loadingHeaderNameBlock"
                        visible: view.large
                        Layout.preferredWidth: visible ? nameBlock.implicitWidth : 0
                        Layout.preferredHeight: visible ? nameBlock.implicitHeight : 0
                    }
                    Item { Layout.fillWidth: true }
                    Repeater {
                        model: ["Courses", "Followers"]
                        delegate: Column {
                            id: counter
                            required property string modelData
                            spacing: view.w / 200
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: Translation.t(counter.modelData)
                                color: Theme.textDark
                                font.pixelSize: view.large ? view.w / 90 : view.w / 30
                            }
                            AppLoading {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: view.w / 20
                                height: view.w / 30
                                radius: 10
                            }
                        }
                    }
                }
                Item {
                    id: belowSlot
                    objectName: "loadingBelowNameBlock"
                    visible: !view.large
                    Layout.preferredWidth: visible ? nameBlock.implicitWidth : 0
                    Layout.preferredHeight: visible ? nameBlock.implicitHeight : 0
                }
                MyDivider { Layout.fillWidth: true }
                Label {
                    text: "Bio :"
                    color: Theme.hint
                    font.pixelSize: view.large ? view.w / 95 : view.w / 30
                }
                Repeater {
                    model: 3
                    delegate: AppLoading {
                        required property int index
                        Layout.preferredWidth: index === 2 && view.large ? body.width / 2 : body.width
                        Layout.preferredHeight: view.w / 80
                        radius: 6
                    }
                }
                Repeater {
                    model: 3
                    delegate: RowLayout {
                        spacing: view.w / 160
                        AppLoading { Layout.preferredWidth: view.w / 36; Layout.preferredHeight: view.w / 36; radius: 6 }
                        ColumnLayout {
                            spacing: view.w / 320
                            AppLoading { Layout.preferredWidth: view.w / 8; Layout.preferredHeight: view.w / 90; radius: 6 }
                            AppLoading { Layout.preferredWidth: view.w / 16; Layout.preferredHeight: view.w / 110; radius: 6 }
                        }
                    }
                }
                MyDivider { Layout.fillWidth: true }
                Label {
                    text: "Courses"
                    font.weight: Font.Bold
                    color: Theme.textDark
                    font.pixelSize: view.large ? view.w / 85 : view.w / 28
                }
                Flow {
                    objectName: "courseBoxes"
                    visible: view.large
                    Layout.fillWidth: true
                    spacing: view.w / 80
                    Repeater {
                        model: 3
                        delegate: AppLoading { width: view.w / 2.84; height: view.w / 3.71; radius: 20 }
                    }
                }
                SeeAllCoursesLoading {
                    visible: !view.large
                    Layout.alignment: Qt.AlignHCenter
                    count: 3
                }
            }
        }
    }

    Column {
        id: nameBlock
        parent: view.large ? headerSlot : belowSlot
        spacing: view.w / 160
        AppLoading { width: view.w / 4; height: view.w / 50; radius: 6 }
        AppLoading { width: view.w / 4; height: view.w / 50; radius: 6 }
        AppLoading { width: view.w / 7; height: view.w / 30; radius: 10 }
    }
}
