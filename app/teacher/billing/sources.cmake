# The teacher's drawer pages. Each sub-folder (profile/, notifications/, subscribers/) lists its
# own files with the same URI; this folder is the module's top, so page paths start here.
# The drawer and billing use the account's short profile and tiles, and the invoice download's
# permission layer.
pexa_feature(URI Pexa.Teacher.Billing
    USES Pexa.Account Pexa.Student.Wallet
    SOURCES TeacherBillingLog.h TeacherBillingLog.cpp
        BillingTeacherController.h BillingTeacherController.cpp BillingReport.cpp
        BillingPages.h BillingPages.cpp BillingTeacherRoutes.cpp
    QML DrawerPageTeacher.qml MyPayLinkBottomSheet.qml
        BillingTeacher.qml BillingCard.qml PayLinkItem.qml
        BillingItem.qml BillingItemWithdrawCard.qml
        BillingFilter.qml DropDownList.qml BillingRowsView.qml BillingListFooter.qml ExportButton.qml)
