import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// A lecture row: name, duration and notes, its heart and its cart button.
Rectangle {
    id: card
    property var lecture: ({})
    property bool fromFav: false
    property bool tappable: true
    property bool isService: false
    property int subCourseIndex: -1
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property string lang: Constans.getLanguage()
    readonly property string title: (lecture.name || {})[lang] || ""
    readonly property bool inCart: lecture.in_cart === 1
    signal changed()

    height: 76
    radius: 12
    color: Theme.background
    border.color: Theme.cardBorder

    AbstractButton {
        objectName: "openLecture"
        anchors.fill: parent
        enabled: card.tappable
        text: card.title
        Accessible.name: text
        onClicked: {
            if (card.fromFav) {
                Constans.fromFav = true
                Constans.fromSearchPage = false
                Constans.fromSubscription = false
                Constans.fromHome = false
            }
            Constans.currentCourseId = card.lecture.course_id
            Constans.currentSubCourseId = card.lecture.sub_course_id || 0
            Constans.currentLectureId = card.lecture.id
            Router.toNamed(RouteNames.courseDetails, { id: card.lecture.course_id,
                                                       subCourseId: card.lecture.sub_course_id || -1,
                                                       lectureId: card.lecture.id })
        }
    }
    Column {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Label { text: card.title; color: Theme.textDark; font.pixelSize: 16; font.weight: Font.Bold }
        Label { text: card.lecture.duration || ""; color: Theme.muted; font.pixelSize: 13 }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        IconButton {
            objectName: "lectureHeart"
            anchors.verticalCenter: parent.verticalCenter
            text: Translation.t("Favorites")
            width: 26
            height: 26
            asset: "assets/images/stars.svg"
            vector: true
            tint: Theme.primary
            onClicked: {
                if (Constans.token === "") {
                    Router.toNamed(RouteNames.login)
                    return
                }
                card.home?.toggleFavorite(card.lecture.id, "lecture", 0)
                card.changed()
            }
        }
        AppButton {
            objectName: "lectureCart"
            visible: card.lecture.is_purchased !== 1
            width: 120
            height: 36
            label: Translation.t(card.inCart ? "remove" : "Add To Cart")
            labelSize: 14
            backgroundColor: card.inCart ? Theme.softButton : Theme.brand
            labelColor: card.inCart ? Theme.text : Theme.textOnPrimary
            onClicked: {
                const options = { fromFav: card.fromFav, fromCourse: false, isService: card.isService,
                                  subCourseId: card.subCourseIndex }
                if (card.inCart)
                    card.home?.removeCartItem(card.lecture.id, 3, options)
                else
                    card.home?.addToCart(card.lecture.id, 3, card.title, options)
                card.changed()
            }
        }
    }
}
