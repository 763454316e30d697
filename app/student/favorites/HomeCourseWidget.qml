import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// A course card: name, teacher, price, its heart and its cart button.
Rectangle {
    id: card
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property var course: ({})
    property bool isLocked: false
    property bool isBlocked: false
    property bool fromFav: false
    property bool fromHome: false
    property bool fromTeach: false
    property bool fromseeAll: false
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property string lang: Constans.getLanguage()
    readonly property string title: (course.name || {})[lang] || ""
    readonly property bool inCart: course.in_cart === 1
    signal changed()

    width: 260
    height: 200
    radius: 12
    color: Theme.background
    border.color: Theme.cardBorder

    AbstractButton {
        objectName: "openCourse"
        anchors.fill: parent
        text: card.title
        Accessible.name: text
        onClicked: {
            if (card.isLocked || card.isBlocked)
                return
            Constans.fromFav = card.fromFav
            Constans.fromHome = card.fromHome
            Constans.currentCourseId = card.course.id
            Router.toNamed(RouteNames.courseDetails, { id: card.course.id })
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 6
        Row {
            spacing: 6
            AppIcon {
                visible: card.isLocked || card.isBlocked
                width: 18; height: 18
                asset: "assets/images/invisible_course.svg"
                vector: true
            }
            Label {
                width: card.width - 90
                text: card.title
                color: Theme.textDark
                font.pixelSize: 16
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }
        Label {
            text: [card.course.teacher_first_name || "", card.course.teacher_last_name || ""].join(" ").trim()
            color: Theme.hint
            font.pixelSize: 14
        }
        Label {
            text: (card.course.second_category_name || {})[card.lang] || ""
            color: Theme.muted
            font.pixelSize: 13
        }
        Label {
            text: card.course.price_after_discount || card.course.price || ""
            color: Theme.brand
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
    }

    IconButton {
        objectName: "favoriteHeart"
        text: Translation.t("Favorites")
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10
        width: 26
        height: 26
        asset: "assets/images/stars.svg"
        vector: true
        tint: card.course.is_favorite === 1 ? Theme.primary : Theme.icon
        onClicked: {
            if (Constans.token === "") {
                Router.toNamed(RouteNames.login)
                return
            }
            card.home?.toggleFavorite(card.course.id, "course", 0)
            card.changed()
        }
    }

    AppButton {
        objectName: "courseCart"
        visible: card.course.is_purchased !== 1
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        height: 38
        label: Translation.t(card.inCart ? "remove" : "Add To Cart")
        labelSize: 14
        backgroundColor: card.inCart ? Theme.softButton : Theme.brand
        labelColor: card.inCart ? Theme.text : Theme.textOnPrimary
        onClicked: {
            const origin = { fromhome: card.fromHome, fromFav: card.fromFav, fromTeach: card.fromTeach,
                             fromseeAll: card.fromseeAll }
            if (card.inCart)
                card.home?.removeCartItem(card.course.id, 1, origin)
            else
                card.home?.addToCart(card.course.id, 1, card.title, origin)
            card.changed()
        }
    }
}
