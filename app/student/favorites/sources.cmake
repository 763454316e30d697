pexa_feature(URI Pexa.Student.Favorites SOURCES FavoritesRoutes.cpp LectureRow.h LectureRow.cpp
    QML Favorites.qml FavoritesLoading.qml SearchTeacher.qml TeacherResultRow.qml LectureItem.qml)
