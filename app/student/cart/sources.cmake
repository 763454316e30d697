pexa_feature(URI Pexa.Student.Cart SOURCES CartController.h
    QML AddToCartToast.qml AlertToAddCartBottomSheet.qml DeleteCartWidgetConfirmation.qml)
