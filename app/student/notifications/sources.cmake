pexa_feature(URI Pexa.Student.Notifications SOURCES NoificationController.h NoificationController.cpp
    LocalNotificationService.h LocalNotificationService.cpp
    QML NotificationsHistory.qml NotificationsWidget.qml NotificationBottomSheet.qml NotificationsLoading.qml)
