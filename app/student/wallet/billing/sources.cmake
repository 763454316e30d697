pexa_feature(URI Pexa.Student.Wallet
    SOURCES BillingController.h BillingController.cpp InstallmentPayState.h InstallmentPayState.cpp
        InvoiceDownload.h InvoiceDownload.cpp BillingRoutes.cpp
    QML Billing.qml BillingItem.qml BillingLoading.qml BillingItemLoading.qml
        BillingDetails.qml BillingDetailsItem.qml BillingDetailsLoading.qml BillingDetailsItemLoading.qml
        InstallmentPay.qml)
