# The teacher's own profile: its controller, the profile and editing pages and the experience sheets.
pexa_feature(URI Pexa.Teacher.Billing
    USES Pexa.Account Pexa.Teacher.Course
    SOURCES ProfileTeacherController.h ProfileTeacherController.cpp TeacherProfilePages.h TeacherProfilePages.cpp
        TeacherProfileRoutes.cpp
    QML TeacherDetailsPage.qml CurrentCourseWidget.qml EditProfileTeacher.qml ExperienceWidget.qml
        AddExperience.qml NewExperienceBottomSheet.qml)
