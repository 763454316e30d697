import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home
import Pexa.Student.Catalogue

// One limited-time package as a card of the home feed or the see-all list:
// picture with its countdown and cart button, name, price and offer badge.
// It shows the roles of its row (PackageRow hands them over); its taps hand the
// controller the row's record, read from `rows` when tapped.
// Like the course card: a few items placed by anchors (no layouts), and a part
// that does not show loads nothing.
Item {
    id: card
    objectName: "homePackageWidget"
    readonly property real w: AppShell.width
    // The list model the card's row is in, and the row.
    property var rows: null
    property int row: -1
    property var name: null
    property var secondCategoryName: null
    property string image: ""
    property bool inCart: false
    // The card roles (student/catalogue/CardRoles.h).
    property bool showsCart: false
    property int chip: CourseCardRules.Price
    property string shownPrice: ""
    property bool homeDiscount: false
    property bool listDiscount: false
    property string oldPrice: ""
    property string discountText: ""
    property bool showsBadge: false
    property bool fromHome: false
    // The list's countdown for this package, -1 before it started.
    property int remainingSeconds: -1
    signal changed()

    readonly property HomeController home: Registry.find("HomeController") as HomeController
    // The same controller as a plain object, for its signals.
    readonly property QtObject homeEvents: Registry.find("HomeController")
    readonly property string packageName: Translation.name(name)
    readonly property string categoryName: fromHome ? "" : Translation.name(secondCategoryName)

    // The row's record as the list holds it now.
    function record() {
        return rows && row >= 0 ? rows.get(row) : ({})
    }
    readonly property real pad: w / 160
    readonly property real spacing: w / 320
    // The discount and the chip read left to right: they are placed by the reading direction.
    readonly property bool rtl: LayoutMirroring.enabled
    readonly property bool discountShown: fromHome ? homeDiscount : listDiscount
    // Rows of the frame in whole pixels (as a layout snaps them): the picture,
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

    width: fromHome ? w / 3.97 : w / 2.97
    height: frame.height + 7

    Connections {
        target: card.homeEvents
        function onCartFinished(id: real, type: int, accepted: bool) {
            if (type === 0 && accepted && id === card.record().id)
                card.changed()
        }
    }

    Rectangle {
        id: frame
        y: 7
        width: card.width
        height: card.lineY + card.lineHeight + card.pad
        radius: 20
        color: Theme.background
        border.color: Theme.catalogueCardBorder
        border.width: 1

        AppImage {
            id: picture
            x: card.pad
            y: card.pad
            width: Math.ceil(card.width - 2 * card.pad)
            // Off the home feed the picture keeps its shape at any card width (w / 5 at w / 2.97).
            height: card.pictureHeight
            source: card.image
            radius: 15

            Tappable {
                objectName: "openPackage"
                anchors.fill: parent
                text: card.packageName
                onClicked: card.home?.openDetails(card.record())
            }
            CartSquare {
                objectName: "packageCart"
                shows: card.showsCart
                name: card.packageName
                inCart: card.inCart
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: card.w / 240
                width: card.fromHome ? card.w / 29 : card.w / 24.6
                height: width
                side: card.fromHome ? card.w / 53.3 : card.w / 45.7
                onTapped: card.home?.packageCartTap(card.record(), false)
            }
            PackageDurationWidget {
                visible: card.showsBadge
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                duration: Math.max(0, card.remainingSeconds)
                fromHome: card.fromHome
            }
        }

        Label {
            id: nameText
            objectName: "packageName"
            x: card.pad
            y: card.nameY
            width: card.width - 2 * card.pad
            text: card.packageName
            elide: Text.ElideRight
            maximumLineCount: 1
            font.weight: Font.Bold
            font.pixelSize: card.w / 100
            font.family: AppShell.fontFor(card.packageName)
            color: Theme.text
        }

        // The second-level name with the university icon, on the reading side (not on the home feed).
        AssetImage {
            id: categoryIcon
            visible: !card.fromHome
            anchors.left: parent.left
            anchors.leftMargin: card.pad
            y: card.onLine(card.categoryHeight) + (card.categoryHeight - height) / 2
            width: card.w / 110
            height: width
            vector: true
            asset: card.fromHome ? "" : "assets/images/fa-solid_university.svg"
        }
        Label {
            id: categoryText
            visible: !card.fromHome
            anchors.left: categoryIcon.right
            anchors.leftMargin: card.w / 400
            y: card.onLine(card.categoryHeight)
            // The name gives way to the prices in a narrow card (icon, spacings and the price part left).
            width: Math.min(implicitWidth, Math.max(0, Math.min(card.width / 3, frame.width - 2 * card.pad - card.w / 110 - card.w / 400
                                                                - 3 * card.spacing - priceChip.implicitWidth
                                                                - (discount.visible ? discount.implicitWidth : 0))))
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
            anchors.left: card.fromHome ? (card.rtl ? undefined : frame.left) : (card.rtl ? priceChip.right : undefined)
            anchors.right: card.fromHome ? (card.rtl ? frame.right : undefined) : (card.rtl ? undefined : priceChip.left)
            anchors.leftMargin: card.fromHome ? card.pad : card.spacing
            anchors.rightMargin: card.fromHome ? card.pad : card.spacing
            oldPrice: card.discountShown ? card.oldPrice + " " + Translation.t("KD") : ""
            percent: card.discountShown ? card.discountText : ""
        }
        PriceChip {
            id: priceChip
            objectName: "priceChip"
            y: card.onLine(height)
            anchors.left: card.rtl ? frame.left : undefined
            anchors.right: card.rtl ? undefined : frame.right
            anchors.leftMargin: card.pad
            anchors.rightMargin: card.pad
            kind: card.chip
            price: card.shownPrice
        }
    }

    AssetImage {
        objectName: "offerBadge"
        // On the leading corner: right to left the cart button takes the left one.
        x: card.rtl ? card.width - width + 7 : -7
        y: 0
        width: Constans.isLargeWidth(card.w) ? card.w / 28 : card.w / 24
        height: width
        vector: true
        asset: Constans.isLargeWidth(card.w) ? "assets/images/ipad_special_offer.svg"
             : card.fromHome ? "assets/images/special_offer.svg" : "assets/images/offer_image.svg"
    }
}
