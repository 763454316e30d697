pexa_feature(URI Pexa.Student.Cart SOURCES CartController.h CartController.cpp CartLoading.cpp CartChanges.cpp
    CartPlans.cpp
    QML AddToCartToast.qml AlertToAddCartBottomSheet.qml)
