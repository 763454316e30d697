pexa_feature(URI Pexa.Student.Search SOURCES SearchController.h SearchController.cpp SearchRoutes.cpp
    QML Search.qml SearchAdv.qml SearchField.qml LevelSearchRow.qml SearchResultsEmpty.qml)
