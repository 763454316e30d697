pexa_feature(URI Pexa.Student.Home SOURCES HomeController.h HomeController.cpp HomeCart.cpp HomeStories.cpp HomeRoutes.cpp HomeStartup.cpp
    HomeSectionRules.h HomeSectionRules.cpp HomeWindowHandler.h HomeWindowHandler.cpp
    HomePageActions.h HomePageActions.cpp
    QML HomePage.qml ChangeLevelBottomSheet.qml ChangeLevelBox.qml
        widgets/HomeCourseWidget.qml widgets/HomeTeacherBox.qml widgets/CourseLoading.qml widgets/TeachersLoading.qml
        coupons/HomeCouponsWidget.qml coupons/HomeCouponsLoading.qml)
