pexa_feature(URI Pexa.Student.NotesStore
    SOURCES NotesStoreController.h NotesStoreController.cpp NotesStoreCart.cpp
        NotesCardRules.h NotesCardRules.cpp
    QML NotesCourseWidget.qml NotesCourseNote.qml NotesPackageWidget.qml NoteTick.qml)
