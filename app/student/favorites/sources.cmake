pexa_feature(URI Pexa.Student.Favorites
    USES Pexa.Student.Course Pexa.Student.Home
    SOURCES FavoritesRoutes.cpp
    QML Favorites.qml FavoritesLoading.qml SearchTeacher.qml TeacherResultRow.qml)
