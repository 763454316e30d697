import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home
import Pexa.Student.Catalogue
import Pexa.Student.Course

// One course as a card of the home feed, the favourites, the see-all list or
// a teacher's profile: picture, lock, heart, cart, teacher, name and price.
// It shows the roles of its row (CourseRow hands them over); its taps hand the
// controller the row's record, read from `rows` when tapped.
// Lists hold many cards: each is a few items placed by anchors (no layouts),
// and a part that does not show loads nothing.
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
    readonly property string categoryName: fromHome ? "" : Translation.name(secondCategoryName)
    readonly property string picture: media && media.length > 0 ? media[0].url || "" : ""
    readonly property string firstName: teacherFirstName
    readonly property string lastName: teacherLastName
    readonly property real pad: w / 160
    // The frosted squares and what sits in them.
    readonly property real frame: fromHome ? w / 29 : w / 24.6
    readonly property real side: fromHome ? w / 53.3 : w / 45.7
    readonly property real gap: w / 240
    // The discount and the chip read left to right: they are placed by the reading direction.
    readonly property bool rtl: LayoutMirroring.enabled
    readonly property bool discountShown: fromHome ? homeDiscount : listDiscount
    // Rows of the card in whole pixels (as a layout snaps them): the picture,
    // the name, and the price line, as tall as its tallest shown part, each
    // part centred on it.
    readonly property real pictureHeight: Math.ceil(fromHome ? w / 7.1 : width * 2.97 / 5)
    readonly property real nameY: pad + pictureHeight + pad
    readonly property real lineY: nameY + Math.ceil(nameText.implicitHeight) + pad
    readonly property real categoryHeight: Math.max(categoryIcon.height, categoryText.implicitHeight)
    readonly property real lineHeight: Math.ceil(Math.max(priceChip.implicitHeight, fromHome ? 0 : categoryHeight,
                                                          discountShown ? discount.implicitHeight : 0))
    function onLine(h: real): real {
        return lineY + Math.round((lineHeight - Math.ceil(h)) / 2)
    }

    // The row's record as the list holds it now.
    function record() {
        return rows && row >= 0 ? rows.get(row) : ({})
    }

    width: fromHome ? w / 3.97 : w / 2.97
    height: lineY + lineHeight + pad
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

    AppImage {
        id: picture
        x: card.pad
        y: card.pad
        width: Math.ceil(card.width - 2 * card.pad)
        // Off the home feed the picture keeps its shape at any card width (w / 5 at w / 2.97).
        height: card.pictureHeight
        source: card.picture
        radius: 15

        Tappable {
            objectName: "openCourse"
            anchors.fill: parent
            text: card.courseName
            onClicked: card.home?.openCourse(card.record(), card.fromHome, card.fromFav, card.fromseeAll)
        }
        Image {
            objectName: "lockMark"
            visible: card.closed
            anchors.centerIn: parent
            width: card.w / 28
            height: width
            fillMode: Image.PreserveAspectFit
            sourceSize.width: Math.max(1, width * 2)
            sourceSize.height: Math.max(1, height * 2)
            source: card.closed ? "qrc:/assets/images/lockIcon.svg" : ""
        }
        Rectangle {
            id: heartFrame
            objectName: "favoriteButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: card.gap
            width: card.frame
            height: width
            radius: 10
            color: Theme.frosted
            HeartButton {
                id: heart
                objectName: "favoriteHeart"
                anchors.centerIn: parent
                plate: card.side * 0.8
                width: card.side
                height: card.side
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
        CartSquare {
            objectName: "cartButton"
            shows: card.showsCart
            name: card.courseName
            inCart: card.inCart
            anchors.top: heartFrame.bottom
            anchors.topMargin: card.gap
            anchors.right: parent.right
            anchors.rightMargin: card.gap
            width: card.frame
            height: width
            side: card.side
            onTapped: card.home?.courseCartTap(card.record(), { fromhome: card.fromHome, fromFav: card.fromFav,
                                                              fromseeAll: card.fromseeAll, fromTeach: card.fromTeach })
        }
        Rectangle {
            objectName: "teacherChip"
            readonly property bool fixed: CourseCardRules.teacherChipFixed(card.firstName, card.lastName)
            visible: card.teacherImage !== ""
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 8
            width: fixed ? card.w / 9.4 : Math.min(teacherName.implicitWidth + card.w / 80, picture.width - 16)
            height: teacherName.implicitHeight + card.w / 320
            radius: 20
            color: Theme.frosted
            Label {
                id: teacherName
                anchors.centerIn: parent
                width: parent.width - card.w / 80
                text: card.teacherImage !== "" ? card.firstName + " " + card.lastName : ""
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
        id: nameText
        objectName: "courseName"
        x: card.pad
        y: card.nameY
        width: card.width - 2 * card.pad
        text: card.courseName
        elide: Text.ElideRight
        maximumLineCount: 1
        font.weight: Font.Bold
        font.pixelSize: card.w / 100
        font.family: AppShell.fontFor(card.courseName)
        color: Theme.text
    }

    // The second-level name with the university icon, on the reading side (not on the home feed).
    Image {
        id: categoryIcon
        visible: !card.fromHome
        anchors.left: parent.left
        anchors.leftMargin: card.pad
        y: card.onLine(card.categoryHeight) + (card.categoryHeight - height) / 2
        width: card.w / 110
        height: width
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.max(1, width * 2)
        sourceSize.height: Math.max(1, height * 2)
        source: card.fromHome ? "" : "qrc:/assets/images/fa-solid_university.svg"
    }
    Label {
        id: categoryText
        visible: !card.fromHome
        anchors.left: categoryIcon.right
        anchors.leftMargin: card.w / 400
        y: card.onLine(card.categoryHeight)
        width: Math.min(implicitWidth, card.width / 3)
        text: card.categoryName
        color: Theme.categoryLine
        elide: Text.ElideRight
        font.pixelSize: card.w / 125
        font.family: AppShell.fontFor(card.categoryName)
    }

    // On the feed the discount starts the line; elsewhere it stands before the chip.
    DiscountLine {
        id: discount
        objectName: card.fromHome ? "homeDiscount" : "listDiscount"
        visible: card.discountShown
        y: card.onLine(implicitHeight)
        anchors.left: card.fromHome ? (card.rtl ? undefined : card.left) : (card.rtl ? priceChip.right : undefined)
        anchors.right: card.fromHome ? (card.rtl ? card.right : undefined) : (card.rtl ? undefined : priceChip.left)
        anchors.leftMargin: card.fromHome ? card.pad : card.w / 320
        anchors.rightMargin: card.fromHome ? card.pad : card.w / 320
        oldPrice: card.discountShown ? card.oldPrice + " " + Translation.t("KD") : ""
        percent: card.discountShown ? card.discountText : ""
    }
    PriceChip {
        id: priceChip
        objectName: "priceChip"
        y: card.onLine(height)
        anchors.left: card.rtl ? card.left : undefined
        anchors.right: card.rtl ? undefined : card.right
        anchors.leftMargin: card.pad
        anchors.rightMargin: card.pad
        kind: card.chip
        price: card.shownPrice
    }
}
