pexa_feature(URI Pexa.Student.Subscriptions SOURCES SubscriptionsPages.h SubscriptionsController.h SubscriptionsController.cpp SubscriptionsActions.cpp SubscriptionsSearch.cpp
    QML Subscriptions.qml SubscriptionsLoading.qml SubscriptionCard.qml SubscriptionBottomSheet.qml SearchCourse.qml
    SubCourseLectureWidget.qml CouseLockedBottomSheet.qml LockedCourseItem.qml)
