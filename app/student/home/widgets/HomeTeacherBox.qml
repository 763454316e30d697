import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// One teacher of the home feed or of the see-all list: photo, name, level and
// the follow button; the rest of the box opens the teacher's profile.
Tappable {
    id: box
    objectName: "homeTeacherBox"
    property real teacherId: 0
    property string firstName: ""
    property string lastName: ""
    property string photo: ""
    property var secondCategoryName: null
    property bool isFollowing: false
    // The number of teachers in the row.
    property int count: 0
    property bool fromHome: false
    // The see-all list's title, the profile's previous page label.
    property string title: ""
    readonly property bool following: boxState.following
    readonly property real w: AppShell.width
    readonly property real pad: w / 160
    readonly property string categoryName: Translation.name(box.secondCategoryName)
    // The profile page was closed.
    signal changed()

    TeacherBoxState {
        id: boxState
        teacherId: box.teacherId
        firstName: box.firstName
        lastName: box.lastName
        isFollowing: box.isFollowing
        fromHome: box.fromHome
        title: box.title
        onProfileClosed: box.changed()
    }
    Component.onCompleted: boxState.start()

    width: w / 8
    height: column.implicitHeight + 2 * pad
    text: boxState.fullName
    Accessible.name: text
    padding: 0
    onClicked: boxState.open()
    background: Rectangle {
        radius: 20
        color: Theme.background
        border.color: Theme.catalogueCardBorder
        border.width: 1
    }
    contentItem: Item {}

    Column {
        id: column
        x: box.pad
        y: box.pad
        width: box.width - 2 * box.pad
        spacing: box.w / 240
        AppImage {
            width: parent.width
            height: box.w / 6.7
            radius: box.fromHome ? 15 : 20
            source: box.photo
        }
        Label {
            objectName: "teacherBoxName"
            // An Arabic first name reads right to left whatever the language.
            readonly property bool arabic: Constans.isNameArabic(box.firstName)
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: (arabic ? "\u200F" : "") + boxState.fullName
            font.pixelSize: box.w / 115
            font.weight: Font.Bold
            font.family: arabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily
            color: Theme.text
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        CategoryLine {
            anchors.horizontalCenter: parent.horizontalCenter
            name: box.categoryName
            maxWidth: parent.width - box.w / 90
        }
        AppButton {
            objectName: "teacherBoxFollow"
            anchors.horizontalCenter: parent.horizontalCenter
            width: box.w / 9
            height: box.w / 38.7
            label: Translation.t(boxState.following ? "UnFollow" : "Follow")
            labelSize: box.w / 110
            radius: 8
            backgroundColor: boxState.following ? Theme.pageGround : Theme.brand
            borderColor: boxState.following ? Theme.pageGround : Theme.brand
            labelColor: boxState.following ? Theme.text : Theme.textOnPrimary
            onClicked: boxState.follow()
        }
    }
}
