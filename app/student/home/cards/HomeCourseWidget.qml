import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home
import Pexa.Student.Catalogue
import Pexa.Student.Course

// One course as a card of the home feed, the favourites, the see-all list or
// a teacher's profile: picture, lock, heart, cart, teacher, name and price.
// It shows the roles of its row (CourseRow hands them over); its taps hand the
// controller the row's record, read from `rows` when tapped.
Rectangle {
    id: card
    objectName: "homeCourseWidget"
    readonly property real w: AppShell.width
    // The list model the card's row is in, and the row.
    property var rows: null
    property int row: -1
    property var name: null
    property var secondCategoryName: null
    property var media: null
    property string teacherFirstName: ""
    property string teacherLastName: ""
    property string teacherImage: ""
    property bool isFavorite: false
    property bool inCart: false
    // The card roles (student/catalogue/CardRoles.h).
    property bool closed: false
    property bool showsCart: false
    property int chip: CourseCardRules.Hidden
    property string shownPrice: ""
    property bool homeDiscount: false
    property bool listDiscount: false
    property string oldPrice: ""
    property string discountText: ""
    property bool fromHome: false
    property bool fromFav: false
    property bool fromseeAll: false
    property bool fromTeach: false
    // Asks the list that holds the card to rebuild.
    signal changed()

    // A list that reuses its cards gave this one another course.
    function reused() {
        heart.follow()
    }

    readonly property HomeController home: Registry.find("HomeController") as HomeController
    // The same controller as a plain object, for its signals.
    readonly property QtObject homeEvents: Registry.find("HomeController")
    readonly property string courseName: Translation.name(name)
    readonly property string categoryName: Translation.name(secondCategoryName)
    readonly property string picture: media && media.length > 0 ? media[0].url || "" : ""
    readonly property string firstName: teacherFirstName
    readonly property string lastName: teacherLastName
    readonly property real pad: w / 160

    // The row's record as the list holds it now.
    function record() {
        return rows && row >= 0 ? rows.get(row) : ({})
    }

    width: fromHome ? w / 3.97 : w / 2.97
    height: column.implicitHeight + 2 * pad
    radius: 20
    color: Theme.background
    border.color: Theme.catalogueCardBorder
    border.width: 1

    Connections {
        target: card.homeEvents
        function onFavoriteFinished(id: real, kind: string, accepted: bool) {
            if (kind !== "course" || id !== card.record().id)
                return
            if (accepted)
                heart.play()
            card.changed()
        }
        function onCartFinished(id: real, type: int, accepted: bool) {
            if (type === 1 && accepted && id === card.record().id)
                card.changed()
        }
    }

    ColumnLayout {
        id: column
        x: card.pad
        y: card.pad
        width: card.width - 2 * card.pad
        spacing: card.pad

        Item {
            id: imageArea
            Layout.fillWidth: true
            // Off the home feed the picture keeps its shape at any card width (w / 5 at w / 2.97).
            Layout.preferredHeight: card.fromHome ? card.w / 7.1 : card.width * 2.97 / 5

            AppImage {
                anchors.fill: parent
                source: card.picture
                radius: 15
            }
            Tappable {
                objectName: "openCourse"
                anchors.fill: parent
                text: card.courseName
                Accessible.name: text
                padding: 0
                background: null
                contentItem: Item {}
                onClicked: card.home?.openCourse(card.record(), card.fromHome, card.fromFav, card.fromseeAll)
            }
            AppIcon {
                objectName: "lockMark"
                visible: card.closed
                anchors.centerIn: parent
                width: card.w / 28
                height: width
                asset: "assets/images/lockIcon.svg"
                vector: true
            }
            Column {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: card.w / 240
                spacing: card.w / 240
                WidgetButton {
                    objectName: "favoriteButton"
                    fromHome: card.fromHome
                    HeartButton {
                        id: heart
                        objectName: "favoriteHeart"
                        anchors.centerIn: parent
                        plate: parent.width * 0.8
                        width: parent.width
                        height: parent.height
                        favorite: card.isFavorite
                        background: null
                        onClicked: {
                            if (card.closed)
                                return
                            if (Constans.token === "") {
                                Router.toNamed(RouteNames.login)
                                return
                            }
                            card.home?.toggleFavorite(card.record().id, "course", card.isFavorite ? 0 : 1)
                        }
                    }
                }
                WidgetButton {
                    objectName: "cartButton"
                    visible: card.showsCart
                    fromHome: card.fromHome
                    // Says which course: a row holds many cards.
                    text: card.courseName !== "" ? Translation.t(card.inCart ? "Remove %1 from cart" : "Add %1 to cart").arg(card.courseName)
                                         : Translation.t(card.inCart ? "remove" : "Add To Cart")
                    asset: card.inCart ? "assets/images/subcourse_cart_fill.svg" : "assets/images/cart_icon.svg"
                    onClicked: card.home?.courseCartTap(card.record(), { fromhome: card.fromHome, fromFav: card.fromFav,
                                                                       fromseeAll: card.fromseeAll, fromTeach: card.fromTeach })
                }
            }
            Rectangle {
                objectName: "teacherChip"
                visible: card.teacherImage !== ""
                readonly property bool fixed: CourseCardRules.teacherChipFixed(card.firstName, card.lastName)
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 8
                width: fixed ? card.w / 9.4 : Math.min(teacherName.implicitWidth + card.w / 80, imageArea.width - 16)
                height: teacherName.implicitHeight + card.w / 320
                radius: 20
                color: Theme.frosted
                Label {
                    id: teacherName
                    anchors.centerIn: parent
                    width: parent.width - card.w / 80
                    text: card.firstName + " " + card.lastName
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    LayoutMirroring.enabled: Constans.isNameArabic(card.firstName)
                    font.pixelSize: card.w / 130
                    font.family: AppShell.fontFor(card.firstName)
                    color: Theme.textDark
                }
            }
        }

        Label {
            objectName: "courseName"
            Layout.fillWidth: true
            text: card.courseName
            elide: Text.ElideRight
            maximumLineCount: 1
            font.weight: Font.Bold
            font.pixelSize: card.w / 100
            font.family: AppShell.fontFor(card.courseName)
            color: Theme.text
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: card.w / 320
            CategoryLine {
                visible: !card.fromHome
                name: card.categoryName
                maxWidth: card.width / 3
            }
            DiscountLine {
                objectName: "homeDiscount"
                visible: card.fromHome && card.homeDiscount
                oldPrice: card.oldPrice + " " + Translation.t("KD")
                percent: card.discountText
            }
            Item { Layout.fillWidth: true }
            DiscountLine {
                objectName: "listDiscount"
                visible: !card.fromHome && card.listDiscount
                oldPrice: card.oldPrice + " " + Translation.t("KD")
                percent: card.discountText
            }
            PriceChip {
                objectName: "priceChip"
                kind: card.chip
                price: card.shownPrice
            }
        }
    }
}
