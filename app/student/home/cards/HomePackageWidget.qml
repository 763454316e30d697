import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home
import Pexa.Student.Catalogue

// One limited-time package as a card of the home feed or the see-all list:
// picture with its countdown and cart button, name, price and offer badge.
// It shows the roles of its row (PackageRow hands them over); its taps hand the
// controller the row's record, read from `rows` when tapped.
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
    readonly property string categoryName: Translation.name(secondCategoryName)

    // The row's record as the list holds it now.
    function record() {
        return rows && row >= 0 ? rows.get(row) : ({})
    }
    readonly property real pad: w / 160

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
        height: column.implicitHeight + 2 * card.pad
        radius: 20
        color: Theme.background
        border.color: Theme.catalogueCardBorder
        border.width: 1

        ColumnLayout {
            id: column
            x: card.pad
            y: card.pad
            width: frame.width - 2 * card.pad
            spacing: card.pad
            Item {
                Layout.fillWidth: true
                // Off the home feed the picture keeps its shape at any card width (w / 5 at w / 2.97).
                Layout.preferredHeight: card.fromHome ? card.w / 7.1 : card.width * 2.97 / 5
                AppImage {
                    anchors.fill: parent
                    source: card.image
                    radius: 15
                }
                Tappable {
                    objectName: "openPackage"
                    anchors.fill: parent
                    text: card.packageName
                    Accessible.name: text
                    padding: 0
                    background: null
                    contentItem: Item {}
                    onClicked: card.home?.openDetails(card.record())
                }
                WidgetButton {
                    objectName: "packageCart"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: card.w / 240
                    visible: card.showsCart
                    fromHome: card.fromHome
                    // Says which package: a row holds many cards.
                    text: card.packageName !== "" ? Translation.t(card.inCart ? "Remove %1 from cart" : "Add %1 to cart").arg(card.packageName)
                                         : Translation.t(card.inCart ? "remove" : "Add To Cart")
                    asset: card.inCart ? "assets/images/subcourse_cart_fill.svg" : "assets/images/cart_icon.svg"
                    onClicked: card.home?.packageCartTap(card.record(), false)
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
                objectName: "packageName"
                Layout.fillWidth: true
                text: card.packageName
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: Font.Bold
                font.pixelSize: card.w / 100
                font.family: AppShell.fontFor(card.packageName)
                color: Theme.text
            }
            RowLayout {
                id: priceLine
                Layout.fillWidth: true
                spacing: card.w / 320
                DiscountLine {
                    objectName: "homeDiscount"
                    visible: card.fromHome && card.homeDiscount
                    oldPrice: card.oldPrice + " " + Translation.t("KD")
                    percent: card.discountText
                }
                CategoryLine {
                    visible: !card.fromHome
                    name: card.categoryName
                    // The name gives way to the prices in a narrow card (icon, spacings and the price part left).
                    // From the column's given width, not the row's laid-out one: the row settles in one pass.
                    maxWidth: Math.max(0, Math.min(card.width / 3, column.width - card.w / 110 - card.w / 400
                                                   - 3 * priceLine.spacing - priceChip.implicitWidth
                                                   - (listDiscount.visible ? listDiscount.implicitWidth : 0)))
                }
                Item { Layout.fillWidth: true }
                DiscountLine {
                    id: listDiscount
                    objectName: "listDiscount"
                    visible: !card.fromHome && card.listDiscount
                    oldPrice: card.oldPrice + " " + Translation.t("KD")
                    percent: card.discountText
                }
                PriceChip {
                    id: priceChip
                    objectName: "priceChip"
                    kind: card.chip
                    price: card.shownPrice
                }
            }
        }
    }

    AppIcon {
        objectName: "offerBadge"
        // On the leading corner: right to left the cart button takes the left one.
        x: card.LayoutMirroring.enabled ? card.width - width + 7 : -7
        y: 0
        width: Constans.isLargeWidth(card.w) ? card.w / 28 : card.w / 24
        height: width
        asset: Constans.isLargeWidth(card.w) ? "assets/images/ipad_special_offer.svg"
               : card.fromHome ? "assets/images/special_offer.svg" : "assets/images/offer_image.svg"
        vector: true
    }
}
