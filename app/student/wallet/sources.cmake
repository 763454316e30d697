pexa_feature(URI Pexa.Student.Wallet
    USES Pexa.Account Pexa.Student.Cart Pexa.Student.Checkout Pexa.Student.Subscriptions
    SOURCES WalletPages.h
        WalletController.h WalletController.cpp WalletPayments.cpp WalletJoin.cpp WalletLog.h WalletTurn.h
        WalletRules.h WalletRules.cpp TotalCoinsState.h TotalCoinsState.cpp WalletRoutes.cpp
    QML PointPopUp.qml
        Wallet.qml WalletItem.qml WalletCard.qml WalletHeading.qml
        TotalBalance.qml TotalBalanceLoading.qml BalanceCardContent.qml BalanceHistoryWidget.qml
        BalanceHistoryLoading.qml AddBalanceBottomSheet.qml
        TransferBalanceBottomSheet.qml ExistUserTransferBalance.qml
        TotalCoins.qml TotalCoinsLoading.qml CoinsCardContent.qml CoinsTabs.qml GetCoinsWidget.qml
        GetCoinsLoading.qml CoinsHistoryWidget.qml)
