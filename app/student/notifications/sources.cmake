pexa_feature(URI Pexa.Student.Notifications
    USES Pexa.Student.Cart Pexa.Student.Course Pexa.Student.Subscriptions
    SOURCES NoificationController.h NoificationController.cpp
    LocalNotificationService.h LocalNotificationService.cpp
    QML NotificationsHistory.qml NotificationsWidget.qml NotificationBottomSheet.qml NotificationsLoading.qml)
