import QtQuick
import Pexa.Student.Home

// A course card as the delegate of a list of courses with the card roles
// (student/catalogue/CardRoles.h): the roles the card shows, nothing more, so a
// changed mark or heart updates only its own bindings.
Item {
    id: cell
    required property int index
    required property var name
    required property var second_category_name
    required property var media
    required property var teacher_first_name
    required property var teacher_last_name
    required property var teacher_image
    required property var is_favorite
    required property var in_cart
    required property bool closed
    required property bool showsCart
    required property int chip
    required property string shownPrice
    required property bool homeDiscount
    required property bool listDiscount
    required property string oldPrice
    required property string discountText
    // The list model the row is in.
    property var rows: null
    // The card's width; its own (the feed's) when not set.
    property real cardWidth: 0
    property bool fromHome: false
    property bool fromFav: false
    property bool fromseeAll: false
    property bool fromTeach: false
    readonly property alias card: card
    signal changed()

    implicitWidth: card.width
    implicitHeight: card.height

    // A list that reuses its rows gave this one another course.
    function reused() {
        card.reused()
    }

    HomeCourseWidget {
        id: card
        anchors.centerIn: parent
        rows: cell.rows
        row: cell.index
        name: cell.name
        secondCategoryName: cell.second_category_name
        media: cell.media
        teacherFirstName: cell.teacher_first_name || ""
        teacherLastName: cell.teacher_last_name || ""
        teacherImage: cell.teacher_image || ""
        isFavorite: cell.is_favorite === 1
        inCart: cell.in_cart === 1
        closed: cell.closed
        showsCart: cell.showsCart
        chip: cell.chip
        shownPrice: cell.shownPrice
        homeDiscount: cell.homeDiscount
        listDiscount: cell.listDiscount
        oldPrice: cell.oldPrice
        discountText: cell.discountText
        fromHome: cell.fromHome
        fromFav: cell.fromFav
        fromseeAll: cell.fromseeAll
        fromTeach: cell.fromTeach
        onChanged: cell.changed()
        Binding on width {
            when: cell.cardWidth > 0
            value: cell.cardWidth
        }
    }
}
