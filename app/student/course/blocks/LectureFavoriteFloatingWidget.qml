import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The open lecture's favourite button on the course page: a white circle
// holding the heart. A visitor is sent to sign in.
Rectangle {
    id: button
    objectName: "lectureFavorite"
    readonly property real w: AppShell.width
    // The page's mark: the open lecture is a favourite.
    property bool isFavorite: false
    signal changed()

    PriceBar {
        id: bar
        isLecture: true
        itemType: "lecture"
        isFavorite: button.isFavorite
        onIsFavoriteChanged: button.isFavorite = isFavorite
        onHeartToggled: heart.play()
        onRefresh: button.changed()
    }

    width: w / 20
    height: width
    radius: width / 2
    color: Theme.background
    border.color: Theme.blockHeartShadow
    border.width: 1

    HeartButton {
        id: heart
        objectName: "lectureHeart"
        anchors.centerIn: parent
        plate: button.w / 40
        favorite: button.isFavorite
        background: null
        onClicked: bar.tapHeart()
    }
}
