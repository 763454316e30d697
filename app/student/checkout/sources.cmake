pexa_feature(URI Pexa.Student.Checkout
    USES Pexa.Account Pexa.Student.Cart Pexa.Student.Media
    SOURCES CheckoutPages.h PaymentPage.h PaymentPage.cpp CheckoutRoutes.cpp
        ConfirmationState.h ConfirmationState.cpp CheckoutTotals.h CheckoutTotals.cpp TermsDispatch.cpp UseBalanceRules.h UseBalanceRules.cpp
        UseBalanceState.h UseBalanceState.cpp
        FriendCoupons.h FriendCoupons.cpp
    QML WebViewContainer.qml PaymentStats.qml
        Confirmation.qml CartTermsDialogWidget.qml UseBalanceWidget.qml CheckoutCoupons.qml CouponCard.qml
        TypesFriendCoupon.qml
        WriteCodeCoupon.qml
        RequestDeliveryBottomSheet.qml)
