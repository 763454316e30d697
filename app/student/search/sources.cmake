pexa_feature(URI Pexa.Student.Search
    USES Pexa.Student.Catalogue Pexa.Student.Favorites Pexa.Student.Home Pexa.Student.Subscriptions
    SOURCES SearchController.h SearchController.cpp SearchRoutes.cpp
    QML Search.qml SearchAdv.qml SearchField.qml LevelSearchRow.qml SearchResultsEmpty.qml)
