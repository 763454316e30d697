import QtQuick
import QtQuick.Controls
import Pexa

// One teacher of the home feed: picture and name; the follow mark starts from
// `is_following`. Following and the profile page come with the teacher box's own work.
AbstractButton {
    id: box
    property var data: ({})
    property int count: 0
    property bool following: false
    readonly property real w: Window.width > 0 ? Window.width : 1280
    readonly property string teacherName: (box.data.first_name || "") + " " + (box.data.last_name || "")
    Component.onCompleted: following = box.data.is_following === 1
    width: w / 10.5
    height: w / 8
    text: teacherName
    Accessible.name: text
    padding: 0
    background: Rectangle {
        radius: 12
        color: Theme.background
        border.color: Theme.cardBorder
    }
    contentItem: Column {
        topPadding: box.w / 160
        spacing: box.w / 240
        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: box.width * 0.62
            height: width
            radius: 500
            source: box.data.image || ""
        }
        Label {
            width: box.width - box.w / 100
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: box.teacherName
            font.pixelSize: box.w / 115
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Label {
            width: box.width - box.w / 100
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: box.data.second_category_name ? (AppShell.language === "en" ? box.data.second_category_name.en || "" : box.data.second_category_name.ar || "") : ""
            color: Theme.hint
            font.pixelSize: box.w / 135
            elide: Text.ElideRight
        }
    }
}
