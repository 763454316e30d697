import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The desktop course page's price bar, for the course or an opened lecture:
// the offer title, the price, the heart and the cart button.
Rectangle {
    id: bar
    objectName: "windowsPriceBar"
    readonly property real w: AppShell.width
    property alias isFavorite: state.isFavorite
    property alias inCart: state.inCart
    property alias itemType: state.itemType
    property alias isLecture: state.isLecture
    property alias showBar: state.showBar
    property alias subCourseIndex: state.subCourseIndex
    property alias isService: state.isService
    readonly property PriceBar barState: state
    readonly property var view: state.view
    signal refresh()

    PriceBar {
        id: state
        onRefresh: bar.refresh()
        onHeartToggled: heart.play()
    }

    visible: state.shown
    width: w / 2.75
    height: row.implicitHeight + w / 64
    radius: height / 3
    color: Theme.brand

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: bar.w / 80
        anchors.rightMargin: bar.w / 80
        spacing: bar.w / 128
        Column {
            Layout.preferredWidth: bar.w / 4.5
            Layout.fillWidth: true
            spacing: bar.w / 300
            Label {
                objectName: "offerTitle"
                width: parent.width
                visible: bar.view.titleShown === true
                text: bar.view.title ?? ""
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.textOnPrimary
                font.weight: Font.Bold
                font.pixelSize: bar.w / 90
                font.family: bar.view.titleArabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily
            }
            BarPrice {
                objectName: "barPrice"
                // Left to right inside, but at the line's start in both languages.
                x: AppShell.rightToLeft ? parent.width - width : 0
                view: bar.view
                textSize: bar.w / 105
            }
        }
        Rectangle {
            Layout.preferredWidth: 2
            Layout.preferredHeight: bar.w / 40
            color: Theme.primary
        }
        HeartButton {
            id: heart
            objectName: "heartButton"
            plate: bar.w / 58.1
            favorite: state.isFavorite
            onClicked: state.tapHeart()
        }
        IconButton {
            objectName: "cartButton"
            visible: bar.view.cartShown === true
            Layout.preferredWidth: bar.w / 58.1 * 1.6
            Layout.preferredHeight: bar.w / 58.1 * 1.6
            text: CoursePageRules.cartAction(bar.view.inCart === true, bar.view.name ?? "", "removeFromCart", "Add to cart")
            asset: String(bar.view.cartIcon ?? "").replace("qrc:/", "")
            vector: true
            inset: bar.w / 58.1 * 0.3
            background: Rectangle { radius: width / 4; color: Theme.primary }
            onClicked: state.tapCart()
        }
    }
}
