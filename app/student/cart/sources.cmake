pexa_feature(URI Pexa.Student.Cart
    USES Pexa.Account Pexa.Student.Catalogue Pexa.Student.Course Pexa.Student.Media
    SOURCES CartPages.h CartController.h CartController.cpp CartLoading.cpp CartChanges.cpp
    CartPlans.cpp CartCheckout.cpp CartDelivery.cpp CartPayments.cpp
        CartPageState.cpp CartPageState.h CartRoutes.cpp CartRows.cpp CartRows.h
        InstallmentRules.h InstallmentRules.cpp
        DeliveryRules.h DeliveryRules.cpp
        PaymentDialogs.h PaymentDialogs.cpp
    QML Cart.qml CartAddationBasketAttendance.qml CartInstallmentsWidget.qml CartLine.qml CartLoading.qml
        CartPill.qml CartRowCard.qml CheckCartRow.qml CourseInCart.qml DeleteCartWidgetConfirmation.qml
        LectureInCart.qml NoteInCart.qml SelectMethodAlertDialog.qml ServiceInCart.qml ShippingAddressWidget.qml
        SubCourseInCart.qml
        CheckoutAnimation.qml InstallmentsItemWidget.qml CartInstallmentItemWidget.qml InstallmentUserChoice.qml
        InstallmentDeclaration.qml
        DeliveryMethodWidget.qml AddressBranchWidget.qml
        SuccessfullyPaidDialogWidget.qml AddressField.qml AddressFormDialog.qml SorryFriendCoupon.qml
        WithdrawSureBottomSheet.qml WithdrawBottomSheet.qml WithdrawPopUp.qml)
