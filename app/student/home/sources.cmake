pexa_feature(URI Pexa.Student.Home
    USES Pexa.Account Pexa.Student.Catalogue Pexa.Student.Course Pexa.Student.Notifications Pexa.Student.Subscriptions
    SOURCES HomePages.h HomeController.h HomeController.cpp HomeCart.cpp HomeStories.cpp HomeRoutes.cpp HomeStartup.cpp
    HomeSectionRules.h HomeSectionRules.cpp HomeWindowHandler.h HomeWindowHandler.cpp
    HomePageActions.h HomePageActions.cpp HomePanel.cpp LevelPanel.h LevelPanel.cpp seeall/SeeAllState.h seeall/SeeAllState.cpp
    HomeCatalogue.cpp StoryBubbles.h StoryBubbles.cpp
    QML HomePage.qml HomeDrawerContent.qml ChangeLevelBottomSheet.qml ChangeLevelBox.qml AddToCartToast.qml AlertToAddCartBottomSheet.qml NotesStoreButton.qml
        StoriesStrip.qml StoryWidget.qml
        widgets/HomeTeacherBox.qml widgets/TeacherRow.qml widgets/CourseLoading.qml widgets/TeachersLoading.qml
        coupons/HomeCouponsWidget.qml coupons/HomeCouponsLoading.qml
        cards/HomeCourseWidget.qml cards/HomePackageWidget.qml cards/CourseRow.qml cards/PackageRow.qml cards/PackageDurationWidget.qml cards/CartSquare.qml
        cards/DiscountLine.qml cards/CategoryLine.qml cards/PriceChip.qml cards/NoteDetailsDialog.qml
        cards/ImagesSlider.qml teacher/TeacherDetails.qml loading/TeacherDetailsLoading.qml
        loading/SeeAllCoursesLoading.qml loading/StoryLoading.qml loading/PackageLoading.qml loading/HomeAdsLoading.qml
        loading/HomeSubscriptionsLoading.qml loading/TeacherWidetLoading.qml loading/LectureWidgetLoading.qml
        sections/BillingStatusWidget.qml sections/MySubscriptionsSection.qml sections/HomeSubscriptionWidget.qml
        sections/AdSwiper.qml sections/HomeSearchWidget.qml sections/SearchBar.qml sections/LevelBox.qml
        sections/SubjectStrip.qml sections/LevelThreeWidget.qml sections/PackagesSection.qml
        seeall/SeeAll.qml seeall/SeeAllGridFooter.qml seeall/SeeAllGridHeader.qml seeall/SeeAllCrumbs.qml seeall/SeeAllLevelThreeWidget.qml)
