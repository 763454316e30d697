# The subscribers of a course, sub-course or lecture, read through the course tree's controller.
pexa_feature(URI Pexa.Teacher.Billing
    USES Pexa.Teacher.Course
    SOURCES SubscribersRules.h SubscribersRules.cpp SubscribersPage.h SubscribersPage.cpp
    QML Subscribers.qml CourseSybscriber.qml)
