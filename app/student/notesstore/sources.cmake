pexa_feature(URI Pexa.Student.NotesStore
    USES Pexa.Student.Cart Pexa.Student.Catalogue Pexa.Student.Home
    SOURCES NotesStoreController.h NotesStoreController.cpp NotesStoreCart.cpp
        NotesCardRules.h NotesCardRules.cpp
    QML NotesCourseWidget.qml NotesCourseNote.qml NotesPackageWidget.qml NoteTick.qml)
