import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// A teacher row of the search results and the favourites: photo, name, level
// and the follow button, which follows the server's answer; the rest of the
// row opens the teacher's profile.
AbstractButton {
    id: card
    // The roles the row shows (TeacherResultRow hands them over).
    property double teacherId: 0
    property string firstName: ""
    property string lastName: ""
    property string photo: ""
    property var secondCategoryName: null
    property bool isFollowing: false
    property bool fromFav: false
    // The profile page's previous page label.
    property string title: ""
    readonly property bool following: boxState.following

    TeacherBoxState {
        id: boxState
        teacherId: card.teacherId
        firstName: card.firstName
        lastName: card.lastName
        isFollowing: card.isFollowing
        fromFav: card.fromFav
        title: card.title
    }
    Component.onCompleted: boxState.start()

    height: 84
    text: boxState.fullName
    Accessible.name: text
    Accessible.onPressAction: boxState.open()
    padding: 0
    onClicked: boxState.open()
    background: Rectangle {
        radius: 12
        color: Theme.background
        border.color: Theme.cardBorder
    }
    contentItem: Item {}

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        spacing: 14
        AppImage {
            width: 56
            height: 56
            radius: 500
            source: card.photo
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Label { anchors.left: parent.left; text: boxState.fullName.trim(); color: Theme.textDark; font.pixelSize: 16; font.weight: Font.Bold }
            Label { anchors.left: parent.left; text: Translation.name(card.secondCategoryName); color: Theme.muted; font.pixelSize: 13 }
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
        onClicked: boxState.follow()
    }
}
