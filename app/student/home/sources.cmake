pexa_feature(URI Pexa.Student.Home SOURCES HomeController.h HomeController.cpp HomeCart.cpp HomeStories.cpp HomeRoutes.cpp HomeStartup.cpp
    HomeSectionRules.h HomeSectionRules.cpp HomeWindowHandler.h HomeWindowHandler.cpp
    HomePageActions.h HomePageActions.cpp HomePanel.cpp seeall/SeeAllState.h seeall/SeeAllState.cpp
    QML HomePage.qml ChangeLevelBottomSheet.qml ChangeLevelBox.qml
        widgets/HomeCourseWidget.qml widgets/HomeTeacherBox.qml widgets/CourseLoading.qml widgets/TeachersLoading.qml
        coupons/HomeCouponsWidget.qml coupons/HomeCouponsLoading.qml
        sections/BillingStatusWidget.qml sections/MySubscriptionsSection.qml sections/HomeSubscriptionWidget.qml
        sections/AdSwiper.qml sections/HomeSearchWidget.qml sections/SearchBar.qml sections/LevelBox.qml
        sections/SubjectStrip.qml sections/LevelThreeWidget.qml sections/PackagesSection.qml sections/PackageCard.qml
        seeall/SeeAll.qml seeall/SeeAllLevelThreeWidget.qml)
