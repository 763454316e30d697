pexa_feature(URI Pexa.Student.NotesStore
    USES Pexa.Student.Cart Pexa.Student.Catalogue Pexa.Student.Home Pexa.Student.Search
    SOURCES NotesStoreController.h NotesStoreController.cpp NotesStoreCart.cpp
        NotesCardRules.h NotesCardRules.cpp NotesStoreRoutes.cpp
    QML NotesCourseWidget.qml NotesCourseNote.qml NotesPackageWidget.qml NoteTick.qml
        NotesStoreScreen.qml NotesSearchBar.qml NotesLevelThreeWidget.qml NotesPackagesSection.qml
        NotesCoursesSection.qml NotesCourseRow.qml NotesStoreListHeader.qml NotesStoreListFooter.qml
        NotesStoreBottomBar.qml NotesPackageLoading.qml NotesCourseLoading.qml)
