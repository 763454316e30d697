import QtQuick
import QtQuick.Controls
import Pexa

// The home pages' bar: logo (opens the drawer), product title, bell and cart.
Rectangle {
    id: bar
    readonly property real w: AppShell.width
    property bool teacher: false
    property bool hideCart: false
    signal logoTapped()
    width: parent ? parent.width : w
    height: w / 46 + 2 * w / 85.2
    color: Theme.background

    IconButton {
        objectName: "logo"
        text: Translation.t("Menu")
        anchors.left: parent.left
        anchors.leftMargin: bar.w / 256.3
        anchors.verticalCenter: parent.verticalCenter
        width: bar.w / 79
        height: bar.w / 46
        asset: "assets/images/icon.svg"
        vector: true
        onClicked: bar.logoTapped()
    }
    Text {
        anchors.centerIn: parent
        text: "PEXA | بيكسا"
        color: Theme.text
        font.weight: Font.Bold
        font.pixelSize: bar.w / 45.7
        font.family: AppShell.arabicFontFamily
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: bar.w / 64
        anchors.verticalCenter: parent.verticalCenter
        // The teacher searches the own courses, sub-courses and lectures.
        Tappable {
            objectName: "teacherSearch"
            text: Translation.t("Search")
            Accessible.name: text
            padding: 0
            visible: bar.teacher
            width: bar.w / 46 + 2 * bar.w / 128
            height: bar.w / 46
            AppIcon {
                x: bar.w / 128
                width: bar.w / 46
                height: width
                asset: "assets/images/search_icon.svg"
                vector: true
            }
            onClicked: Router.toNamed(RouteNames.searchTeacherPage)
        }
        Tappable {
            objectName: "bell"
            text: Translation.t("Notifications")
            Accessible.name: text
            padding: 0
            width: bar.w / 46 + 2 * bar.w / 128
            height: bar.w / 46
            AppIcon {
                id: bellIcon
                x: bar.w / 128
                width: bar.w / 46
                height: width
                asset: "assets/images/bell-ringing-04.svg"
                vector: true
            }
            CounterBadge { objectName: "bellBadge"; count: Constans.notificationCount; icon: bellIcon }
            onClicked: AppBarRules.openNotifications(bar.teacher)
        }
        Item { visible: !bar.teacher; width: bar.w / 85.3; height: 1 }
        Tappable {
            objectName: "cart"
            text: Translation.t("Cart")
            Accessible.name: text
            padding: 0
            visible: !bar.teacher && !bar.hideCart
            width: bar.w / 46 + 2 * bar.w / 128
            height: bar.w / 46
            AppIcon {
                id: cartIcon
                x: bar.w / 128
                width: bar.w / 46
                height: width
                asset: "assets/images/cart.svg"
                vector: true
            }
            CounterBadge { objectName: "cartBadge"; count: Constans.cartCount; icon: cartIcon }
            onClicked: AppBarRules.pushCart()
        }
    }
}
