pexa_feature(URI Pexa.Student.Checkout
    SOURCES PaymentPage.h PaymentPage.cpp CheckoutRoutes.cpp
    QML WebViewContainer.qml SuccessfullyPaidDialogWidget.qml PaymentStats.qml AddressField.qml AddressFormDialog.qml
        SorryFriendCoupon.qml WithdrawSureBottomSheet.qml WithdrawBottomSheet.qml WithdrawPopUp.qml)
