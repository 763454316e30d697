pexa_add_test(NAME tst_versioning_ar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_versioning.cpp LABELS pages DEVSERVER)
target_compile_definitions(tst_versioning_ar PRIVATE PEXA_HOST_QML="${CMAKE_CURRENT_LIST_DIR}/VersioningHost.qml")
add_test(NAME tst_versioning_en COMMAND tst_versioning_ar)
set_tests_properties(tst_versioning_en PROPERTIES LABELS pages TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PEXA_KEYCHAIN=memory;PEXA_TEST_LANG=en;PEXA_DEVSERVER=$<TARGET_FILE:devserver>")
