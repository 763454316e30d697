pexa_feature(URI Pexa.Student.Favorites SOURCES FavoritesRoutes.cpp LectureRow.h LectureRow.cpp
    QML Favorites.qml FavoritesLoading.qml HomeCourseWidget.qml SearchTeacher.qml LectureItem.qml)
