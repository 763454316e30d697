import QtQuick
import Pexa
import Pexa.Account
import Pexa.Student.Wallet

// The wallet's entry: coins, coupons (not while the 411 flag is up) and balance.
Item {
    id: page
    objectName: "walletPage"
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    // Rebuilt whenever the drawer's short profile changes.
    readonly property var profile: drawer ? drawer.shortProfile : ({})

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: Translation.t("Wallet")
    }

    Flow {
        anchors.top: appbar.bottom
        anchors.topMargin: 48
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, coins.width * 3 + spacing * 2)
        spacing: 24

        WalletItem {
            id: coins
            objectName: "coinsTile"
            asset: "assets/images/points.svg"
            label: Translation.t("Total Coins :") + (page.profile.coins !== undefined ? page.profile.coins : "") + " "
            onClicked: Router.toNamed(RouteNames.totalCoins)
        }
        WalletItem {
            objectName: "couponsTile"
            visible: !Constans.after411Res
            asset: "assets/images/coupon.svg"
            label: Translation.t("My Coupons")
            onClicked: Router.toNamed(RouteNames.coupon)
        }
        WalletItem {
            objectName: "balanceTile"
            asset: "assets/images/bigwallet.svg"
            label: Translation.t("Total Balance :") + " " + WalletRules.twoDecimals(page.profile.balance) + " "
            onClicked: Router.toNamed(RouteNames.totalBalance)
        }
    }
}
