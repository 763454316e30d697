import QtQuick
import Pexa.Student.Home

// A package card as the delegate of a list of packages with the card roles
// (student/catalogue/CardRoles.h) and `remainingTime`: a countdown tick
// changes that one role.
Item {
    id: cell
    required property int index
    required property var name
    required property var second_category_name
    required property var image
    required property var in_cart
    required property int remainingTime
    required property bool showsCart
    required property int chip
    required property string shownPrice
    required property bool homeDiscount
    required property bool listDiscount
    required property string oldPrice
    required property string discountText
    required property bool showsBadge
    // The list model the row is in.
    property var rows: null
    // The card's width; its own (the feed's) when not set.
    property real cardWidth: 0
    property bool fromHome: false
    readonly property alias card: card
    signal changed()

    implicitWidth: card.width
    implicitHeight: card.height

    HomePackageWidget {
        id: card
        anchors.centerIn: parent
        rows: cell.rows
        row: cell.index
        name: cell.name
        secondCategoryName: cell.second_category_name
        image: cell.image || ""
        inCart: cell.in_cart === 1
        remainingSeconds: cell.remainingTime
        showsCart: cell.showsCart
        chip: cell.chip
        shownPrice: cell.shownPrice
        homeDiscount: cell.homeDiscount
        listDiscount: cell.listDiscount
        oldPrice: cell.oldPrice
        discountText: cell.discountText
        showsBadge: cell.showsBadge
        fromHome: cell.fromHome
        onChanged: cell.changed()
        Binding on width {
            when: cell.cardWidth > 0
            value: cell.cardWidth
        }
    }
}
