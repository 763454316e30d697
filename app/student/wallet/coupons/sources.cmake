pexa_feature(URI Pexa.Student.Wallet
    SOURCES CouponRules.h CouponRules.cpp WalletCoupons.cpp CouponRoutes.cpp
    QML Coupon.qml CouponWidget.qml CouponDetails.qml StudentWithPhoto.qml AreYouSureCreateCouponBottomSheet.qml
        ShareCouponFromCart.qml CouponLoading.qml CouponItemLoading.qml
        CreateCouponBanner.qml)
