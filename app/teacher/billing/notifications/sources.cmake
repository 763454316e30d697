# The notification center: its controller and rules, the page and its parts.
pexa_feature(URI Pexa.Teacher.Billing
    SOURCES NotificationRules.h NotificationRules.cpp
        NotificationTeacherController.h NotificationTeacherController.cpp
        NotificationCenterPage.h NotificationCenterPage.cpp
    QML NotificationCenter.qml TargetTick.qml TargetSelector.qml NotificationField.qml)
