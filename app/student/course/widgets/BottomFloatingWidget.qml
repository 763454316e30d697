import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The lecture and sub-course pages' price bar: the offer title, the price,
// the heart and the cart button, centred above the bottom edge.
Rectangle {
    id: bar
    objectName: "compactPriceBar"
    readonly property real w: AppShell.width
    readonly property bool large: Constans.isLargeScreen
    property alias isFavorite: state.isFavorite
    property alias inCart: state.inCart
    property alias itemType: state.itemType
    property alias isLecture: state.isLecture
    property alias isSubCourse: state.isSubCourse
    readonly property PriceBar barState: state
    readonly property var view: state.view
    readonly property bool subForm: state.form === "subCourse"
    signal refresh()

    PriceBar {
        id: state
        compact: true
        onRefresh: bar.refresh()
        onHeartToggled: heart.play()
    }

    readonly property real titleSize: subForm ? w / 24 : (large ? w / 38 : w / 25.67)
    readonly property real priceSize: subForm ? w / 32 : (large ? w / 52.125 : w / 29.5)
    readonly property real heartSize: subForm ? w / 20 : (large ? w / 39.7 : w / 20)
    readonly property real cartSize: subForm ? w / 20 : (large ? w / 30.5 : w / 15)

    visible: state.shown
    width: large ? w / 1.4 : w / 1.8
    height: row.implicitHeight + w / 80
    radius: height / 3
    color: Theme.compactBar
    border.color: Theme.cardBorder

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: bar.w / 60
        anchors.rightMargin: bar.w / 60
        spacing: bar.w / 100
        Column {
            Layout.fillWidth: true
            spacing: bar.w / 300
            Label {
                objectName: "offerTitle"
                width: parent.width
                visible: bar.view.titleShown === true
                text: bar.view.title ?? ""
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.textDark
                font.weight: Font.Bold
                font.pixelSize: bar.titleSize
                font.family: bar.subForm ? AppShell.fontFamily : (bar.view.titleArabic ? AppShell.arabicFontFamily : AppShell.latinFontFamily)
            }
            BarPrice {
                objectName: "barPrice"
                // Left to right inside, but at the line's start in both languages.
                x: AppShell.rightToLeft ? parent.width - width : 0
                view: bar.view
                plate: false
                textSize: bar.priceSize
            }
        }
        Rectangle {
            visible: !bar.subForm
            Layout.preferredWidth: 2
            Layout.preferredHeight: bar.large ? bar.w / 15 : bar.w / 8
            color: Theme.cardBorder
        }
        HeartButton {
            id: heart
            objectName: "heartButton"
            plate: bar.heartSize
            favorite: state.isFavorite
            onClicked: state.tapHeart()
        }
        IconButton {
            objectName: "cartButton"
            visible: bar.view.cartShown === true
            Layout.preferredWidth: bar.cartSize * 1.4
            Layout.preferredHeight: bar.cartSize * 1.4
            text: CoursePageRules.cartAction(bar.view.inCart === true, bar.view.name ?? "", "removeFromCart", "Add to cart")
            asset: String(bar.view.cartIcon ?? "").replace("qrc:/", "")
            vector: true
            inset: bar.cartSize * 0.2
            background: Rectangle { radius: width / 4; color: Theme.brand }
            onClicked: state.tapCart()
        }
    }
}
