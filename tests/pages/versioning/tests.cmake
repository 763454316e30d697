pexa_add_test(NAME tst_versioning SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_versioning.cpp LABELS pages DEVSERVER LANG)
target_compile_definitions(tst_versioning PRIVATE PEXA_HOST_QML="${CMAKE_CURRENT_LIST_DIR}/VersioningHost.qml")
