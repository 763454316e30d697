pexa_app_sources(QML MyApp.qml Theme.qml)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Theme.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
