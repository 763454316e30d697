pexa_feature(URI Pexa.Student.Subscriptions
    USES Pexa.Student.Cart Pexa.Student.Catalogue Pexa.Student.Course
    SOURCES SubscriptionsPages.h SubscriptionsController.h SubscriptionsController.cpp SubscriptionsActions.cpp SubscriptionsSearch.cpp
    QML Subscriptions.qml SubscriptionsLoading.qml SubscriptionMore.qml SubscriptionBottomSheet.qml SearchCourse.qml CourseResultRow.qml
    SubCourseLectureWidget.qml LectureResultRow.qml CouseLockedBottomSheet.qml LockedCourseItem.qml)
