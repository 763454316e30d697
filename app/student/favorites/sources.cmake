pexa_feature(URI Pexa.Student.Favorites SOURCES FavoritesRoutes.cpp
    QML Favorites.qml FavoritesLoading.qml SearchTeacher.qml LectureItem.qml)
