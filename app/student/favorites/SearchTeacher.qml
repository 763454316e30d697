import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// A teacher row: photo, name, level and the follow button.
Rectangle {
    id: card
    property var teacher: ({})
    property bool fromFav: false
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property string fullName: [teacher.first_name || "", teacher.last_name || ""].join(" ").trim()
    readonly property bool following: teacher.is_following === 1 || fromFav

    height: 84
    radius: 12
    color: Theme.background
    border.color: Theme.cardBorder

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        spacing: 14
        AppImage {
            width: 56
            height: 56
            radius: 500
            source: card.teacher.image || ""
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Label { text: card.fullName; color: Theme.textDark; font.pixelSize: 16; font.weight: Font.Bold }
            Label { text: Translation.name(card.teacher.second_category_name); color: Theme.muted; font.pixelSize: 13 }
        }
    }
    AppButton {
        objectName: "followButton"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 120
        height: 38
        label: Translation.t(card.following ? "UnFollow" : "Follow")
        labelSize: 14
        backgroundColor: card.following ? Theme.softButton : Theme.brand
        labelColor: card.following ? Theme.text : Theme.textOnPrimary
        onClicked: {
            if (Constans.token === "") {
                Router.toNamed(RouteNames.login)
                return
            }
            card.home?.toggleFollow(card.teacher.id, card.fromFav)
        }
    }
}
