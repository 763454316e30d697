import QtQuick
import Pexa
import Pexa.Student.Wallet

// The balance page while it loads: the card with inert buttons, the heading and six rows.
Column {
    objectName: "totalBalanceLoading"
    spacing: 16
    WalletCard {
        BalanceCardContent { loading: true }
    }
    WalletHeading {
        icon: "assets/images/wallet.svg"
        text: Translation.t("Balance History")
    }
    Repeater {
        model: 6
        delegate: BalanceHistoryLoading {}
    }
}
