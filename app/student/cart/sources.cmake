pexa_feature(URI Pexa.Student.Cart SOURCES CartController.h CartController.cpp CartLoading.cpp CartChanges.cpp
    CartPlans.cpp CartCheckout.cpp CartDelivery.cpp CartPayments.cpp
    QML AddToCartToast.qml AlertToAddCartBottomSheet.qml)
